// The serial devices: which device each port number gets, the stable names,
// the controller simulator's link and the check before opening.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/serial_devices.h"
#include "support/test_folders.h"

namespace fs = std::filesystem;

namespace {

SerialDeviceInfo Usb(const std::string& path, const std::string& stable = "") { return {path, stable, true, false}; }
SerialDeviceInfo Board(const std::string& path) { return {path, "", false, false}; }
SerialDeviceInfo Sim(const std::string& path) { return {path, "", false, true}; }

using Ports = std::array<std::string, 4>;

struct MappingCase {
  const char* name;
  std::vector<SerialDeviceInfo> present;
  Ports named;
  Ports expected;
};

class SerialPortMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(SerialPortMapping, GivesEachNumberItsDevice) {
  const MappingCase& c = GetParam();
  EXPECT_EQ(MapSerialPorts(c.present, c.named), c.expected);
}

const std::string kById = "/dev/serial/by-id/";

INSTANTIATE_TEST_SUITE_P(
    Table, SerialPortMapping,
    ::testing::Values(
        MappingCase{"nothing", {}, {}, {}},
        // The board's ports in numeric order, not in the order listed or by text.
        MappingCase{"board_ports", {Board("/dev/ttyS10"), Board("/dev/ttyS2"), Board("/dev/ttyS0")}, {},
                    {"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS10", ""}},
        // USB adapters first, ordered by their by-id names whatever their nodes.
        MappingCase{"usb_by_stable_name",
                    {Board("/dev/ttyS0"), Usb("/dev/ttyUSB0", kById + "usb-FTDI_B"),
                     Usb("/dev/ttyACM0", kById + "usb-Arduino_A")},
                    {},
                    {"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyS0", ""}},
        // An adapter without a by-id name after those with one.
        MappingCase{"usb_without_stable_name",
                    {Usb("/dev/ttyUSB0"), Usb("/dev/ttyUSB1", kById + "usb-Z")},
                    {},
                    {"/dev/ttyUSB1", "/dev/ttyUSB0", "", ""}},
        // A running simulator after the adapters, before the board's ports.
        MappingCase{"simulator",
                    {Board("/dev/ttyS0"), Sim("/run/user/1000/talvo75-controller-sim"), Usb("/dev/ttyACM0")},
                    {},
                    {"/dev/ttyACM0", "/run/user/1000/talvo75-controller-sim", "/dev/ttyS0", ""}},
        // A named port keeps its device, present or not; the device it names
        // (by node or by stable name) takes no second number.
        MappingCase{"named_ports",
                    {Usb("/dev/ttyACM0", kById + "usb-A"), Usb("/dev/ttyUSB0", kById + "usb-B"),
                     Board("/dev/ttyS0")},
                    {"", kById + "usb-B", "/dev/pts/7", ""},
                    {"/dev/ttyACM0", kById + "usb-B", "/dev/pts/7", "/dev/ttyS0"}},
        MappingCase{"more_devices_than_numbers",
                    {Board("/dev/ttyS0"), Board("/dev/ttyS1"), Board("/dev/ttyS2"), Board("/dev/ttyS3"),
                     Board("/dev/ttyS4")},
                    {},
                    {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"}},
        // One device listed twice takes one number.
        MappingCase{"listed_twice", {Usb("/dev/ttyACM0"), Board("/dev/ttyACM0")}, {}, {"/dev/ttyACM0", "", "", ""}}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

TEST(SerialDevices, StableNamesAreTheLinksOfTheByIdFolderWithTheirDevices) {
  TestFolders folders;
  const std::string byId = folders.root() + "/by-id";
  fs::create_directories(byId);
  const std::string a = folders.WriteFile("dev/ttyACM0", ""), b = folders.WriteFile("dev/ttyUSB0", "");
  fs::create_symlink(a, byId + "/usb-B");
  fs::create_symlink(b, byId + "/usb-A");
  fs::create_symlink(folders.root() + "/dev/gone", byId + "/usb-C");  // unplugged
  const auto names = StableSerialNames(byId);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], std::make_pair(byId + "/usb-A", fs::canonical(b).string()));
  EXPECT_EQ(names[1], std::make_pair(byId + "/usb-B", fs::canonical(a).string()));
  EXPECT_TRUE(StableSerialNames(folders.root() + "/none").empty());
}

// The simulator's link counts only while a simulator holds its lock and the
// link leads to a terminal.
TEST(SerialDevices, TheSimulatorsLinkCountsWhileItsLockIsHeld) {
  TestFolders folders;
  int master = -1, slave = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  const std::string link = folders.root() + "/talvo75-controller-sim";
  fs::create_symlink(name, link);
  EXPECT_EQ(RunningControllerSimulator(link), "");  // no lock file
  const int lock = open((link + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(lock, 0);
  EXPECT_EQ(RunningControllerSimulator(link), "");  // nobody holds it
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(RunningControllerSimulator(link), link);
  // A link to something that is no terminal is no simulator.
  fs::remove(link);
  fs::create_symlink(folders.WriteFile("plain", ""), link);
  EXPECT_EQ(RunningControllerSimulator(link), "");
  close(lock);
  close(slave);
  close(master);
}

TEST(SerialDevices, TheSimulatorsLinkLivesInTheRuntimeFolder) {
  TestFolders folders;
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string keep = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", folders.root().c_str(), 1);
  EXPECT_EQ(ControllerSimulatorLinkPath(), folders.root() + "/talvo75-controller-sim");
  // Without one, the temporary folder with the user's number.
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(ControllerSimulatorLinkPath(), folders.temp() + "/talvo75-controller-sim-" + std::to_string(getuid()));
  if (saved) setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
}

TEST(SerialDevices, TheCheckSaysWhetherADeviceCanBeOpened) {
  TestFolders folders;
  int master = -1, slave = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  EXPECT_EQ(CheckSerialDevice(name).state, SerialDeviceState::kReady);
  EXPECT_EQ(CheckSerialDevice("").state, SerialDeviceState::kMissing);
  EXPECT_EQ(CheckSerialDevice(folders.root() + "/ttyUSB9").state, SerialDeviceState::kMissing);
  EXPECT_EQ(CheckSerialDevice(folders.WriteFile("plain", "")).state, SerialDeviceState::kNotADevice);
  EXPECT_EQ(CheckSerialDevice(folders.root()).state, SerialDeviceState::kNotADevice);
  close(slave);
  close(master);
}

}  // namespace
