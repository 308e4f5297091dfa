// Serial devices: their order behind the port numbers, their stable names,
// the controller simulator's link and the check before opening.
#include "platform/serial_devices.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "platform/folders.h"

namespace fs = std::filesystem;

namespace {

// The name split into text and a trailing number, so "ttyS10" sorts after
// "ttyS2"; a name without a number sorts before the numbered ones.
std::tuple<std::string, long, std::string> NaturalKey(const std::string& path) {
  size_t end = path.size();
  size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(path[begin - 1]))) --begin;
  const long number = begin < end ? std::strtol(path.c_str() + begin, nullptr, 10) : -1;
  return {path.substr(0, begin), number, path};
}

int Group(const SerialDeviceInfo& d) { return d.usb ? 0 : d.simulator ? 1 : 2; }

bool Named(const SerialDeviceInfo& d, const std::array<std::string, 4>& named) {
  return std::any_of(named.begin(), named.end(), [&d](const std::string& n) {
    return !n.empty() && (n == d.path || (!d.stableName.empty() && n == d.stableName));
  });
}

}  // namespace

std::array<std::string, 4> MapSerialPorts(const std::vector<SerialDeviceInfo>& present,
                                          const std::array<std::string, 4>& named) {
  std::vector<SerialDeviceInfo> free;
  for (const SerialDeviceInfo& d : present) {
    // The same device twice (listed under two names) takes one number.
    const bool listed = std::any_of(free.begin(), free.end(), [&d](const SerialDeviceInfo& f) { return f.path == d.path; });
    if (!d.path.empty() && !listed && !Named(d, named)) free.push_back(d);
  }
  std::stable_sort(free.begin(), free.end(), [](const SerialDeviceInfo& a, const SerialDeviceInfo& b) {
    if (Group(a) != Group(b)) return Group(a) < Group(b);
    if (a.usb) {
      // An adapter without a by-id name goes after those with one.
      const bool aStable = !a.stableName.empty(), bStable = !b.stableName.empty();
      if (aStable != bStable) return aStable;
      if (aStable && a.stableName != b.stableName) return a.stableName < b.stableName;
    }
    return NaturalKey(a.path) < NaturalKey(b.path);
  });
  std::array<std::string, 4> ports;
  size_t next = 0;
  for (size_t i = 0; i < ports.size(); ++i) {
    if (!named[i].empty())
      ports[i] = named[i];
    else if (next < free.size())
      ports[i] = free[next++].path;
  }
  return ports;
}

std::vector<std::pair<std::string, std::string>> StableSerialNames(const std::string& byIdFolder) {
  std::vector<std::pair<std::string, std::string>> names;
  std::error_code ec;
  for (fs::directory_iterator it(byIdFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code linkEc;
    const fs::path target = fs::canonical(it->path(), linkEc);
    if (linkEc) continue;  // a link whose device has gone
    names.emplace_back(it->path().string(), target.string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ControllerSimulatorLinkPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    std::error_code ec;
    if (fs::is_directory(runtime, ec)) return (fs::path(runtime) / "talvo75-controller-sim").string();
  }
  return GetTempFolder() + "/talvo75-controller-sim-" + std::to_string(getuid());
}

std::string RunningControllerSimulator(const std::string& linkPath) {
  const int fd = open((linkPath + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  // The simulator holds the lock exclusively; a shared lock we get means
  // nobody does.
  const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  if (!held) return "";
  struct stat st{};
  if (stat(linkPath.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return "";
  return linkPath;
}

SerialDeviceCheck CheckSerialDevice(const std::string& path) {
  SerialDeviceCheck check;
  struct stat st{};
  if (path.empty() || stat(path.c_str(), &st) != 0) {
    check.state = SerialDeviceState::kMissing;
    return check;
  }
  if (!S_ISCHR(st.st_mode)) {
    check.state = SerialDeviceState::kNotADevice;
    return check;
  }
  if (access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
    check.state = SerialDeviceState::kNoPermission;
    const group* g = getgrgid(st.st_gid);
    check.group = g != nullptr && g->gr_name != nullptr ? g->gr_name : "dialout";
  }
  return check;
}
