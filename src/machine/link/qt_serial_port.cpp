// QSerialPort behind the link's serial-port interface, and the Qt event turn.
#include "machine/link/qt_serial_port.h"

#include <QCoreApplication>

QtZarnSerialPort::QtZarnSerialPort() = default;

void QtZarnSerialPort::SetCommPort(const std::string& device) {
  if (device == device_) return;
  if (port_.isOpen()) port_.close();
  device_ = device;
}

void QtZarnSerialPort::SetSettings(const std::string& settings) {
  settings_ = settings;
  if (port_.isOpen()) Apply();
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
  return port_.setBaudRate(s.baud) &&
         port_.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)) &&
         port_.setParity(parity) &&
         port_.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
         port_.setFlowControl(QSerialPort::NoFlowControl);
}

bool QtZarnSerialPort::Open() {
  if (port_.isOpen()) return true;
  if (device_.empty()) return false;
  port_.setPortName(QString::fromStdString(device_));
  if (!port_.open(QIODevice::ReadWrite)) return false;
  if (!Apply()) {
    port_.close();
    return false;
  }
  return true;
}

bool QtZarnSerialPort::IsOpen() const { return port_.isOpen(); }

void QtZarnSerialPort::Close() {
  if (port_.isOpen()) port_.close();
}

bool QtZarnSerialPort::Write(const uint8_t* data, size_t count) {
  if (!port_.isOpen()) return false;
  const qint64 n = port_.write(reinterpret_cast<const char*>(data), static_cast<qint64>(count));
  if (n != static_cast<qint64>(count)) return false;
  // Hand the bytes to the system now; the link may not return to an event
  // loop before it waits for the answer.
  port_.flush();
  return true;
}

int32_t QtZarnSerialPort::BytesAvailable() {
  if (!port_.isOpen()) return 0;
  if (port_.bytesToWrite() > 0) port_.flush();
  if (port_.bytesAvailable() == 0) port_.waitForReadyRead(0);
  return static_cast<int32_t>(port_.bytesAvailable());
}

int QtZarnSerialPort::ReadByte() {
  char c = 0;
  if (!port_.isOpen()) return -1;
  if (port_.bytesAvailable() == 0) port_.waitForReadyRead(0);
  if (!port_.getChar(&c)) return -1;
  return static_cast<uint8_t>(c);
}

int32_t QtZarnSerialPort::BytesPending() {
  if (!port_.isOpen()) return 0;
  if (port_.bytesToWrite() > 0) port_.flush();
  return static_cast<int32_t>(port_.bytesToWrite());
}

void QtZarnSerialPort::ClearBuffers() {
  if (!port_.isOpen()) return;
  // Bytes already sent belong to a dialogue the controller is still reading
  // (the ACK of a report just before an alert clears the buffers); dropping
  // them would cut the exchange. They go out; only the input is emptied.
  port_.flush();
  port_.clear(QSerialPort::Input);
}

void QtZarnSerialPort::DiscardInput() {
  if (!port_.isOpen()) return;
  port_.waitForReadyRead(0);
  port_.readAll();
  port_.clear(QSerialPort::Input);
}

ZarnSerialPort& DefaultZarnSerialPort() {
  static QtZarnSerialPort port;
  return port;
}

void ProcessQtEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}
