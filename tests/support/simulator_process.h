// The controller simulator program as a child process of a test: started
// with its options, its printed lines read from its pipe (each wait bounded),
// stopped with SIGTERM when the object goes, whatever the test asserted.
#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "support/build_paths.h"

class SimulatorProcess {
 public:
  explicit SimulatorProcess(const std::vector<const char*>& options) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      std::vector<const char*> argv{TestControllerSimBinary()};
      argv.insert(argv.end(), options.begin(), options.end());
      argv.push_back(nullptr);
      execv(TestControllerSimBinary(), const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    close(out[1]);
    fd_ = out[0];
  }
  ~SimulatorProcess() {
    Stop();
    if (fd_ >= 0) close(fd_);
  }
  // The next line it printed, within ms; "" at its end or when none came.
  std::string Line(int ms = 10000) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      const size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end + 1);
        buffer_.erase(0, end + 1);
        return line;
      }
      const int64_t left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()).count();
      if (fd_ < 0 || left <= 0) return "";
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) return "";
      char chunk[512];
      const ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  // The device of its first line ("" when it printed none).
  std::string Device() {
    const std::string first = Line();
    const size_t at = first.find("/dev/pts/");
    if (at == std::string::npos) return "";
    std::string device = first.substr(at);
    while (!device.empty() && (device.back() == '\n' || device.back() == '\r')) device.pop_back();
    return device;
  }
  // The position lines it printed until one reads `wanted`, within ms;
  // the last one read.
  std::string PositionUntil(const std::string& wanted, int ms = 10000) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::string last;
    while (std::chrono::steady_clock::now() < limit) {
      const int64_t left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()).count();
      const std::string line = Line(static_cast<int>(left));
      if (line.empty()) break;
      if (line.rfind("Position ", 0) != 0) continue;
      last = line;
      if (line == wanted) break;
    }
    return last;
  }
  // Sends it a signal as a user's kill does (SIGKILL: the process gone with
  // its terminal; SIGSTOP: it stands dead, its terminal kept).
  void Signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
  }
  // Stops it; its wait status.
  int Stop() {
    int status = -1;
    if (pid_ > 0) {
      kill(pid_, SIGCONT);
      kill(pid_, SIGTERM);
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    return status;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
};
