// QSerialPort behind the link's serial-port interface.
#include "platform_qt/qt_serial_port.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

QtZarnSerialPort::QtZarnSerialPort() : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

QtZarnSerialPort::~QtZarnSerialPort() {
  Close();
  if (wakeFd_ >= 0) close(wakeFd_);
}

void QtZarnSerialPort::SetCommPort(const std::string& device) {
  if (device == device_) return;
  Close();
  device_ = device;
}

void QtZarnSerialPort::SetSettings(const std::string& settings) {
  settings_ = settings;
  if (IsOpen()) Apply();
}

bool QtZarnSerialPort::Apply() {
  ZarnLineSettings s;
  if (!ParseZarnLineSettings(settings_, s)) return false;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  switch (s.parity) {
    case 'e': parity = QSerialPort::EvenParity; break;
    case 'o': parity = QSerialPort::OddParity; break;
    case 'm': parity = QSerialPort::MarkParity; break;
    case 's': parity = QSerialPort::SpaceParity; break;
    default: break;
  }
  // Start bit, data bits, parity bit and stop bits of each byte.
  const int64_t bits = 1 + s.dataBits + (s.parity == 'n' ? 0 : 1) + s.stopBits;
  if (s.baud > 0) byteTime_ = std::chrono::nanoseconds(bits * 1000000000 / s.baud);
  return port_->setBaudRate(s.baud) &&
         port_->setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)) &&
         port_->setParity(parity) &&
         port_->setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
         port_->setFlowControl(QSerialPort::NoFlowControl);
}

bool QtZarnSerialPort::Open() {
  if (IsOpen()) return true;
  if (device_.empty()) return false;
  port_ = std::make_unique<QSerialPort>();
  port_->setPortName(QString::fromStdString(device_));
  if (!port_->open(QIODevice::ReadWrite) || !Apply()) {
    port_.reset();
    return false;
  }
  lost_ = false;
  return true;
}

bool QtZarnSerialPort::IsOpen() const { return port_ && port_->isOpen(); }

void QtZarnSerialPort::Close() {
  if (port_ && port_->isOpen()) port_->close();
  port_.reset();
  lost_ = false;
  lineFreeAt_ = {};
}

bool QtZarnSerialPort::Write(const uint8_t* data, size_t count) {
  if (!IsOpen() || lost_) return false;
  const qint64 n = port_->write(reinterpret_cast<const char*>(data), static_cast<qint64>(count));
  if (n != static_cast<qint64>(count)) return false;
  const auto now = std::chrono::steady_clock::now();
  lineFreeAt_ = std::max(now, lineFreeAt_) + byteTime_ * static_cast<int64_t>(count);
  // Hand the bytes to the system now: the link waits for the answer next.
  port_->flush();
  if (port_->error() == QSerialPort::ResourceError || port_->error() == QSerialPort::WriteError) {
    lost_ = true;
    return false;
  }
  return true;
}

int32_t QtZarnSerialPort::BytesAvailable() {
  if (!IsOpen()) return 0;
  if (port_->bytesToWrite() > 0) port_->flush();
  if (port_->bytesAvailable() == 0) port_->waitForReadyRead(0);
  return static_cast<int32_t>(port_->bytesAvailable());
}

int QtZarnSerialPort::ReadByte() {
  char c = 0;
  if (!IsOpen()) return -1;
  if (port_->bytesAvailable() == 0) port_->waitForReadyRead(0);
  if (!port_->getChar(&c)) return -1;
  return static_cast<uint8_t>(c);
}

int32_t QtZarnSerialPort::SystemQueue() const {
  int queued = 0;
  if (ioctl(static_cast<int>(port_->handle()), TIOCOUTQ, &queued) != 0) return 0;
  return std::max(queued, 0);
}

int32_t QtZarnSerialPort::BytesPending() {
  if (!IsOpen()) return 0;
  if (port_->bytesToWrite() > 0) port_->flush();
  // What the port and the system still hold, and at least what the line
  // can't have sent yet at its rate: a stream that only looked at the
  // port's own buffer would run ahead of the line by the whole system queue
  // (kilobytes), past what the controller takes after it paused the stream.
  // The last bytes on their way sit in the transmitter's own FIFO (16 bytes
  // on a UART), out of the output buffer, so the next packet can follow
  // without a gap on the line.
  constexpr int64_t kTransmitterFifo = 16;
  const int64_t held = port_->bytesToWrite() + SystemQueue();
  const auto left = lineFreeAt_ - std::chrono::steady_clock::now();
  const int64_t onLine =
      left.count() > 0 ? (left + byteTime_ - std::chrono::nanoseconds(1)) / byteTime_ - kTransmitterFifo : 0;
  return static_cast<int32_t>(std::min<int64_t>(std::max({held, onLine, int64_t{0}}), INT32_MAX));
}

void QtZarnSerialPort::ClearBuffers() {
  if (!IsOpen()) return;
  // Bytes already sent belong to a dialogue the controller is still reading
  // (the ACK of a report just before an alert clears the buffers); dropping
  // them would cut the exchange. They go out; only the input is emptied.
  port_->flush();
  port_->clear(QSerialPort::Input);
}

void QtZarnSerialPort::DiscardInput() {
  if (!IsOpen()) return;
  port_->waitForReadyRead(0);
  port_->readAll();
  port_->clear(QSerialPort::Input);
}

LineWait QtZarnSerialPort::WaitForInput(int timeoutMs) {
  if (!IsOpen() || lost_) return LineWait::kClosed;
  if (port_->bytesAvailable() > 0) return LineWait::kInput;
  pollfd fds[2] = {{static_cast<int>(port_->handle()), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  const int n = poll(fds, wakeFd_ >= 0 ? 2 : 1, timeoutMs < 0 ? 0 : timeoutMs);
  if (n <= 0) return LineWait::kTimeout;
  if (fds[1].revents & POLLIN) {
    uint64_t v = 0;
    while (read(wakeFd_, &v, sizeof v) == static_cast<ssize_t>(sizeof v)) {
    }
    return LineWait::kWoken;
  }
  if (fds[0].revents & POLLIN) {
    port_->waitForReadyRead(0);
    if (port_->bytesAvailable() > 0) return LineWait::kInput;
  }
  // The far end hung up (adapter pulled, terminal master closed).
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    lost_ = true;
    return LineWait::kClosed;
  }
  return LineWait::kTimeout;
}

void QtZarnSerialPort::Wake() {
  if (wakeFd_ < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = write(wakeFd_, &one, sizeof one);
}
