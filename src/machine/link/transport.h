// The byte stream to the controller: the serial port or the USB HID device,
// chosen by entry 1 of gZarnUsbHandle. The lowest layer of the link: it
// includes nothing of the layers above.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "machine/link/link_env.h"
#include "machine/state.h"

// Status of WriteZarnBytes.
constexpr int16_t kZarnWriteOk = 0;
constexpr int16_t kZarnWriteFailed = 2;

// USB ids of the controller.
constexpr uint16_t kZarnUsbVendorId = 0x0E20;
constexpr uint16_t kZarnUsbProductId = 0x0100;

// True when the link runs over USB. Inline, read afresh at every call: a
// spooled stream asks between bytes, and a reconnect may change it.
inline bool ZarnLinkUsesUsb() { return gZarnUsbHandle.size() > 1 && gZarnUsbHandle[1] > 0; }

// The USB halves of the four calls below (out of line: the serial port's
// halves are inline, as a spooled stream makes these calls at every packet).
void WriteZarnUsbBytes(const uint8_t* bytes, size_t count, int16_t& status);
int32_t GetZarnUsbBytesAvailable();
uint8_t PopZarnUsbRing();

// Sends count bytes. Status 0, 2 when the transport fails.
inline void WriteZarnBytes(const uint8_t* bytes, size_t count, int16_t& status) {
  status = kZarnWriteOk;
  if (ZarnLinkUsesUsb()) {
    WriteZarnUsbBytes(bytes, count, status);
    return;
  }
  // A port that will not open or take the bytes fails the write here rather
  // than showing up as a silent controller later.
  ZarnSerialPort& port = ZarnSerial();
  if (!port.Open() || !port.Write(bytes, count)) status = kZarnWriteFailed;
}
// Received bytes waiting (USB: after draining every ready input report).
inline int32_t GetZarnBytesAvailable(int16_t& status) {
  status = 0;
  if (ZarnLinkUsesUsb()) return GetZarnUsbBytesAvailable();
  ZarnSerialPort& port = ZarnSerial();
  if (!port.Open()) return 0;
  return port.BytesAvailable();
}
// One received byte; callers check availability first (0 when none waits).
inline uint8_t ReadZarnInput(int16_t& status) {
  status = 0;
  if (ZarnLinkUsesUsb()) return PopZarnUsbRing();
  ZarnSerialPort& port = ZarnSerial();
  if (!port.Open()) return 0;
  const int b = port.ReadByte();
  return b < 0 ? 0 : static_cast<uint8_t>(b);
}
// Bytes still waiting in the serial output; always 0 over USB.
inline int32_t GetZarnBytesPending(int16_t& status) {
  status = 0;
  if (ZarnLinkUsesUsb()) return 0;
  ZarnSerialPort& port = ZarnSerial();
  if (!port.IsOpen()) return 0;
  return port.BytesPending();
}
// Cancels pending USB transfers and empties the serial buffers.
void ClearZarnIoBuffers();
// Cancels pending USB transfers and drops whatever waits in the serial input.
void DrainZarnSerialInput();
// Blocks until input may wait, a stop request comes or linkMs pass; false
// when the serial line has gone (the far end hung up).
bool AwaitZarnInput(int64_t linkMs);
// Closes a serial line whose far end has hung up (it stays hung up until it
// is opened again); true when it did.
bool CloseZarnLineWhenHungUp();

// Finds and opens the USB controller; false (and serial) when none or too many.
bool OpenUsbHidDevice(uint16_t vendorId, uint16_t productId, int16_t maxDevices,
                      const std::string& message);
// One report transfer, resumable across calls; true when it has ended.
bool WriteZarnUsbReport(int32_t handle, int32_t timeoutMs, int16_t& status);
bool ReadZarnUsbReport(int32_t handle, int32_t timeoutMs, int16_t& status);
void CancelZarnUsbIo(int32_t handle);

// The USB receive queue.
void PushZarnUsbRing(uint8_t value);
int32_t CountZarnUsbRing();

// Closes every open USB device and forgets their handles.
void CloseZarnUsbDevices();
