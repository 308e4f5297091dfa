// Every port of every area with a neutral recorder in it: the test main
// installs a fresh set before each test, so no test runs with a port missing
// (a use of a missing port aborts the test program) and no test sees what the
// one before left in a recorder. A test that wants its own puts it in for a
// scope with ScopedPort.
#pragma once
#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "cam/ports.h"
#include "core/ports.h"
#include "core/services/held_inputs.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/ports.h"
#include "files/ports.h"
#include "files/dxf/import_host.h"
#include "machine/link/serial_ports.h"
#include "machine/manual/manual_host.h"
#include "machine/params/zarn_para.h"
#include "machine/run/run_host.h"
#include "shapes/ports.h"
#include "sim/ports.h"
#include "startup/ports.h"
#include "text/ports.h"
#include "support/recording_ui.h"

// The screen-saver holds as the program takes and gives them back ("Inhibit
// 0", "Release 0" by hold number), from any thread.
class RecordingScreenSaver final : public ScreenSaverControl {
 public:
  void Inhibit(ScreenSaverHold hold, const std::string& reason) override;
  void Release(ScreenSaverHold hold) override;
  bool Held(ScreenSaverHold hold) const;
  std::vector<std::string> Calls() const;
  std::string LastReason() const;

 private:
  mutable std::mutex lock_;
  std::vector<std::string> calls_;
  std::vector<bool> held_ = std::vector<bool>(kScreenSaverHoldCount, false);
  std::string reason_;
};

// The keyboard and the mouse as a test sets them: kUnknown for every key
// until a test says otherwise (the events then decide, as offscreen), from
// any thread.
class SettableInputDevices final : public InputDevices {
 public:
  DeviceHold Hold(int vk) override {
    return vk >= 0 && vk < static_cast<int>(holds_.size()) ? holds_[static_cast<size_t>(vk)].load() : DeviceHold::kUnknown;
  }
  // Counts the question by the mark that asks (a PressHeldState).
  DeviceHold HoldFor(uint8_t mark, int vk) override {
    if (mark < asks_.size()) ++asks_[mark];
    return Hold(vk);
  }
  void Set(int vk, DeviceHold hold) {
    if (vk >= 0 && vk < static_cast<int>(holds_.size())) holds_[static_cast<size_t>(vk)] = hold;
  }
  // How often the state asked since the last ForgetAsks.
  uint32_t AsksOf(PressHeldState state) const { return asks_[static_cast<size_t>(state)].load(); }
  void ForgetAsks() {
    for (auto& a : asks_) a = 0;
  }

 private:
  std::array<std::atomic<DeviceHold>, 256> holds_{};
  std::array<std::atomic<uint32_t>, kPressHeldStates.size()> asks_{};
};

struct TestPorts {
  // core
  RecordingUi ui{false};
  ViewHooks view;
  PolygonCurveBuilder curves;
  DesktopHelpViewer help;
  RegistryStore registry = MakeDefaultRegistry();
  ControllerLinkHooks link;
  EventPump events;
  UnlaidRichTextLines richTextLines;
  RecordingScreenSaver screenSaver;
  SettableInputDevices inputs;
  // startup
  MainWindowLoadHooks load;
  SettingsHooks settings;
  MachineParamDialogs paramDialogs;
  // files
  DrawingFileHooks fileHooks;
  FileCommandHooks fileCommands;
  ForeignImportHost foreignImport;
  // cam
  GeometryViewHooks geometryView;
  ZoneRoutines zones;
  LinkHost linkHost;
  LinkMachining linkMachining;
  LinkTextLayout linkTextLayout;
  NoTextOutlines textOutlines;
  NoFontOutlines fontOutlines;
  MachiningDbWindows dbWindows;
  // drawing
  NullDrawFrame frame;
  NullViewControls controls;
  DeferredPainters deferred;
  PictureCanvas pictures;
  DrawingClipboard clipboard;
  ViewDialogs viewDialogs;
  DrawingAreaHost drawingAreaHost;
  ZoneDeletions zoneDeletions;
  MainNeighbours neighbours;
  CommandHost commandHost;
  ElementDialogs elementDialogs;
  GeometryOperations geometryOperations;
  ShapeGenerators shapeGenerators;
  CadDialogs cadDialogs;
  EntityInformation entityInformation;
  PlotPrinting plotPrinting;
  ZoneOperations zoneOperations;
  ManualControlStart manualControlStart;
  // machine
  ZarnParaHost zarnParaHost;
  SerialDeviceLister serialDevices;  // none present
  ManualControlHost manualHost;
  LinkerHooks linker;
  ZarnRunHost runHost;
  // shapes
  ShapesHost shapesHost;
  // sim
  NeutralSimHost simHost;
  // text
  TextWindowHost textWindows;

  void InstallAll();
};

// The set in force for the running test.
TestPorts& DefaultTestPorts();
// Replaces the set in force with a fresh one and installs it.
void InstallFreshTestPorts();

// Puts an implementation into a port for the scope and the one before back.
template <class T>
class ScopedPort {
 public:
  ScopedPort(Port<T>& port, T* implementation) : port_(port), previous_(port.Installed()) {
    port_.Install(implementation);
  }
  ~ScopedPort() { port_.Install(previous_); }
  ScopedPort(const ScopedPort&) = delete;
  ScopedPort& operator=(const ScopedPort&) = delete;

 private:
  Port<T>& port_;
  T* previous_;
};
