// The one-way status link to a production server: five-line messages
// (computer, command word, file, text, "%OK%", each ended by CR LF, in
// Windows-1252) sent over a socket that a worker thread of its own owns, so
// that callers on the window or the machine thread queue a message and never
// wait. Messages keep their order; one that cannot be delivered within its
// bounds is dropped without a word, and the next one tries again.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/services/error_report.h"
#include "platform/worker_thread.h"

// Message kinds (the core's error reporter sends kStatusError).
constexpr int16_t kStatusLinkHello = 0;
constexpr int16_t kStatusLinkManual = 1;
constexpr int16_t kStatusLinkCompile = 2;
constexpr int16_t kStatusLinkRun = 3;
constexpr int16_t kStatusLinkWait = 4;
constexpr int16_t kStatusLinkError = kStatusError;
constexpr int16_t kStatusLinkBye = 6;

// The five lines of one message; "" for an unknown kind. Control characters
// in a field become blanks, so a multi-line text cannot break the frame.
std::string BuildProductionStatusMessage(int16_t code, const std::string& text, const std::string& computer,
                                         const std::string& fileName);

// The TCP client as the worker uses it; every call is bounded and ends at
// once when cancelled() turns true.
class StatusLinkSocket {
 public:
  virtual ~StatusLinkSocket() = default;
  virtual bool IsConnected() = 0;
  virtual bool Connect(const std::string& host, uint16_t port, int timeoutMs,
                       const std::function<bool()>& cancelled) = 0;
  // True when all bytes went out within timeoutMs.
  virtual bool Send(const std::string& bytes, int timeoutMs, const std::function<bool()>& cancelled) = 0;
  virtual void Close() = 0;
};

struct StatusLinkSettings {
  bool on = false;
  std::string host;
  uint16_t port = 2000;
  std::string computer;
};

// The link's state machine and its worker.
class ProductionStatusLink {
 public:
  using SocketFactory = std::function<std::unique_ptr<StatusLinkSocket>()>;
  static constexpr int kConnectMs = 2000;
  static constexpr int kSendMs = 2000;
  static constexpr int kCloseMs = 2000;

  // The socket is made on the worker thread, which owns it.
  ProductionStatusLink(StatusLinkSettings settings, SocketFactory factory,
                       std::function<std::string()> currentFileName);
  ~ProductionStatusLink();
  ProductionStatusLink(const ProductionStatusLink&) = delete;
  ProductionStatusLink& operator=(const ProductionStatusLink&) = delete;

  // Any thread: queues the message of this kind and returns at once.
  void SendProductionServerStatus(int16_t code, const std::string& text);
  // Queues BYE, gives the worker at most kCloseMs to deliver what waits,
  // then ends it and closes the socket.
  void CloseProductionServerLink();
  // Messages handed to the socket so far, and dropped ones.
  int Delivered();
  int Dropped();
  // Waits up to ms until nothing waits and nothing is being sent.
  bool WaitIdle(int ms);

 private:
  void Run();
  void Deliver(const std::string& message);

  StatusLinkSettings settings_;
  SocketFactory factory_;
  std::function<std::string()> fileName_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::string> queue_;
  bool busy_ = false;
  bool stop_ = false;
  bool closed_ = false;
  int delivered_ = 0;
  int dropped_ = 0;
  std::unique_ptr<StatusLinkSocket> socket_;
  std::unique_ptr<WorkerThread> worker_;
};
