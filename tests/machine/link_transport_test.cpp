// The transports under the protocol: value encodings on the wire, line
// settings, the real serial port on a pseudo-terminal, the USB device search,
// its report framing and its receive queue.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "link_fixture.h"
#include "machine/link/protocol.h"
#include "machine/link/transport.h"
#include "machine/state.h"
#include "platform_qt/hid_report_lengths.h"

namespace {

// Bytes the host wrote to the in-process port, with nobody answering.
class WireCapture : public ::testing::Test {
 protected:
  WireCapture() { ResetMachineState(); }
  ~WireCapture() override { ResetMachineState(); }
  std::string Sent() {
    std::vector<uint8_t> bytes;
    uint8_t b = 0;
    while (port.PeerEnd().ReadByte(b, 0)) bytes.push_back(b);
    return HexBytes(bytes);
  }
  PeerSerialPort port;
  FakeHidBackend noDevices;
  ZarnLinkDevices devices{SteadyLinkClock(), port, noDevices};
};

TEST_F(WireCapture, ValuesGoOutHighByteFirst) {
  struct Case {
    const char* name;
    void (*send)(double, int16_t&);
    double value;
    const char* bytes;
  };
  const Case cases[] = {
      {"i24 -1", [](double v, int16_t& s) { SendZarnInt24(static_cast<int32_t>(v), s); }, -1, "FF FF FF"},
      {"i24 0x123456", [](double v, int16_t& s) { SendZarnInt24(static_cast<int32_t>(v), s); }, 0x123456, "12 34 56"},
      {"i24 modulo 2^24", [](double v, int16_t& s) { SendZarnInt24(static_cast<int32_t>(v), s); }, 16777221, "00 00 05"},
      {"u16 65535", [](double v, int16_t& s) { SendZarnUInt16(static_cast<int32_t>(v), s); }, 65535, "FF FF"},
      {"u16 -1", [](double v, int16_t& s) { SendZarnUInt16(static_cast<int32_t>(v), s); }, -1, "FF FF"},
      {"u16 256", [](double v, int16_t& s) { SendZarnUInt16(static_cast<int32_t>(v), s); }, 256, "01 00"},
      {"i16 300", [](double v, int16_t& s) { SendZarnInt16(static_cast<int16_t>(v), s); }, 300, "01 2C"},
      {"i16 -2", [](double v, int16_t& s) { SendZarnInt16(static_cast<int16_t>(v), s); }, -2, "FF FE"},
      {"u32 2^32", SendZarnUInt32, 4294967296.0, "00 00 00 00"},
      {"u32 -1", SendZarnUInt32, -1, "FF FF FF FF"},
      {"u32 remainder rounding up carries", SendZarnUInt32, 255.6, "00 00 01 00"},
      {"u32 half to even", SendZarnUInt32, 2.5, "00 00 00 02"},
      {"byte keeps the low 8 bits", [](double v, int16_t& s) { SendZarnByte(static_cast<int32_t>(v), s); }, 0x1FF, "FF"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int16_t status = -1;
    k.send(k.value, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Sent(), k.bytes);
  }
}

TEST(LineSettingsTest, ParsesTheSettingsText) {
  ZarnLineSettings s;
  ASSERT_TRUE(ParseZarnLineSettings("28800,n,8,1", s));
  EXPECT_EQ(s.baud, 28800);
  EXPECT_EQ(s.parity, 'n');
  ASSERT_TRUE(ParseZarnLineSettings("9600,E,7,2", s));
  EXPECT_EQ(s.baud, 9600);
  EXPECT_EQ(s.parity, 'e');
  EXPECT_EQ(s.dataBits, 7);
  EXPECT_EQ(s.stopBits, 2);
  for (const char* bad : {"", "28800", "28800,n,8", "28800,x,8,1", "28800,n,9,1", "28800,n,8,3", "-5,n,8,1",
                          "9600,n,8,1,1", "96OO,n,8,1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseZarnLineSettings(bad, s));
  }
}

// Bytes 17 and 19 are data on the machine link, and nothing is translated.
TEST(SerialPortTest, PassesEveryByteUnchangedBothWays) {
  LinkBench bench(LinkWire::kPty);  // for the application object
  PtyWire wire;
  ASSERT_TRUE(wire.ok());
  QtZarnSerialPort port;
  port.SetCommPort(wire.SlavePath());
  port.SetSettings("28800,n,8,1");
  ASSERT_TRUE(port.Open());
  EXPECT_EQ(wire.LineSpeed(), 28800u);
  const std::vector<uint8_t> bytes = {17, 19, 0x0D, 0x0A, 0x00, 0x7F, 0xFF, 0x03, 0x1A};
  ASSERT_TRUE(port.Write(bytes.data(), bytes.size()));
  std::vector<uint8_t> got;
  uint8_t b = 0;
  while (got.size() < bytes.size() && wire.ReadByte(b, 500)) got.push_back(b);
  EXPECT_EQ(got, bytes);

  wire.Write(bytes.data(), bytes.size());
  got.clear();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (got.size() < bytes.size() && std::chrono::steady_clock::now() < until) {
    if (port.BytesAvailable() > 0) got.push_back(static_cast<uint8_t>(port.ReadByte()));
  }
  EXPECT_EQ(got, bytes);

  // A new speed applies to the open port.
  port.SetSettings("9600,n,8,1");
  EXPECT_EQ(wire.LineSpeed(), 9600u);
  port.Close();
  EXPECT_FALSE(port.IsOpen());
}

// What was written counts as pending until the line can have sent it, also
// where the system reports an empty output queue (a pseudo-terminal), so a
// stream that waits for an empty output never runs ahead of the line.
TEST(SerialPortTest, WrittenBytesStayPendingForTheirLineTime) {
  LinkBench bench(LinkWire::kPty);
  struct Case {
    const char* settings;
    size_t bytes;
    int lineMs;  // their time on the line
  } cases[] = {{"28800,n,8,1", 1440, 500}, {"9600,n,8,2", 436, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    PtyWire wire;
    ASSERT_TRUE(wire.ok());
    QtZarnSerialPort port;
    port.SetCommPort(wire.SlavePath());
    port.SetSettings(c.settings);
    ASSERT_TRUE(port.Open());
    const std::vector<uint8_t> bytes(c.bytes, 0x55);
    ASSERT_TRUE(port.Write(bytes.data(), bytes.size()));
    const int32_t pending = port.BytesPending();
    EXPECT_LE(pending, static_cast<int32_t>(c.bytes));
    EXPECT_GE(pending, static_cast<int32_t>(c.bytes / 2)) << "half the line time has not passed yet";
    size_t read = 0;
    uint8_t b = 0;
    while (read < c.bytes && wire.ReadByte(b, 500)) ++read;
    EXPECT_EQ(read, c.bytes);
    std::this_thread::sleep_for(std::chrono::milliseconds(c.lineMs + 100));
    EXPECT_EQ(port.BytesPending(), 0);
  }
}

TEST(SerialPortTest, MissingDeviceFailsTheWrite) {
  LinkBench bench(LinkWire::kPty);
  QtZarnSerialPort port;
  port.SetCommPort("/dev/zarn-no-such-port");
  FakeHidBackend none;
  ZarnLinkDevices devices(SteadyLinkClock(), port, none);
  int16_t status = 0;
  SendZarnByte(kZarnDc1, status);
  EXPECT_EQ(status, kZarnSendFailed);
}

// A pulled cable: the open port hangs up, and the device's name leads
// nowhere as long as the wire lives, not even to a terminal opened meanwhile
// (by this or another test program at the same time): that one gets a number
// of its own, so a host that tries the old name again never talks to a
// controller that is not its own.
TEST(SerialPortTest, AnUnpluggedTerminalHangsUpAndItsNameLeadsNowhere) {
  LinkBench bench(LinkWire::kPty);
  PtyWire wire;
  ASSERT_TRUE(wire.ok());
  QtZarnSerialPort port;
  port.SetCommPort(wire.SlavePath());
  ASSERT_TRUE(port.Open());
  wire.Unplug();
  EXPECT_EQ(port.WaitForInput(1000), LineWait::kClosed);
  port.Close();
  PtyWire next;
  ASSERT_TRUE(next.ok());
  EXPECT_NE(next.SlavePath(), wire.SlavePath());
  EXPECT_FALSE(port.Open()) << "the old name opens a terminal again";
}

// The cable pulled while the host sends: the write that meets the hung-up
// line fails, and so does every later one (the port does not take bytes
// into its buffer for a line that has gone), until the port is opened anew.
TEST(SerialPortTest, WritesFailOnceTheCableIsPulled) {
  LinkBench bench(LinkWire::kPty);
  PtyWire wire;
  ASSERT_TRUE(wire.ok());
  QtZarnSerialPort port;
  port.SetCommPort(wire.SlavePath());
  port.SetSettings("28800,n,8,1");
  ASSERT_TRUE(port.Open());
  const uint8_t byte = kZarnDc1;
  ASSERT_TRUE(port.Write(&byte, 1));
  uint8_t got = 0;
  ASSERT_TRUE(wire.ReadByte(got, 1000));
  EXPECT_EQ(got, kZarnDc1);
  wire.Unplug();
  const uint8_t block[4] = {0x40, 1, 2, 3};
  EXPECT_FALSE(port.Write(block, sizeof block)) << "the first write after the pull";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(port.Write(&byte, 1)) << "write " << i + 2 << " after the pull";
  // The link over that port: its send fails at once.
  FakeHidBackend none;
  ZarnLinkDevices devices(SteadyLinkClock(), port, none);
  int16_t status = 0;
  SendZarnByte(kZarnDc1, status);
  EXPECT_EQ(status, kZarnSendFailed);
}

TEST(HidReportLengthTest, LongestReportsPlusTheIdByte) {
  // Vendor page, 8 input bytes, 2 output bytes.
  const std::vector<uint8_t> plain = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95,
                                      0x08, 0x81, 0x02, 0x95, 0x02, 0x91, 0x02, 0xC0};
  HidReportLengths l = ParseHidReportLengths(plain);
  EXPECT_EQ(l.input, 9u);
  EXPECT_EQ(l.output, 3u);
  // Push and Pop restore the sizes; bits are rounded up to whole bytes.
  const std::vector<uint8_t> pushed = {0x75, 0x08, 0x95, 0x01, 0xA4, 0x75, 0x01, 0x95, 0x03,
                                       0x81, 0x02, 0xB4, 0x81, 0x02, 0x91, 0x02};
  l = ParseHidReportLengths(pushed);
  EXPECT_EQ(l.input, 3u);  // 3 bits + 8 bits -> 2 bytes + id
  EXPECT_EQ(l.output, 2u);
  EXPECT_EQ(ParseHidReportLengths({}).input, 0u);
  EXPECT_EQ(ParseHidReportLengths({0x95}).output, 0u);  // cut short
}

class UsbTest : public ::testing::Test {
 protected:
  UsbTest() { ResetMachineState(); }
  ~UsbTest() override { ResetMachineState(); }
  bool Open() { return OpenUsbHidDevice(0x0E20, 0x0100, 1, "zu viele"); }

  RecordingUi ui;
  // Time passes only where the link waits.
  ManualClock clock;
  FakeHidBackend hid;
  PeerSerialPort serial;
  ZarnLinkDevices devices{clock, serial, hid};
};

TEST_F(UsbTest, FindsTheOneControllerAndSkipsOtherDevices) {
  FakeHidEntry other = ZarnFakeHid("/dev/hidraw0", false);
  other.info.productId = 0x0200;
  hid.SetDevices({other, ZarnFakeHid("/dev/hidraw1")});
  ASSERT_TRUE(Open());
  EXPECT_EQ(gZarnUsbHandle.size(), 2u);
  EXPECT_TRUE(ZarnLinkUsesUsb());
  EXPECT_EQ(gZarnUsbOutReport.size(), 9u);
  EXPECT_EQ(gZarnUsbInReport.size(), 9u);
}

TEST_F(UsbTest, NoControllerOrTwoOfThemAnswerFalse) {
  EXPECT_FALSE(Open());
  EXPECT_TRUE(ui.boxes.empty());
  hid.SetDevices({ZarnFakeHid("/dev/hidraw1"), ZarnFakeHid("/dev/hidraw2")});
  EXPECT_FALSE(Open());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "zu viele");
  EXPECT_EQ(ui.boxes[0].title, LoadResText(texts::kUsbProblem));
  EXPECT_FALSE(ZarnLinkUsesUsb());
}

TEST_F(UsbTest, ASecondOpeningWithinOneSecondTrustsTheFirst) {
  hid.SetDevices({ZarnFakeHid("/dev/hidraw1")});
  ASSERT_TRUE(Open());
  EXPECT_EQ(hid.enumerations, 1);
  clock.now += 1000;
  EXPECT_TRUE(Open());
  EXPECT_EQ(hid.enumerations, 1);
  clock.now += 1;
  EXPECT_TRUE(Open());
  EXPECT_EQ(hid.enumerations, 2);
  // A failure forgets the time.
  hid.SetDevices({});
  clock.now += 1001;
  EXPECT_FALSE(Open());
  hid.SetDevices({ZarnFakeHid("/dev/hidraw1")});
  EXPECT_TRUE(Open());
  EXPECT_EQ(hid.enumerations, 4);
}

TEST_F(UsbTest, OneDataByteInEachReport) {
  hid.SetDevices({ZarnFakeHid("/dev/hidraw1")});
  ASSERT_TRUE(Open());
  hid.busyWrites = 3;  // the device takes the first report only on the fourth try
  const uint8_t bytes[] = {0x11, 0x13};
  int16_t status = -1;
  WriteZarnBytes(bytes, 2, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(hid.writtenReports.size(), 2u);
  EXPECT_EQ(hid.writtenReports[0], (std::vector<uint8_t>{0, 0x11, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(hid.writtenReports[1], (std::vector<uint8_t>{0, 0x13, 0, 0, 0, 0, 0, 0, 0}));
  uint8_t b = 0;
  ASSERT_TRUE(hid.PeerEnd().ReadByte(b, 0));
  EXPECT_EQ(b, 0x11);
}

TEST_F(UsbTest, AReportThatIsNeverTakenFailsAfterOneSecond) {
  hid.SetDevices({ZarnFakeHid("/dev/hidraw1")});
  ASSERT_TRUE(Open());
  hid.busyWrites = 1 << 30;
  const int64_t start = clock.now;
  const uint8_t b = 5;
  int16_t status = 0;
  WriteZarnBytes(&b, 1, status);
  EXPECT_EQ(status, kZarnWriteFailed);
  EXPECT_GE(clock.now - start, 1000);
  EXPECT_LT(clock.now - start, 1100);
}

TEST_F(UsbTest, ReceiveQueueGrowsWithoutLosingBytes) {
  for (int i = 0; i < 70000; ++i) PushZarnUsbRing(static_cast<uint8_t>(i));
  EXPECT_EQ(CountZarnUsbRing(), 70000);
  for (int i = 0; i < 70000; ++i) ASSERT_EQ(PopZarnUsbRing(), static_cast<uint8_t>(i));
  EXPECT_EQ(CountZarnUsbRing(), 0);
  EXPECT_EQ(PopZarnUsbRing(), 0);
}

TEST_F(UsbTest, AvailableBytesDrainTheReadyReports) {
  hid.SetDevices({ZarnFakeHid("/dev/hidraw1")});
  ASSERT_TRUE(Open());
  const uint8_t reply[] = {6, 5, 32};
  hid.PeerEnd().Write(reply, 3);
  int16_t status = -1;
  EXPECT_EQ(GetZarnBytesAvailable(status), 3);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadZarnInput(status), 6);
  EXPECT_EQ(GetZarnBytesPending(status), 0);
  // Clearing drops the queue and what the device holds ready.
  hid.PeerEnd().Write(reply, 3);
  ClearZarnIoBuffers();
  EXPECT_EQ(GetZarnBytesAvailable(status), 0);
}

TEST_F(UsbTest, WithoutAControllerEverythingGoesToTheSerialPort) {
  gZarnUsbHandle = {0, 0};
  const uint8_t b = 17;
  int16_t status = -1;
  WriteZarnBytes(&b, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(serial.IsOpen());  // opened on demand
  uint8_t got = 0;
  ASSERT_TRUE(serial.PeerEnd().ReadByte(got, 0));
  EXPECT_EQ(got, 17);
}

}  // namespace
