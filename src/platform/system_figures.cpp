// Real providers of the machine figures.
#include "platform/system_figures.h"

#include <sched.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <thread>
#include <sys/statvfs.h>

namespace {

uint64_t ReadAvailableMemory() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  uint64_t kib = 0;
  std::string unit;
  // Each turn takes a name, a number and a unit, so the lines up to the wanted one must have all
  // three. When it is not found the result is 0.
  while (in >> key >> kib >> unit) {
    if (key == "MemAvailable:") return kib * 1024;
  }
  return 0;
}

bool ReadDiskAllocation(const std::string& path, DiskAllocation& out) {
  struct statvfs st {};
  if (statvfs(path.c_str(), &st) != 0) return false;
  // f_bavail counts in units of f_frsize; f_bsize stands in where the file system reports none.
  uint64_t unit = st.f_frsize ? st.f_frsize : st.f_bsize;
  if (unit == 0 || unit > static_cast<uint64_t>(INT32_MAX)) return false;
  out.bytesPerCluster = static_cast<int32_t>(unit);
  uint64_t free = st.f_bavail;
  // With 4096-byte units the cap is reached just under 8 TiB.
  out.freeClusters = free > static_cast<uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(free);
  return true;
}

SystemFigures MakeReal() { return SystemFigures{ReadAvailableMemory, ReadDiskAllocation}; }

SystemFigures gFigures = MakeReal();

}  // namespace

SystemFigures& CurrentSystemFigures() { return gFigures; }

void ResetSystemFigures() { gFigures = MakeReal(); }

int UsableCores() {
  int cores = 0;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
  // The affinity call fails when the kernel's CPU mask is larger than cpu_set_t.
  // hardware_concurrency may itself answer 0, hence the lower bound of 1 below.
  if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::max(1, cores);
}
