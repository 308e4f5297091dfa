// Serial and USB transport of the controller link.
#include "machine/link/transport.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/link_env.h"
#include "machine/state.h"

namespace {

// Open devices by handle; handles count up from 1 and are never reused.
std::map<int32_t, std::unique_ptr<HidDevice>> gOpenDevices;
// No reset: a handle is never given twice.
int32_t gNextHandle = 1;
// The open controller failed a read: it has left the bus (unplugged). Every
// transfer fails from then on, and waits end at once, until the next open.
bool gUsbDeviceGone = false;

HidDevice* DeviceOf(int32_t handle) {
  auto it = gOpenDevices.find(handle);
  return it == gOpenDevices.end() ? nullptr : it->second.get();
}

// A report carries the report-id byte and one data byte at least.
constexpr size_t kMinReportLength = 2;

}  // namespace

void CloseZarnUsbDevices() {
  gOpenDevices.clear();
  gUsbDeviceGone = false;
  gZarnUsbHandle.assign(1, 0);
}

void PushZarnUsbRing(uint8_t value) { gZarnUsbRing.push_back(value); }

uint8_t PopZarnUsbRing() {
  if (gZarnUsbRing.empty()) return 0;
  uint8_t v = gZarnUsbRing.front();
  gZarnUsbRing.pop_front();
  return v;
}

int32_t CountZarnUsbRing() { return static_cast<int32_t>(gZarnUsbRing.size()); }

bool OpenUsbHidDevice(uint16_t vendorId, uint16_t productId, int16_t maxDevices,
                      const std::string& message) {
  const int64_t now = ZarnTickCount();
  if (gZarnUsbOpenStamped && now - gZarnUsbLastOpenTick <= 1000) return true;
  CloseZarnUsbDevices();
  HidBackend& hid = ZarnHid();
  for (const HidDeviceInfo& info : hid.Enumerate()) {
    if (info.vendorId != vendorId || info.productId != productId) continue;
    std::unique_ptr<HidDevice> dev = hid.Open(info.path);
    if (!dev) continue;
    const int32_t handle = gNextHandle++;
    gOpenDevices[handle] = std::move(dev);
    gZarnUsbHandle.push_back(handle);
  }
  const int32_t found = static_cast<int32_t>(gZarnUsbHandle.size()) - 1;
  if (found == 0) {
    gZarnUsbOpenStamped = false;
    return false;
  }
  if (found > maxDevices) {
    gZarnUsbOpenStamped = false;
    ShowMessageBox(message, kMbOk | kMbIconStop, LoadResText(texts::kUsbProblem));
    CloseZarnUsbDevices();
    return false;
  }
  HidDevice* dev = DeviceOf(gZarnUsbHandle[1]);
  gZarnUsbOutReport.assign(std::max(dev->OutputReportLength(), kMinReportLength), 0);
  gZarnUsbInReport.assign(std::max(dev->InputReportLength(), kMinReportLength), 0);
  gZarnUsbWritePending = 0;
  gZarnUsbReadPending = 0;
  gZarnUsbRing.clear();
  gZarnUsbLastOpenTick = now;
  gZarnUsbOpenStamped = true;
  return true;
}

bool WriteZarnUsbReport(int32_t handle, int32_t timeoutMs, int16_t& status) {
  HidDevice* dev = DeviceOf(handle);
  if (!dev || gUsbDeviceGone) {
    gZarnUsbWritePending = 0;
    status = 1;
    return true;
  }
  const int64_t now = ZarnTickCount();
  if (!gZarnUsbWritePending) gZarnUsbTransferStart = now;
  gZarnUsbOutReport[0] = 0;
  const bool sent = dev->WriteReport(gZarnUsbOutReport.data(), gZarnUsbOutReport.size());
  if (!sent && now - gZarnUsbTransferStart < timeoutMs) {
    gZarnUsbWritePending = -1;
    status = 0;
    return false;
  }
  gZarnUsbWritePending = 0;
  status = sent ? 0 : 1;
  return true;
}

bool ReadZarnUsbReport(int32_t handle, int32_t timeoutMs, int16_t& status) {
  HidDevice* dev = DeviceOf(handle);
  if (!dev) {
    gZarnUsbReadPending = 0;
    status = 1;
    return true;
  }
  const int64_t now = ZarnTickCount();
  if (!gZarnUsbReadPending) gZarnUsbTransferStart = now;
  const int got = dev->ReadReport(gZarnUsbInReport.data(), gZarnUsbInReport.size());
  if (got > 0) {
    gZarnUsbReadPending = 0;
    status = 0;
    return true;
  }
  if (got == 0 && now - gZarnUsbTransferStart < timeoutMs) {
    gZarnUsbReadPending = -1;
    status = 0;
    return false;
  }
  // Timed out, or the device failed: either way no report came.
  if (got < 0) gUsbDeviceGone = true;
  gZarnUsbReadPending = 0;
  status = 1;
  return true;
}

void CancelZarnUsbIo(int32_t) {
  gZarnUsbWritePending = 0;
  gZarnUsbReadPending = 0;
}

void WriteZarnUsbBytes(const uint8_t* bytes, size_t count, int16_t& status) {
  const int32_t handle = gZarnUsbHandle[1];
  for (size_t i = 0; i < count; ++i) {
    gZarnUsbOutReport[1] = bytes[i];
    int16_t st = 0;
    while (!WriteZarnUsbReport(handle, 1000, st)) ZarnDevices().clock.Sleep(1);
    if (st > 0) {
      status = kZarnWriteFailed;
      return;
    }
  }
}

int32_t GetZarnUsbBytesAvailable() {
  const int32_t handle = gZarnUsbHandle[1];
  // With bytes already queued only the reports ready now are taken; the
  // millisecond's wait for one more is for an empty queue, so a long reply
  // (the memory dump) is not read at one byte per millisecond.
  if (!gZarnUsbRing.empty()) {
    HidDevice* dev = DeviceOf(handle);
    while (dev && dev->ReadReport(gZarnUsbInReport.data(), gZarnUsbInReport.size()) > 0)
      PushZarnUsbRing(gZarnUsbInReport[1]);
    return CountZarnUsbRing();
  }
  for (;;) {
    int16_t st = 0;
    if (!ReadZarnUsbReport(handle, 1, st)) {
      if (ZarnStopRequested()) break;
      ZarnDevices().clock.Sleep(1);
      continue;
    }
    if (st != 0) break;
    PushZarnUsbRing(gZarnUsbInReport[1]);
  }
  return CountZarnUsbRing();
}

namespace {

// Over USB the input buffer is the queue plus the reports the device holds
// ready; both are dropped, as the serial port drops its input.
void DropUsbInput() {
  const int32_t handle = gZarnUsbHandle[1];
  CancelZarnUsbIo(handle);
  if (HidDevice* dev = DeviceOf(handle)) {
    while (dev->ReadReport(gZarnUsbInReport.data(), gZarnUsbInReport.size()) > 0) {
    }
  }
  gZarnUsbRing.clear();
}

}  // namespace

void ClearZarnIoBuffers() {
  if (ZarnLinkUsesUsb()) {
    DropUsbInput();
    return;
  }
  ZarnSerialPort& port = ZarnSerial();
  if (port.Open()) port.ClearBuffers();
}

void DrainZarnSerialInput() {
  if (ZarnLinkUsesUsb()) {
    DropUsbInput();
    return;
  }
  ZarnSerialPort& port = ZarnSerial();
  if (port.IsOpen()) port.DiscardInput();
}

bool AwaitZarnInput(int64_t linkMs) {
  if (linkMs <= 0 || (ZarnStopRequested() && gZarnReportExchange == 0)) return true;
  // Over USB the availability check itself waits for the next report; a
  // device that has gone ends the wait like a hung-up line.
  if (ZarnLinkUsesUsb()) return !gUsbDeviceGone;
  ZarnLinkDevices& d = ZarnDevices();
  if (!d.serial.IsOpen()) {
    d.clock.Sleep(std::min<int64_t>(linkMs, 10));
    return true;
  }
  // Short slices, so a wait sees the time of a test clock move on.
  const int64_t real = std::clamp<int64_t>(d.clock.RealMs(linkMs), 1, 50);
  return d.serial.WaitForInput(static_cast<int>(real)) != LineWait::kClosed;
}

bool CloseZarnLineWhenHungUp() {
  if (ZarnLinkUsesUsb() || ZarnStopRequested()) return false;
  ZarnSerialPort& port = ZarnSerial();
  if (!port.IsOpen() || port.WaitForInput(0) != LineWait::kClosed) return false;
  port.Close();
  return true;
}
