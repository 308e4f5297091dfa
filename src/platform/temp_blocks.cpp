// Block files on POSIX descriptors: block b lives at b * blockLength * recordSize.
#include "platform/temp_blocks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Handle n is gOpenFiles[n - 1]; -1 marks a free place.
std::vector<int> gOpenFiles;

int DescriptorOf(int32_t handle) {
  if (handle < 1 || handle > static_cast<int32_t>(gOpenFiles.size())) return -1;
  return gOpenFiles[handle - 1];
}

int16_t ErrorFromErrno(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 61;
    case EBADF: return 52;
    default: return 57;
  }
}

}  // namespace

int16_t OpenTempFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return 0;
  for (size_t i = 0; i < gOpenFiles.size(); ++i) {
    if (gOpenFiles[i] < 0) {
      gOpenFiles[i] = fd;
      return static_cast<int16_t>(i + 1);
    }
  }
  if (gOpenFiles.size() >= 32767) {
    ::close(fd);
    return 0;
  }
  gOpenFiles.push_back(fd);
  return static_cast<int16_t>(gOpenFiles.size());
}

namespace {

// Moves one whole block between data and the file at the block's offset,
// resuming short transfers; `stalled` is the error of a transfer that moves
// nothing (disk full when writing, end of file when reading).
template <typename Transfer>
int16_t MoveBlock(int32_t handle, int32_t block, int16_t blockLength, int32_t recordSize, int16_t stalled,
                  Transfer transfer) {
  int fd = DescriptorOf(handle);
  if (fd < 0) return 52;
  const size_t bytes = static_cast<size_t>(blockLength) * static_cast<size_t>(recordSize);
  const off_t offset = static_cast<off_t>(block) * static_cast<off_t>(bytes);
  size_t done = 0;
  while (done < bytes) {
    ssize_t n = transfer(fd, done, bytes - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorFromErrno(errno);
    }
    if (n == 0) return stalled;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

int16_t SaveTempBlock(int32_t handle, const uint8_t* data, int32_t block, int16_t blockLength,
                      int32_t recordSize) {
  return MoveBlock(handle, block, blockLength, recordSize, 61,
                   [data](int fd, size_t at, size_t n, off_t where) { return ::pwrite(fd, data + at, n, where); });
}

int16_t LoadTempBlock(int32_t handle, uint8_t* data, int32_t block, int16_t blockLength,
                      int32_t recordSize) {
  return MoveBlock(handle, block, blockLength, recordSize, 62,
                   [data](int fd, size_t at, size_t n, off_t where) { return ::pread(fd, data + at, n, where); });
}

int16_t ReserveTempBlock(int32_t handle, int32_t block, int16_t blockLength, int32_t recordSize) {
  const int fd = DescriptorOf(handle);
  if (fd < 0) return 52;
  const off_t bytes = static_cast<off_t>(blockLength) * static_cast<off_t>(recordSize);
  const off_t offset = static_cast<off_t>(block) * bytes;
  // The file system allocates the range (or says it is full) without a byte
  // copied: growing a store then costs no write of its empty blocks.
  for (;;) {
    if (::fallocate(fd, 0, offset, bytes) == 0) return 0;
    if (errno != EINTR) break;
  }
  if (errno != EOPNOTSUPP && errno != ENOSYS) return ErrorFromErrno(errno);
  // No allocation call here: the zeros are written.
  static const std::vector<uint8_t> zeros(size_t{64} << 10, 0);
  for (off_t done = 0; done < bytes;) {
    const size_t n = static_cast<size_t>(std::min<off_t>(bytes - done, static_cast<off_t>(zeros.size())));
    const ssize_t w = ::pwrite(fd, zeros.data(), n, offset + done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return ErrorFromErrno(errno);
    }
    if (w == 0) return 61;
    done += w;
  }
  return 0;
}

int16_t CloseTempFile(int32_t handle, int32_t, int16_t, int32_t) {
  int fd = DescriptorOf(handle);
  if (fd < 0) return 52;
  gOpenFiles[handle - 1] = -1;
  return ::close(fd) == 0 ? 0 : 57;
}

void GetIndexBlock(int32_t index, int16_t blockLength, int16_t& slot, int16_t& block) {
  block = static_cast<int16_t>(index / blockLength);
  slot = static_cast<int16_t>(index % blockLength);
}

int32_t GetGlobalIndex(int16_t slot, int16_t block, int16_t blockLength) {
  return static_cast<int32_t>(block) * blockLength + slot;
}

int32_t GetNumClusters(int64_t size, int32_t bytesPerCluster) {
  if (bytesPerCluster <= 0 || size <= 0) return 0;
  return static_cast<int32_t>((size + bytesPerCluster - 1) / bytesPerCluster);
}
