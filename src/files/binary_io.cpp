// Binary reader and writer.
#include "files/binary_io.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr size_t kWriteBufferSize = 65536;

}  // namespace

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

bool BinaryWriter::Flush() {
  if (buffer_.empty()) return error_ == 0;
  const bool ok = file_.Write(buffer_.data(), buffer_.size());
  buffer_.clear();
  if (!ok) Fail();
  return ok;
}

bool BinaryWriter::Write(const void* data, size_t size) {
  if (error_ != 0 || !file_.IsOpen()) {
    if (error_ == 0) error_ = 52;
    return false;
  }
  const uint8_t* p = static_cast<const uint8_t*>(data);
  if (buffer_.size() + size > kWriteBufferSize) {
    if (!Flush()) return false;
    if (size >= kWriteBufferSize) {
      if (!file_.Write(p, size)) {
        Fail();
        return false;
      }
      written_ += static_cast<int64_t>(size);
      return true;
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
  if (!Flush()) {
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
  buffer_.clear();
  file_.Abandon();
}
