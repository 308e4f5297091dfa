// The serial ports 1 to 4: the devices behind them from the devices present
// and the settings file, their list entries, and what a port that cannot be
// opened says.
#include <gtest/gtest.h>

#include <grp.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "core/state.h"
#include "machine/link/serial_ports.h"
#include "machine/manual/open_manual.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "support/fixed_serial_devices.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"
#include "support/unprivileged.h"

namespace {

const std::string kHint =
    "Das Gerät einer Schnittstelle lässt sich im Abschnitt [SerialDevices] der Datei ";

class SerialPorts : public ::testing::Test {
 protected:
  SerialPorts() {
    savedIni = gCommonIniPath;
    savedPort = gSerialPort;
    gCommonIniPath = folders.common() + "/FENTRO_Zudida.ini";
    unsetenv("ZARN_SERIAL_DEVICE");
  }
  ~SerialPorts() override {
    gCommonIniPath = savedIni;
    gSerialPort = savedPort;
    unsetenv("ZARN_SERIAL_DEVICE");
    RefreshZarnPortDevices();
  }
  void Settings(const std::string& section) { folders.WriteFile("common/FENTRO_Zudida.ini", section); }
  std::string Hint() const { return kHint + gCommonIniPath + " festlegen, z. B. COM1=/dev/ttyACM0."; }

  TestFolders folders;
  FixedSerialDevices devices;
  ScopedPort<SerialDeviceLister> scope{SerialDeviceListerPort(), &devices};
  std::string savedIni;
  int16_t savedPort = 1;
};

// A pseudo-terminal pair that stands for a serial device.
struct Terminal {
  Terminal() { openpty(&master, &slave, name, nullptr, nullptr); }
  ~Terminal() {
    close(slave);
    close(master);
  }
  int master = -1, slave = -1;
  char name[256] = {};
};

TEST_F(SerialPorts, TheSettingsNameADevicePerPortAndTheOthersTakeTheDevicesPresent) {
  devices.devices = {{"/dev/ttyS0", "", false, false},
                     {"/dev/ttyACM0", "/dev/serial/by-id/usb-Zarn_1", true, false},
                     {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_2", true, false}};
  // Keys in any case, values trimmed; numbers outside 1 .. 4 are not ports
  // of the table.
  Settings("[Coordinates]\r\nTablePara=1\r\n[SerialDevices]\r\ncom2 = /dev/serial/by-id/usb-Zarn_1 \r\n"
           "COM4=/dev/pts/9\r\nCOM5=/dev/ttyS9\r\n");
  EXPECT_EQ(ReadNamedSerialDevices(gCommonIniPath),
            (std::array<std::string, 4>{"", "/dev/serial/by-id/usb-Zarn_1", "", "/dev/pts/9"}));
  RefreshZarnPortDevices();
  EXPECT_EQ(ZarnPortDevices(),
            (std::array<std::string, 4>{"/dev/ttyUSB0", "/dev/serial/by-id/usb-Zarn_1", "/dev/ttyS0", "/dev/pts/9"}));
  EXPECT_EQ(ZarnSerialDeviceOf(3), "/dev/ttyS0");
  EXPECT_EQ(ZarnPortListEntry("COM 2", 2), "COM 2 (/dev/serial/by-id/usb-Zarn_1)");

  // A device plugged in shows at the next refresh; without a settings file
  // every port takes what is present.
  devices.devices.push_back({"/dev/ttyACM1", "/dev/serial/by-id/usb-Arduino_0", true, false});
  folders.WriteFile("common/FENTRO_Zudida.ini", "");
  RefreshZarnPortDevices();
  EXPECT_EQ(ZarnPortDevices(), (std::array<std::string, 4>{"/dev/ttyACM1", "/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS0"}));
}

TEST_F(SerialPorts, PortsOutsideTheTableAndPortsWithoutADeviceHaveNone) {
  RefreshZarnPortDevices();
  for (int16_t port : {int16_t{0}, int16_t{5}, int16_t{-1}, int16_t{2}}) EXPECT_EQ(ZarnSerialDeviceOf(port), "") << port;
  EXPECT_EQ(ZarnPortListEntry("COM 1", 1), "COM 1 (kein Gerät)");
  EXPECT_EQ(ZarnPortProblem(5), "");
  // The environment override leads every port to its device.
  setenv("ZARN_SERIAL_DEVICE", "/dev/pts/3", 1);
  EXPECT_EQ(ZarnSerialDeviceOf(4), "/dev/pts/3");
  EXPECT_EQ(ZarnPortListEntry("COM 4", 4), "COM 4 (/dev/pts/3)");
  EXPECT_EQ(ZarnSerialDeviceOf(5), "");
}

TEST_F(SerialPorts, APortThatCannotBeOpenedSaysWhichDeviceAndWhy) {
  Terminal t;
  const std::string plain = folders.WriteFile("plain", "");
  const std::string missing = folders.root() + "/ttyUSB7";
  Settings(std::string("[SerialDevices]\r\nCOM1=") + t.name + "\r\nCOM2=" + missing + "\r\nCOM3=" + plain + "\r\n");
  RefreshZarnPortDevices();
  EXPECT_EQ(ZarnPortProblem(1), "");
  EXPECT_EQ(ZarnPortProblem(2), "COM 2: Das Gerät " + missing + " ist nicht vorhanden.\n" + Hint());
  EXPECT_EQ(ZarnPortProblem(3), "COM 3: " + plain + " ist kein serielles Gerät.\n" + Hint());
  EXPECT_EQ(ZarnPortProblem(4), "COM 4: Es ist kein serielles Gerät angeschlossen.\n" + Hint());
}

// As a user outside the device's group (on Debian "dialout"), the message
// names the group and how to join it.
TEST_F(SerialPorts, ADeviceTheUserMayNotOpenNamesItsGroup) {
  Terminal t;
  std::string group;
  if (geteuid() == 0) {
    const ::group* dialout = getgrnam("dialout");
    if (dialout == nullptr) GTEST_SKIP() << "no dialout group";
    ASSERT_EQ(chown(t.name, 0, dialout->gr_gid), 0);
    ASSERT_EQ(chmod(t.name, 0660), 0);
    group = "dialout";
  } else {
    struct stat st{};
    ASSERT_EQ(stat(t.name, &st), 0);
    group = getgrgid(st.st_gid)->gr_name;
    ASSERT_EQ(chmod(t.name, 0), 0);
  }
  devices.devices = {{t.name, "", false, false}};
  RefreshZarnPortDevices();
  const std::string name = t.name;
  RunUnprivileged({}, [&] {
    EXPECT_EQ(ZarnPortProblem(1), "COM 1: Keine Berechtigung für das Gerät " + name + "; es gehört der Gruppe „" +
                                      group + "“.\nNehmen Sie Ihren Benutzer in die Gruppe „" + group +
                                      "“ auf (sudo usermod -aG " + group + " $USER) und melden Sie sich neu an.");
  });
}

// Without a connection, manual control says why the port did not open in
// place of "not ready or not connected", which stays for a port that opened.
TEST_F(SerialPorts, ManualControlTellsWhyThePortDidNotOpen) {
  Terminal t;
  ManualControlView view;
  InstallZarnManualView(&view);
  RecordingUi& ui = DefaultTestPorts().ui;
  gSerialPort = 2;
  RefreshZarnPortDevices();
  EXPECT_FALSE(CheckConnectionForManualControl(0));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "COM 2: Es ist kein serielles Gerät angeschlossen.\n" + Hint());
  EXPECT_EQ(ui.boxes[0].title, "ZARN");

  devices.devices = {{t.name, "", true, false}};
  gSerialPort = 1;
  RefreshZarnPortDevices();
  EXPECT_FALSE(CheckConnectionForManualControl(0));
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].prompt.rfind("Maschine nicht bereit oder nicht angeschlossen!", 0), 0u) << ui.boxes[1].prompt;
  InstallZarnManualView(nullptr);
}

}  // namespace
