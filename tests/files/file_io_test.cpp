// The safe writer under the file writers, the binary reader's refusals, and
// the decoding of embedded pictures under limits.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>

#include "core/records/byte_io.h"
#include "files/binary_io.h"
#include "platform_qt/picture_decoder.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "support/test_folders.h"

namespace fs = std::filesystem;

namespace {

// These tests check that files are replaced whole or not at all, that a binary reader stops at the
// end of its data, and that picture decoding fails cleanly on bad input. Each test builds its own
// TestFolders tree and works on files inside it. The writer tests compare the target's contents
// before and after a commit, a failure or an abandoned write, and count folder entries to show
// that no temporary file stays behind. Write failures are forced by lowering the process's file
// size limit around a callback.
int EntriesIn(const std::string& folder) {
  return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

// Runs f while files may not grow beyond limit bytes.
template <typename F>
void WithFileSizeLimit(rlim_t limit, F&& f) {
  // By default SIGXFSZ ends the process when a write crosses the limit. Ignored, it lets the write
  // fail with EFBIG, which the tests expect.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit drops. The hard limit stays as it was, so an unprivileged process may
  // raise the soft one again afterwards.
  small.rlim_cur = limit;
  setrlimit(RLIMIT_FSIZE, &small);
  // The limit covers the whole process, threads included. A failed ASSERT inside a lambda returns
  // from that lambda only, so the limit and the signal handler are still restored.
  f();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
}

TEST(SafeFileWriterTest, ReplacesTheFileOnlyWhenCommitted) {
  TestFolders folders;
  const std::string path = folders.WriteFile("data/teil.cad", "alt");
  ::chmod(path.c_str(), 0640);
  {
    SafeFileWriter w;
    ASSERT_TRUE(w.Open(path));
    ASSERT_TRUE(w.Write("neu", 3));
    EXPECT_EQ(ReadWholeFile(path), "alt") << "untouched until the commit";
    // Two entries: the old file and the uncommitted data beside it.
    EXPECT_EQ(EntriesIn(folders.root() + "/data"), 2);
    ASSERT_TRUE(w.Commit());
  }
  EXPECT_EQ(ReadWholeFile(path), "neu");
  EXPECT_EQ(EntriesIn(folders.root() + "/data"), 1);
  struct stat st {};
  ::stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";

  {
    SafeFileWriter w;
    ASSERT_TRUE(w.Open(path));
    w.Write("verworfen", 9);
  }  // ended without a commit
  EXPECT_EQ(ReadWholeFile(path), "neu");
  EXPECT_EQ(EntriesIn(folders.root() + "/data"), 1);
}

TEST(SafeFileWriterTest, FailuresKeepTheOldFileAndNameTheirCause) {
  TestFolders folders;
  const std::string path = folders.WriteFile("teil.cad", "alt");
  int err = 0;
  EXPECT_FALSE(ReplaceFileContents(folders.root() + "/fehlt/x.cad", "x", &err));
  EXPECT_EQ(err, ENOENT);
  EXPECT_EQ(RuntimeErrorOfErrno(err), 76);

  // 5000 bytes against a limit of 100, so the write itself fails, not the open.
  WithFileSizeLimit(100, [&] { EXPECT_FALSE(ReplaceFileContents(path, std::string(5000, 'x'), &err)); });
  EXPECT_EQ(err, EFBIG);
  EXPECT_EQ(RuntimeErrorOfErrno(err), 61);
  EXPECT_EQ(ReadWholeFile(path), "alt");
  EXPECT_EQ(EntriesIn(folders.root()), 5) << "four fixture folders and the file, no temporary file";

  // A folder in the way of the rename: the commit fails, nothing is left.
  fs::create_directories(folders.root() + "/ordner/inhalt");
  EXPECT_FALSE(ReplaceFileContents(folders.root() + "/ordner", "x", &err));
  EXPECT_TRUE(fs::is_directory(folders.root() + "/ordner/inhalt"));
  EXPECT_EQ(EntriesIn(folders.root()), 6);
}

TEST(SafeFileWriterTest, ProfileFilesGoThroughIt) {
  TestFolders folders;
  const std::string ini = folders.WriteFile("x.ini", "[A]\r\nk=1\r\n");
  bool ok = true;
  // The file now holds exactly 10 bytes. With the 15-character value it would need 24, so the
  // rewrite crosses the limit.
  WithFileSizeLimit(10, [&] { ok = WritePrivateProfileString("A", "k", "ein langer Wert", ini); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadWholeFile(ini), "[A]\r\nk=1\r\n");
  EXPECT_TRUE(WritePrivateProfileString("A", "k", "2", ini));
  EXPECT_EQ(ReadWholeFile(ini), "[A]\r\nk=2\r\n");
  EXPECT_EQ(EntriesIn(folders.root()), 5);
}

TEST(BinaryIoTest, ReaderRefusesToReadPastTheEnd) {
  TestFolders folders;
  // The length is given because the data contains zero bytes; without it the string would end
  // after the first byte. Little-endian, it reads as 1 in two bytes, 2 in four bytes, and one byte
  // left over.
  const std::string path = folders.WriteFile("kurz.bin", std::string("\x01\x00\x02\x00\x00\x00\x07", 7));
  BinaryReader in(OpenFileReadShared(path));
  ASSERT_TRUE(in.IsOpen());
  EXPECT_EQ(in.size(), 7);
  int16_t a = 0;
  int32_t b = 0;
  EXPECT_TRUE(in.ReadI16(a));
  EXPECT_TRUE(in.ReadI32(b));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(in.remaining(), 1);
  EXPECT_FALSE(in.ReadI16(a)) << "one byte left";
  EXPECT_TRUE(in.failed());
  uint8_t c = 0;
  // One byte is still there and would satisfy this read, so the refusal comes from the earlier
  // failure.
  EXPECT_FALSE(in.Read(&c, 1)) << "a failed reader stays failed";

  BinaryReader none(OpenFileReadShared(folders.root() + "/fehlt.bin"));
  EXPECT_FALSE(none.IsOpen());
  EXPECT_FALSE(none.Skip(0 + 1));
  EXPECT_EQ(OpenFileReadShared(folders.root()), nullptr) << "a folder is no file";
}

TEST(BinaryIoTest, WriterBuffersAndReplacesOnCommit) {
  TestFolders folders;
  const std::string path = folders.WriteFile("w.bin", "alt");
  BinaryWriter out;
  ASSERT_TRUE(out.Open(path));
  out.WriteI16(-2);
  out.WriteI32(70000);
  const std::string big(100000, 'b');  // larger than the buffer
  out.Write(big.data(), big.size());
  // Two bytes for the 16-bit value and four for the 32-bit one, with no padding, then the block.
  // The size counts bytes still buffered.
  EXPECT_EQ(out.size(), 6 + 100000);
  EXPECT_EQ(ReadWholeFile(path), "alt");
  ASSERT_TRUE(out.Commit());
  const std::string bytes = ReadWholeFile(path);
  ASSERT_EQ(bytes.size(), 100006u);
  EXPECT_EQ(GetI16LE(reinterpret_cast<const uint8_t*>(bytes.data())), -2);
  EXPECT_EQ(GetI32LE(reinterpret_cast<const uint8_t*>(bytes.data() + 2)), 70000);
}

// Past its first megabyte a file goes through the writer thread in pieces:
// the bytes are the same in their order, and a write that fails there still
// fails the commit and keeps the old file.
TEST(BinaryIoTest, LargeFilesGoInPiecesWithTheSameBytesAndTheirFailures) {
  TestFolders folders;
  const std::string path = folders.WriteFile("gross.bin", "alt");
  std::string expected;
  // Records the bytes in expected as well, whose growth also ends the loop below.
  auto write = [&](BinaryWriter& out, const std::string& bytes) {
    expected += bytes;
    return out.Write(bytes.data(), bytes.size());
  };
  {
    BinaryWriter out;
    ASSERT_TRUE(out.Open(path));
    // Large blocks of 1572871 bytes fall at i = 0, 97, 194 and 291; the fourth carries the total
    // past 5 MB and ends the loop. Between them the records run from 1 to 251 bytes.
    for (int i = 0; expected.size() < (size_t{5} << 20); ++i) {
      // Records of many lengths, a large block now and then.
      const size_t n = i % 97 == 0 ? (size_t{3} << 19) + 7 : static_cast<size_t>(1 + i % 251);
      std::string bytes(n, '\0');
      // Neighbouring records start 31 apart in value, so swapped or repeated pieces show up in the
      // comparison.
      for (size_t k = 0; k < n; ++k) bytes[k] = static_cast<char>((i * 31 + k) & 0xFF);
      ASSERT_TRUE(write(out, bytes));
    }
    EXPECT_EQ(out.size(), static_cast<int64_t>(expected.size()));
    EXPECT_EQ(ReadWholeFile(path), "alt");
    ASSERT_TRUE(out.Commit());
  }
  // Compared inside EXPECT_TRUE so that a mismatch doesn't print megabytes of data.
  EXPECT_TRUE(ReadWholeFile(path) == expected) << "the same bytes in the same order";
  EXPECT_EQ(EntriesIn(folders.root()), 5) << "four fixture folders and the file";

  // The file may not grow past 2 MB: a piece fails in the thread.
  bool committed = true;
  int16_t error = 0;
  WithFileSizeLimit(2 << 20, [&] {
    BinaryWriter out;
    ASSERT_TRUE(out.Open(path));
    const std::string piece(100000, 'n');
    // Up to 6000000 bytes, well past the limit of 2097152. The loop stops early if the error
    // already shows, but the thread may report it later than the write that caused it.
    for (int i = 0; i < 60 && out.RuntimeError() == 0; ++i) out.Write(piece.data(), piece.size());
    committed = out.Commit();
    // Read after the commit, which can be the first point where the thread's failure is known.
    error = out.RuntimeError();
  });
  EXPECT_FALSE(committed);
  EXPECT_EQ(error, 61);
  EXPECT_TRUE(ReadWholeFile(path) == expected) << "the old file stays";
  EXPECT_EQ(EntriesIn(folders.root()), 5) << "no temporary file left";

  // Abandoned with pieces under way: nothing changes either.
  {
    BinaryWriter out;
    ASSERT_TRUE(out.Open(path));
    const std::string piece(300000, 'a');
    // 3000000 bytes in all, enough to pass the first megabyte and bring the writer thread in.
    for (int i = 0; i < 10; ++i) out.Write(piece.data(), piece.size());
    out.Abandon();
  }
  EXPECT_TRUE(ReadWholeFile(path) == expected);
  EXPECT_EQ(EntriesIn(folders.root()), 5);
}

std::string PngBytes(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  // The format must be named, since a buffer has no file suffix to take it from.
  img.save(&buffer, "PNG");
  return data.toStdString();
}

// A BMP header that claims width x height pixels and holds no pixel data.
std::string LyingBmp(int32_t width, int32_t height) {
  // 54 bytes are the 14-byte file header plus the 40-byte info header, so the pixel offset written
  // below points right at the end of the data.
  std::string s(54, '\0');
  auto* p = reinterpret_cast<uint8_t*>(s.data());
  s[0] = 'B';
  s[1] = 'M';
  PutI32LE(p + 2, 54);
  PutI32LE(p + 10, 54);
  PutI32LE(p + 14, 40);
  PutI32LE(p + 18, width);
  PutI32LE(p + 22, height);
  PutI16LE(p + 26, 1);
  PutI16LE(p + 28, 24);
  return s;
}

TEST(PictureDecoderTest, DecodesPicturesAndRefusesLyingHeaders) {
  TestFolders folders;
  QImage image;
  ASSERT_TRUE(DecodeDrawingPicture(folders.WriteFile("ok.png", PngBytes(20, 10)), image));
  EXPECT_EQ(image.width(), 20);
  EXPECT_EQ(image.height(), 10);

  struct Case {
    const char* what;
    std::string bytes;
  };
  // 60000 x 60000 pixels at 24 bits would need 10.8 billion bytes. The cut PNG keeps its signature
  // and header chunk, 33 bytes together, so its size can be read but its pixels can't.
  const Case cases[] = {
      {"header of 60000 x 60000 pixels", LyingBmp(60000, 60000)},
      {"negative width", LyingBmp(-5, 10)},
      {"no picture at all", "kein Bild, nur Text"},
      {"PNG cut in half", PngBytes(20, 10).substr(0, 40)},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodeDrawingPicture(folders.WriteFile("bad.tmp", c.bytes), image)) << c.what;
    // The image still holds the good 20 x 10 picture when the first case runs, so a failed decode
    // has to clear it.
    EXPECT_TRUE(image.isNull()) << c.what;
  }
  EXPECT_FALSE(DecodeDrawingPicture(folders.root() + "/fehlt.bmp", image));
}

}  // namespace
