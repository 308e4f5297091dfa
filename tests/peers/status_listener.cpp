// The test production server.
#include "status_listener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A listening socket with backlog 0 and its queue filled by connections that
// are never accepted: a further connect gets no SYN-ACK.
struct FullQueue {
  int listener = -1;
  std::vector<int> fillers;

  bool Open(uint16_t port) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 0) != 0) {
      Close();
      return false;
    }
    // Linux queues backlog + 1 connections; two more make sure it is full.
    for (int i = 0; i < 3; ++i) {
      const int f = ::socket(AF_INET, SOCK_STREAM, 0);
      ::fcntl(f, F_SETFL, O_NONBLOCK);
      ::connect(f, reinterpret_cast<sockaddr*>(&a), sizeof a);
      fillers.push_back(f);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return true;
  }
  void Close() {
    for (int f : fillers) ::close(f);
    fillers.clear();
    if (listener >= 0) ::close(listener);
    listener = -1;
  }
};

}  // namespace

StatusListener::StatusListener(ListenerMode mode) : wanted_(mode) {
  thread_ = std::thread([this] { Run(); });
  while (port_ == 0 || current_ != wanted_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StatusListener::~StatusListener() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void StatusListener::SetMode(ListenerMode mode) {
  wanted_ = mode;
  while (current_ != mode) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::vector<std::string> StatusListener::Messages() {
  std::lock_guard<std::mutex> lock(mu_);
  return messages_;
}

bool StatusListener::WaitClosedByClient(int n, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (closedByClient_ >= n) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return closedByClient_ >= n;
}

bool StatusListener::WaitMessages(size_t n, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (Messages().size() >= n) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return Messages().size() >= n;
}

void StatusListener::Run() {
  auto server = std::make_unique<QTcpServer>();
  FullQueue full;
  std::vector<std::unique_ptr<QTcpSocket>> clients;
  std::vector<std::string> buffers;
  std::vector<bool> ended;
  // The first listen chooses the port; every later mode keeps it.
  server->listen(QHostAddress::LocalHost, 0);
  port_ = server->serverPort();
  server->close();
  while (!stop_) {
    const ListenerMode want = wanted_;
    if (want != current_) {
      server->close();
      full.Close();
      clients.clear();
      buffers.clear();
      ended.clear();
      if (want == ListenerMode::kRead || want == ListenerMode::kCloseAtOnce)
        server->listen(QHostAddress::LocalHost, port_);
      else if (want == ListenerMode::kNoAnswer)
        full.Open(port_);
      current_ = want;
    }
    if (current_ == ListenerMode::kRead || current_ == ListenerMode::kCloseAtOnce) {
      server->waitForNewConnection(5);
      while (server->hasPendingConnections()) {
        std::unique_ptr<QTcpSocket> s(server->nextPendingConnection());
        s->setParent(nullptr);
        ++accepted_;
        if (current_ == ListenerMode::kCloseAtOnce) {
          s->abort();
          continue;
        }
        clients.push_back(std::move(s));
        buffers.emplace_back();
        ended.push_back(false);
      }
      for (size_t i = 0; i < clients.size(); ++i) {
        clients[i]->waitForReadyRead(1);
        const QByteArray bytes = clients[i]->readAll();
        buffers[i].append(bytes.constData(), static_cast<size_t>(bytes.size()));
        // The client's close: the connection is no longer up once all it sent is read.
        if (!ended[i] && clients[i]->state() != QAbstractSocket::ConnectedState) {
          ended[i] = true;
          ++closedByClient_;
        }
        // Whole messages only: five lines, each ended by CR LF.
        for (;;) {
          size_t at = 0;
          int lines = 0;
          while (lines < 5) {
            const size_t crlf = buffers[i].find("\r\n", at);
            if (crlf == std::string::npos) break;
            at = crlf + 2;
            ++lines;
          }
          if (lines < 5) break;
          std::lock_guard<std::mutex> lock(mu_);
          messages_.push_back(buffers[i].substr(0, at));
          buffers[i].erase(0, at);
        }
      }
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  full.Close();
}
