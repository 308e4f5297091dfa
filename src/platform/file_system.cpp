// POSIX implementation of the file-system calls.
#include "platform/file_system.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Distinguishes the temporary files of one process. No reset: a name need
// only differ from the others the process has made.
uint32_t gTempCounter = 0;

}  // namespace

namespace {

const std::string kTempSuffix = ".tmp";

// The digits of s from at up to the next stop character; 0 when there are none.
int64_t DigitsBefore(const std::string& s, size_t at, char stop, size_t& end) {
  int64_t value = 0;
  size_t i = at;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && i - at < 10; ++i) value = value * 10 + (s[i] - '0');
  if (i == at || i >= s.size() || s[i] != stop) return 0;
  end = i;
  return value;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "<owner>-<pid>-" at the start of rest.
int64_t PidAfterOwner(const std::string& s, size_t at, size_t& end) {
  const std::string owner = std::string(kTempFileOwner) + "-";
  if (s.compare(at, owner.size(), owner) != 0) return 0;
  return DigitsBefore(s, at + owner.size(), '-', end);
}

}  // namespace

int64_t OwnerOfTempFileName(const std::string& name) {
  if (!EndsWith(name, kTempSuffix)) return 0;
  size_t end = 0;
  if (name.size() > 1 && name[0] != '.') {
    // talvo75-<pid>-<prefix>XXXXXX.tmp
    const int64_t pid = PidAfterOwner(name, 0, end);
    return pid > 0 && end + 1 + kTempSuffix.size() < name.size() ? pid : 0;
  }
  // .<name>.talvo75-<pid>-<n>.tmp: the owner part follows the last dot but one.
  const size_t last = name.size() - kTempSuffix.size();
  const size_t dot = name.rfind('.', last - 1);
  if (dot == std::string::npos || dot < 2) return 0;
  const int64_t pid = PidAfterOwner(name, dot + 1, end);
  if (pid <= 0) return 0;
  size_t counterEnd = 0;
  return DigitsBefore(name, end + 1, '.', counterEnd) > 0 && counterEnd == last ? pid : 0;
}

namespace {

// A process that has ended but was not yet waited for by its parent (a
// zombie) still answers kill(); its state in /proc tells. Without /proc it
// counts as running.
bool ProcessEnded(int64_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[512];
  const ssize_t n = ::read(fd, buf, sizeof buf - 1);
  ::close(fd);
  if (n <= 0) return false;
  const std::string stat(buf, static_cast<size_t>(n));
  // "pid (name) S ...": the name may hold anything, so the state follows the
  // last parenthesis.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return false;
  const char state = stat[close + 2];
  return state == 'Z' || state == 'X';
}

}  // namespace

bool ProcessRunning(int64_t pid) {
  if (pid <= 0 || pid > INT32_MAX) return false;
  if (pid == ::getpid()) return true;
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return errno == EPERM;
  return !ProcessEnded(pid);
}

namespace {

// Removes from folder our temporary files of ended processes whose names
// start with namePrefix (every one of them when it is empty).
int RemoveStaleIn(const std::string& folder, const std::string& namePrefix) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!namePrefix.empty() && name.rfind(namePrefix, 0) != 0) continue;
    const int64_t pid = OwnerOfTempFileName(name);
    if (pid == 0 || ProcessRunning(pid)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || st.st_uid != ::getuid()) continue;
    if (S_ISDIR(st.st_mode)) {
      // Only the private folders of the contour library's files are ours to
      // remove: their entries, then the folder.
      if (name.find(std::string("-") + kExchangeFolderPrefix) == std::string::npos) continue;
      std::error_code inner;
      for (fs::directory_iterator f(it->path(), inner), fend; !inner && f != fend; f.increment(inner)) {
        struct stat fst {};
        if (::lstat(f->path().c_str(), &fst) == 0 && !S_ISDIR(fst.st_mode)) ::unlink(f->path().c_str());
      }
      if (::rmdir(it->path().c_str()) == 0) ++removed;
      continue;
    }
    if (!S_ISREG(st.st_mode)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

// The file a save of path writes: beside the target of a symbolic link.
std::string SaveTarget(const std::string& path) {
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    fs::path resolved = fs::weakly_canonical(path, ec);
    if (!ec) return resolved.string();
  }
  return path;
}

}  // namespace

int RemoveStaleTempFiles(const std::string& folder) { return RemoveStaleIn(folder, ""); }

int RemoveStaleSaveFilesOf(const std::string& path) {
  const fs::path target(SaveTarget(path));
  const std::string base = target.filename().string();
  if (base.empty()) return 0;
  return RemoveStaleIn(target.has_parent_path() ? target.parent_path().string() : std::string("."),
                       "." + base + ".");
}

bool CreateUniqueFile(const std::string& folder, const std::string& prefix, std::string& path) {
  std::string pattern = (folder.empty() ? std::string(".") : folder);
  if (pattern.back() != '/') pattern += '/';
  pattern += std::string(kTempFileOwner) + "-" + std::to_string(::getpid()) + "-" + prefix + "XXXXXX.tmp";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = ::mkstemps(buf.data(), 4);
  if (fd < 0) return false;
  ::close(fd);
  path.assign(buf.data());
  return true;
}

bool CreateFolders(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t RegularFileSize(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::Open(const std::string& path) {
  Abandon();
  error_ = 0;
  size_ = 0;
  startedTo_ = 0;
  target_ = path;
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    fs::path resolved = fs::weakly_canonical(path, ec);
    if (!ec) target_ = resolved.string();
  }
  const fs::path tp(target_);
  const std::string folder = tp.has_parent_path() ? tp.parent_path().string() : std::string(".");
  const std::string base = tp.filename().string();
  // What a killed save left beside its file goes before a new one is made.
  RemoveStaleTempFiles(folder);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = folder + "/." + base + "." + kTempFileOwner + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(++gTempCounter) + ".tmp";
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = errno ? errno : EEXIST;
    temp_.clear();
    return false;
  }
  // A replaced file keeps its permissions.
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
  return true;
}

bool SafeFileWriter::Write(const void* data, size_t size) {
  if (fd_ < 0 || error_ != 0) {
    if (error_ == 0) error_ = EBADF;
    return false;
  }
  const char* p = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd_, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  size_ += static_cast<int64_t>(size);
  // The disk starts on what is written while the caller computes the rest,
  // so the final fsync waits only for the last piece. Failures show there.
  constexpr int64_t kWritebackStep = int64_t{2} << 20;
  if (size_ - startedTo_ >= kWritebackStep) {
    ::sync_file_range(fd_, startedTo_, size_ - startedTo_, SYNC_FILE_RANGE_WRITE);
    startedTo_ = size_;
  }
  return true;
}

bool SafeFileWriter::Commit() {
  if (fd_ < 0) {
    if (error_ == 0) error_ = EBADF;
    return false;
  }
  bool ok = error_ == 0;
  if (ok && ::fsync(fd_) != 0) {
    error_ = errno;
    ok = false;
  }
  if (::close(fd_) != 0 && ok) {
    error_ = errno;
    ok = false;
  }
  fd_ = -1;
  // The replaced file's blocks are freed when its last descriptor closes:
  // held open over the rename and the folder's flush, they are freed beside
  // the caller afterwards, not inside the rename nor in the flush's journal
  // commit.
  auto release = [](int fd) {
    if (fd < 0) return;
    struct stat st {};
    constexpr off_t kLargeFile = off_t{1} << 20;  // smaller ones free at once
    if (::fstat(fd, &st) == 0 && st.st_size >= kLargeFile) {
      try {
        std::thread([fd] { ::close(fd); }).detach();
        return;
      } catch (...) {
      }
    }
    ::close(fd);
  };
  const int replaced = ok ? ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK) : -1;
  if (ok && ::rename(temp_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    ok = false;
  }
  // The rename lives in the folder: flush it too, so the saved file survives
  // a power cut. File systems that can't flush a folder say EINVAL.
  if (ok) {
    const fs::path tp(target_);
    const std::string folder = tp.has_parent_path() ? tp.parent_path().string() : std::string(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      if (::fsync(dir) != 0 && errno != EINVAL) error_ = errno;
      ::close(dir);
    }
    release(replaced);
    temp_.clear();
    return error_ == 0;
  }
  if (replaced >= 0) ::close(replaced);
  ::unlink(temp_.c_str());
  temp_.clear();
  return ok;
}

void SafeFileWriter::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

bool ReplaceFileContents(const std::string& path, const std::string& bytes, int* err) {
  SafeFileWriter w;
  const bool ok = w.Open(path) && w.Write(bytes.data(), bytes.size()) && w.Commit();
  if (err) *err = ok ? 0 : w.error();
  return ok;
}
