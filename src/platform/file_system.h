// File-system calls the helpers above the platform need.
#pragma once
#include <cstdint>
#include <string>

// Creates a new empty file "<prefix>XXXXXX.tmp" with a unique name in folder,
// exclusively (never an existing file); sets path and returns true on success.
bool CreateUniqueFile(const std::string& folder, const std::string& prefix, std::string& path);
// Creates every missing folder of path; true when the folder exists afterwards.
bool CreateFolders(const std::string& path);
// True for an existing regular file (hidden ones included), false for folders.
bool IsRegularFile(const std::string& path);
// True for an existing folder.
bool IsFolder(const std::string& path);
// Size of a regular file in bytes, -1 when there is none.
int64_t RegularFileSize(const std::string& path);
