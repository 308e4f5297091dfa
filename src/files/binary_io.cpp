// Binary reader and writer.
#include "files/binary_io.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr size_t kWriteBufferSize = 65536;
// Past this many bytes the pieces go to the writer thread, a megabyte each,
// at most four of them waiting.
constexpr int64_t kPiecesFrom = int64_t{1} << 20;
constexpr size_t kPieceSize = size_t{1} << 20;
constexpr size_t kPiecesWaiting = 4;

}  // namespace

// The writer thread of a large file: it writes the pieces in order into the
// safe writer, which only it touches until Finish.
class BinaryWriter::PieceWriter {
 public:
  explicit PieceWriter(SafeFileWriter& file) : file_(file), thread_([this] { Run(); }) {}
  ~PieceWriter() { Finish(); }

  // Hands a full piece over and gives back an empty one to fill; false once a
  // write has failed.
  bool Put(std::vector<uint8_t>& piece) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [&] { return waiting_.size() < kPiecesWaiting || error_ != 0; });
    if (error_ != 0) return false;
    waiting_.push_back(std::move(piece));
    piece.clear();
    if (!spare_.empty()) {
      piece = std::move(spare_.back());
      spare_.pop_back();
      piece.clear();
    }
    work_.notify_one();
    return true;
  }
  // Waits for the pieces handed over and ends the thread; the errno of the
  // first failed write, 0 when none.
  int Finish() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
    return error_;
  }
  int error() {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
  }

 private:
  void Run() {
    for (;;) {
      std::vector<uint8_t> piece;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [&] { return !waiting_.empty() || ending_; });
        if (waiting_.empty()) return;
        piece = std::move(waiting_.front());
        waiting_.pop_front();
      }
      const bool ok = error_ != 0 || file_.Write(piece.data(), piece.size());
      std::lock_guard<std::mutex> lock(mutex_);
      if (!ok && error_ == 0) error_ = file_.error() != 0 ? file_.error() : EIO;
      if (spare_.size() < kPiecesWaiting) spare_.push_back(std::move(piece));
      room_.notify_one();
    }
  }

  SafeFileWriter& file_;
  std::mutex mutex_;
  std::condition_variable work_, room_;
  std::deque<std::vector<uint8_t>> waiting_;
  std::vector<std::vector<uint8_t>> spare_;
  int error_ = 0;  // guarded by mutex_; read by Run only between its locks, where only it writes
  bool ending_ = false;
  std::thread thread_;
};

BinaryWriter::BinaryWriter() = default;

BinaryWriter::~BinaryWriter() {
  // The thread goes before the safe writer it writes into.
  pieces_.reset();
}

std::FILE* OpenFileReadShared(const std::string& path) {
  if (path.empty()) return nullptr;
  struct stat st {};
  // A folder opens for reading on POSIX, but it is no file to read.
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return nullptr;
  return std::fopen(path.c_str(), "rb");
}

int16_t RuntimeErrorOfErrno(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 61;
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    case ENOENT:
    case ENOTDIR: return 76;
    case EIO: return 57;
    default: return 75;
  }
}

BinaryReader::BinaryReader(std::FILE* file) : file_(file) {
  if (!file_) return;
  std::setvbuf(file_, nullptr, _IOFBF, 65536);
  if (std::fseek(file_, 0, SEEK_END) == 0) {
    long end = std::ftell(file_);
    size_ = end > 0 ? end : 0;
  }
  std::fseek(file_, 0, SEEK_SET);
}

BinaryReader::~BinaryReader() { Close(); }

void BinaryReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool BinaryReader::Read(void* out, size_t size) {
  if (failed_ || !file_ || static_cast<int64_t>(size) > remaining()) {
    failed_ = true;
    return false;
  }
  if (size == 0) return true;
  if (std::fread(out, 1, size, file_) != size) {
    failed_ = true;
    return false;
  }
  position_ += static_cast<int64_t>(size);
  return true;
}

bool BinaryReader::Skip(int64_t size) {
  if (failed_ || !file_ || size < 0 || size > remaining()) {
    failed_ = true;
    return false;
  }
  if (std::fseek(file_, static_cast<long>(position_ + size), SEEK_SET) != 0) {
    failed_ = true;
    return false;
  }
  position_ += size;
  return true;
}

bool BinaryReader::ReadI16(int16_t& v) {
  uint8_t b[2];
  if (!Read(b, 2)) return false;
  v = GetI16LE(b);
  return true;
}

bool BinaryReader::ReadI32(int32_t& v) {
  uint8_t b[4];
  if (!Read(b, 4)) return false;
  v = GetI32LE(b);
  return true;
}

bool BinaryWriter::Open(const std::string& path) {
  pieces_.reset();
  buffer_.clear();
  buffer_.reserve(kWriteBufferSize);
  written_ = 0;
  error_ = 0;
  if (!file_.Open(path)) {
    Fail();
    return false;
  }
  return true;
}

void BinaryWriter::Fail() {
  if (error_ == 0) error_ = RuntimeErrorOfErrno(file_.error() ? file_.error() : EIO);
}

void BinaryWriter::Fail(int err) {
  if (error_ == 0) error_ = RuntimeErrorOfErrno(err ? err : EIO);
}

bool BinaryWriter::Flush() {
  if (buffer_.empty()) return error_ == 0;
  if (pieces_ == nullptr && written_ >= kPiecesFrom) {
    try {
      pieces_ = std::make_unique<PieceWriter>(file_);
    } catch (...) {
      pieces_.reset();  // no thread: the pieces are written here
    }
  }
  if (pieces_ != nullptr) {
    if (!pieces_->Put(buffer_)) {
      Fail(pieces_->error());
      return false;
    }
    buffer_.reserve(kPieceSize);
    return true;
  }
  const bool ok = file_.Write(buffer_.data(), buffer_.size());
  buffer_.clear();
  if (!ok) Fail();
  return ok;
}

bool BinaryWriter::FinishPieces() {
  if (pieces_ == nullptr) return error_ == 0;
  const int err = pieces_->Finish();
  pieces_.reset();
  if (err != 0) Fail(err);
  return error_ == 0;
}

bool BinaryWriter::Write(const void* data, size_t size) {
  if (error_ != 0 || !file_.IsOpen()) {
    if (error_ == 0) error_ = 52;
    return false;
  }
  const uint8_t* p = static_cast<const uint8_t*>(data);
  const size_t limit = pieces_ != nullptr ? kPieceSize : kWriteBufferSize;
  if (buffer_.size() + size > limit) {
    if (!Flush()) return false;
    if (size >= limit) {
      // A large block goes in pieces through the same road.
      buffer_.insert(buffer_.end(), p, p + size);
      written_ += static_cast<int64_t>(size);
      return Flush();
    }
  }
  buffer_.insert(buffer_.end(), p, p + size);
  written_ += static_cast<int64_t>(size);
  return true;
}

bool BinaryWriter::WriteI16(int16_t v) {
  uint8_t b[2];
  PutI16LE(b, v);
  return Write(b, 2);
}

bool BinaryWriter::WriteI32(int32_t v) {
  uint8_t b[4];
  PutI32LE(b, v);
  return Write(b, 4);
}

bool BinaryWriter::Commit() {
  if (!Flush() || !FinishPieces()) {
    pieces_.reset();
    file_.Abandon();
    return false;
  }
  if (!file_.Commit()) {
    Fail();
    return false;
  }
  return true;
}

void BinaryWriter::Abandon() {
  pieces_.reset();
  buffer_.clear();
  file_.Abandon();
}
