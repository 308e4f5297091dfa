// The TCP client of the production-server status link on QTcpSocket, used
// only on the link's worker thread (its blocking calls need no event loop).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QTcpSocket;

class QtStatusSocket {
 public:
  QtStatusSocket();
  ~QtStatusSocket();
  QtStatusSocket(const QtStatusSocket&) = delete;
  QtStatusSocket& operator=(const QtStatusSocket&) = delete;

  bool IsConnected();
  // Each call is bounded by timeoutMs; cancelled() is looked at between steps.
  bool Connect(const std::string& host, uint16_t port, int timeoutMs, const std::function<bool()>& cancelled);
  bool Send(const std::string& bytes, int timeoutMs, const std::function<bool()>& cancelled);
  void Close();
  // Bytes the server sent that are not dropped yet; at most kHeldInputBytes.
  int64_t HeldInput() const;

  static constexpr int64_t kHeldInputBytes = 4096;

 private:
  void DropInput();

  std::unique_ptr<QTcpSocket> socket_;
};
