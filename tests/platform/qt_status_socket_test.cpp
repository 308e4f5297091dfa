// The status link's client against a server that talks back without end:
// what it sends is dropped, the client holds no more than a small buffer of
// it, and the messages still go out.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform_qt/qt_status_socket.h"

namespace {

// A loopback server that sends as fast as the client takes it, and counts
// what the client sent.
class TalkingServer {
 public:
  TalkingServer() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listen_, 1);
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TalkingServer() {
    stop_ = true;
    shutdown(listen_, SHUT_RDWR);
    thread_.join();
    close(listen_);
  }
  uint16_t port = 0;
  std::atomic<int64_t> received{0};

 private:
  void Serve() {
    const int c = accept(listen_, nullptr, nullptr);
    if (c < 0) return;
    timeval t{0, 20000};
    setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
    setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    const std::string chunk(64 * 1024, 'x');
    char in[4096];
    while (!stop_) {
      [[maybe_unused]] const ssize_t w = send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
      const ssize_t r = recv(c, in, sizeof in, MSG_DONTWAIT);
      if (r > 0) received += r;
    }
    close(c);
  }

  int listen_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(QtStatusSocketTest, WhatTheServerSendsIsDroppedAndHeldOnlyUpToASmallBuffer) {
  TalkingServer server;
  QtStatusSocket client;
  const auto never = [] { return false; };
  ASSERT_TRUE(client.Connect("127.0.0.1", server.port, 2000, never));
  const std::string message = "PC\r\nRUN\r\nteil.cad\r\n\r\n%OK%\r\n";
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(client.Send(message, 2000, never)) << i;
    EXPECT_LE(client.HeldInput(), QtStatusSocket::kHeldInputBytes) << i;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (server.received < static_cast<int64_t>(40 * message.size()) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server.received, static_cast<int64_t>(40 * message.size()));
}

}  // namespace
