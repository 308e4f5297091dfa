// Figures of the machine the program runs on: free memory, free disk space and
// the cores the process may use.
// Tests replace the providers to play small machines and full disks.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct DiskAllocation {
  int32_t bytesPerCluster = 0;  // allocation unit of the file system
  int32_t freeClusters = 0;     // units free for the user, capped at INT32_MAX
};

struct SystemFigures {
  // Available physical memory in bytes.
  std::function<uint64_t()> availableMemory;
  // Allocation figures of the file system holding the path; false when unknown.
  std::function<bool(const std::string& path, DiskAllocation& out)> diskAllocation;
};

// The providers in force; defaults read /proc/meminfo and statvfs.
SystemFigures& CurrentSystemFigures();
// Puts the real providers back.
void ResetSystemFigures();

// The cores this process may run on (its affinity: a taskset, a container's
// CPU set), not the machine's; at least 1.
int UsableCores();
