// A production server for tests: a QTcpServer on 127.0.0.1 that records
// whole status messages (five CR LF lines), or misbehaves: closes each
// connection at once, or listens with a full queue so that a connect gets no
// reply at all, or is down. It runs on a thread of its own with Qt's blocking
// socket calls; the mode may change while it runs, on the same port.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class ListenerMode { kRead, kCloseAtOnce, kNoAnswer, kDown };

class StatusListener {
 public:
  explicit StatusListener(ListenerMode mode = ListenerMode::kRead);
  ~StatusListener();
  StatusListener(const StatusListener&) = delete;
  StatusListener& operator=(const StatusListener&) = delete;

  uint16_t Port() const { return port_; }
  // Switches the mode; returns once the listener is in it.
  void SetMode(ListenerMode mode);
  std::vector<std::string> Messages();
  // Waits up to ms for at least n messages.
  bool WaitMessages(size_t n, int ms);
  // Connections accepted so far.
  int Accepted() const { return accepted_; }
  // Connections the client has closed so far (seen as the read side's end).
  int ClosedByClient() const { return closedByClient_; }
  // Waits up to ms for at least n connections closed by the client.
  bool WaitClosedByClient(int n, int ms);

 private:
  void Run();

  std::atomic<ListenerMode> wanted_;
  std::atomic<ListenerMode> current_{ListenerMode::kDown};
  std::atomic<bool> stop_{false};
  std::atomic<uint16_t> port_{0};
  std::atomic<int> accepted_{0};
  std::atomic<int> closedByClient_{0};
  std::mutex mu_;
  std::vector<std::string> messages_;
  std::thread thread_;
};
