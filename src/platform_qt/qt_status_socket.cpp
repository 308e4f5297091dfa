// QTcpSocket behind the status link.
#include "platform_qt/qt_status_socket.h"

#include <QElapsedTimer>
#include <QTcpSocket>

QtStatusSocket::QtStatusSocket() : socket_(std::make_unique<QTcpSocket>()) {
  // The server only receives; whatever it sends all the same is dropped, and
  // no more than this is held between two messages.
  socket_->setReadBufferSize(kHeldInputBytes);
}

int64_t QtStatusSocket::HeldInput() const { return socket_->bytesAvailable(); }

void QtStatusSocket::DropInput() {
  // What has come by now, a buffer's worth a round: a server that keeps
  // sending never holds the message back.
  constexpr int kRounds = 16;
  socket_->waitForReadyRead(0);
  for (int i = 0; i < kRounds && socket_->bytesAvailable() > 0; ++i) {
    socket_->readAll();
    socket_->waitForReadyRead(0);
  }
}

QtStatusSocket::~QtStatusSocket() { Close(); }

bool QtStatusSocket::IsConnected() { return socket_->state() == QAbstractSocket::ConnectedState; }

bool QtStatusSocket::Connect(const std::string& host, uint16_t port, int timeoutMs,
                             const std::function<bool()>& cancelled) {
  if (cancelled()) return false;
  socket_->abort();
  socket_->connectToHost(QString::fromStdString(host), port);
  // One bounded wait: a timed-out wait resets the socket, so it cannot be
  // taken in slices. A refusal or an unknown host ends it at once.
  return socket_->waitForConnected(timeoutMs);
}

bool QtStatusSocket::Send(const std::string& bytes, int timeoutMs, const std::function<bool()>& cancelled) {
  if (!IsConnected() || cancelled()) return false;
  // A server that closed since the last message: notice it before writing.
  DropInput();
  if (!IsConnected()) return false;
  if (socket_->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
    return false;
  QElapsedTimer timer;
  timer.start();
  while (socket_->bytesToWrite() > 0) {
    // A close by the server or an error ends the wait at once.
    const int left = timeoutMs - static_cast<int>(timer.elapsed());
    if (!IsConnected() || cancelled() || left <= 0) return false;
    if (!socket_->waitForBytesWritten(left)) return false;
  }
  return true;
}

void QtStatusSocket::Close() {
  if (socket_) socket_->abort();
}
