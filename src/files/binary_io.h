// Reading and writing the binary file formats: a reader that counts what it
// read and refuses to read past the end of the file, and a writer that goes
// through a temporary file and replaces the target only when it is complete.
// Both move little-endian values and whole records (core/records/byte_io.h).
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/records/byte_io.h"
#include "platform/file_system.h"

// Opens an existing file for reading while others may read it too; nullptr
// when it cannot be opened (a missing file, a folder, no access).
std::FILE* OpenFileReadShared(const std::string& path);

// The runtime error number of an errno: 61 disk full, 70 permission denied,
// 76 path not found, 57 device error, 75 any other path or file error.
int16_t RuntimeErrorOfErrno(int err);

class BinaryReader {
 public:
  // Takes over the file (closed when the reader ends); nullptr gives a reader
  // of an empty file.
  explicit BinaryReader(std::FILE* file);
  ~BinaryReader();
  BinaryReader(const BinaryReader&) = delete;
  BinaryReader& operator=(const BinaryReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  int64_t size() const { return size_; }
  int64_t position() const { return position_; }
  int64_t remaining() const { return size_ - position_; }
  // True once a read was refused or failed; every later read fails too.
  bool failed() const { return failed_; }

  // Reads exactly size bytes; false (and the reader failed) when fewer remain.
  bool Read(void* out, size_t size);
  bool Skip(int64_t size);
  bool ReadI16(int16_t& v);
  bool ReadI32(int32_t& v);
  template <typename R>
  bool ReadRecord(R& rec) {
    uint8_t bytes[R::kSize];
    if (!Read(bytes, sizeof bytes)) return false;
    DecodeRecord(bytes, rec);
    return true;
  }
  void Close();

 private:
  std::FILE* file_ = nullptr;
  int64_t size_ = 0;
  int64_t position_ = 0;
  bool failed_ = false;
};

// Writes a file through a SafeFileWriter. Once a file has grown past its
// first megabyte, the full pieces go to a writer thread, so the caller
// computes the next bytes while the kernel takes the last ones.
class BinaryWriter {
 public:
  BinaryWriter();
  ~BinaryWriter();  // an uncommitted file is abandoned by the safe writer
  BinaryWriter(const BinaryWriter&) = delete;
  BinaryWriter& operator=(const BinaryWriter&) = delete;

  // Starts the new file beside path; false with RuntimeError() set.
  bool Open(const std::string& path);
  bool Write(const void* data, size_t size);
  bool WriteI16(int16_t v);
  bool WriteI32(int32_t v);
  template <typename R>
  bool WriteRecord(const R& rec) {
    uint8_t bytes[R::kSize];
    EncodeRecord(rec, bytes);
    return Write(bytes, sizeof bytes);
  }
  // Writes out the buffer and replaces the target; false with RuntimeError().
  bool Commit();
  // Drops the new file; the target stays as it was.
  void Abandon();
  // Bytes written so far.
  int64_t size() const { return written_; }
  // Runtime error number of the first failure, 0 when none.
  int16_t RuntimeError() const { return error_; }

 private:
  bool Flush();
  void Fail();
  void Fail(int err);
  // Waits for the writer thread to write every piece and ends it; false when
  // a write failed (error_ set).
  bool FinishPieces();

  class PieceWriter;
  SafeFileWriter file_;
  std::unique_ptr<PieceWriter> pieces_;
  std::vector<uint8_t> buffer_;
  int64_t written_ = 0;
  int16_t error_ = 0;
};
