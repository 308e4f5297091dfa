// File-system calls the helpers above the platform need.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Temporary files carry the program and the process that made them, so a
// later start can tell the ones a killed copy left behind:
//   "talvo75-<pid>-<prefix>XXXXXX.tmp"           in the temporary folder,
//   ".<name>.talvo75-<pid>-<n>.tmp"               beside a file being saved.
inline constexpr const char* kTempFileOwner = "talvo75";
// The prefix of the private folders of the contour library's files:
//   "talvo75-<pid>-CADLIBXXXXXX.tmp"              in the temporary folder.
inline constexpr const char* kExchangeFolderPrefix = "CADLIB";

// Creates a new empty file "talvo75-<pid>-<prefix>XXXXXX.tmp" with a unique
// name in folder, exclusively (never an existing file); sets path and returns
// true on success.
bool CreateUniqueFile(const std::string& folder, const std::string& prefix, std::string& path);
// The process id a temporary file's name carries, or 0 when the name is not
// one of ours (either form above).
int64_t OwnerOfTempFileName(const std::string& name);
// True while the process runs (a process of another user counts as running;
// one that has ended and is not yet waited for does not).
bool ProcessRunning(int64_t pid);
// Removes from folder the regular files named like our temporary files whose
// process has ended, if this user owns them, and the private folders of the
// contour library's files so named, with the files in them.
// Returns the number removed.
int RemoveStaleTempFiles(const std::string& folder);
// Removes the files that saves of path left beside it when their process
// ended before the rename (".<name>.talvo75-<pid>-<n>.tmp" of that name whose
// process has ended, if this user owns them). Returns the number removed.
int RemoveStaleSaveFilesOf(const std::string& path);
// Creates every missing folder of path; true when the folder exists afterwards.
bool CreateFolders(const std::string& path);
// True for an existing regular file (hidden ones included), false for folders.
bool IsRegularFile(const std::string& path);
// True for an existing folder.
bool IsFolder(const std::string& path);
// Size of a regular file in bytes, -1 when there is none.
int64_t RegularFileSize(const std::string& path);

// Writes a file so that a failed write never costs the previous file of that
// name: the bytes go to a new temporary file in the same folder, which
// Commit() flushes to the disk and renames over the old file. Until then the
// old file is untouched; an uncommitted file is removed when the writer ends.
class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Creates the temporary file beside path (through a symbolic link, beside
  // its target). False on failure, with error() set.
  bool Open(const std::string& path);
  // Appends the bytes; false once anything has failed.
  bool Write(const void* data, size_t size);
  // Flushes, closes and renames the file over path; false (the old file
  // kept, the temporary file removed) when any step failed.
  bool Commit();
  // Removes the temporary file; the old file stays as it was.
  void Abandon();

  bool IsOpen() const { return fd_ >= 0; }
  // errno of the first failure, 0 when none.
  int error() const { return error_; }
  // Bytes written so far.
  int64_t size() const { return size_; }

 private:
  int fd_ = -1;
  int error_ = 0;
  int64_t size_ = 0;
  int64_t startedTo_ = 0;  // the bytes handed to the disk's write-out so far
  std::string target_;
  std::string temp_;
};

// Replaces the whole file with bytes through a SafeFileWriter; false when the
// write failed (the old file then stays as it was). err gets the errno.
bool ReplaceFileContents(const std::string& path, const std::string& bytes, int* err = nullptr);
