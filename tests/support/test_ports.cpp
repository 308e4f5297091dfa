// The neutral set of ports of the tests.
#include "support/test_ports.h"

#include <memory>

namespace {

// Owns the recorders that the ports point at; null until the first install.
std::unique_ptr<TestPorts> gPorts;

}  // namespace

// The hold's number indexes held_ unchecked, so it must lie below kScreenSaverHoldCount. A hold is
// a flag, not a count: two Inhibits of hold 0 followed by one Release leave it not held, while
// Calls lists all three.
void RecordingScreenSaver::Inhibit(ScreenSaverHold hold, const std::string& reason) {
  const std::lock_guard<std::mutex> guard(lock_);
  calls_.push_back("Inhibit " + std::to_string(static_cast<int>(hold)));
  held_[static_cast<size_t>(hold)] = true;
  reason_ = reason;
}

// Recorded even when the hold was not taken. The reason stays, so LastReason still gives that of
// the latest Inhibit.
void RecordingScreenSaver::Release(ScreenSaverHold hold) {
  const std::lock_guard<std::mutex> guard(lock_);
  calls_.push_back("Release " + std::to_string(static_cast<int>(hold)));
  held_[static_cast<size_t>(hold)] = false;
}

bool RecordingScreenSaver::Held(ScreenSaverHold hold) const {
  const std::lock_guard<std::mutex> guard(lock_);
  return held_[static_cast<size_t>(hold)];
}

// Returns a copy made under the lock, so a test can walk it while other threads add calls.
std::vector<std::string> RecordingScreenSaver::Calls() const {
  const std::lock_guard<std::mutex> guard(lock_);
  return calls_;
}

std::string RecordingScreenSaver::LastReason() const {
  const std::lock_guard<std::mutex> guard(lock_);
  return reason_;
}

// The ports get the addresses of this object's own members, so it must neither move nor die while
// they are installed. A port added to TestPorts needs its line here as well.
void TestPorts::InstallAll() {
  UiPort().Install(&ui);
  TextWindowHostPort().Install(&textWindows);
  ViewHooksPort().Install(&view);
  CurveBuilderPort().Install(&curves);
  HelpViewerPort().Install(&help);
  RegistryPort().Install(&registry);
  ControllerLinkPort().Install(&link);
  EventPumpPort().Install(&events);
  RichTextLinesPort().Install(&richTextLines);
  ScreenSaverPort().Install(&screenSaver);
  InputDevicesPort().Install(&inputs);
  MainWindowLoadPort().Install(&load);
  SettingsHooksPort().Install(&settings);
  MachineParamDialogsPort().Install(&paramDialogs);
  FileHooksPort().Install(&fileHooks);
  FileCommandPort().Install(&fileCommands);
  ForeignImportPort().Install(&foreignImport);
  DrawFramePort().Install(&frame);
  ViewControlsPort().Install(&controls);
  DeferredPaintersPort().Install(&deferred);
  PictureCanvasPort().Install(&pictures);
  DrawingClipboardPort().Install(&clipboard);
  ViewDialogsPort().Install(&viewDialogs);
  DrawingAreaHostPort().Install(&drawingAreaHost);
  ZoneDeletionsPort().Install(&zoneDeletions);
  MainNeighboursPort().Install(&neighbours);
  CommandHostPort().Install(&commandHost);
  ElementDialogsPort().Install(&elementDialogs);
  GeometryOperationsPort().Install(&geometryOperations);
  ShapeGeneratorsPort().Install(&shapeGenerators);
  CadDialogsPort().Install(&cadDialogs);
  EntityInformationPort().Install(&entityInformation);
  PlotPrintingPort().Install(&plotPrinting);
  ZoneOperationsPort().Install(&zoneOperations);
  ManualControlStartPort().Install(&manualControlStart);
  GeometryViewPort().Install(&geometryView);
  ZoneRoutinesPort().Install(&zones);
  MachiningDbWindowsPort().Install(&dbWindows);
  ZarnParaHostPort().Install(&zarnParaHost);
  SerialDeviceListerPort().Install(&serialDevices);
  ManualControlHostPort().Install(&manualHost);
  LinkerHooksPort().Install(&linker);
  ZarnRunHostPort().Install(&runHost);
  LinkHostPort().Install(&linkHost);
  LinkMachiningPort().Install(&linkMachining);
  LinkTextLayoutPort().Install(&linkTextLayout);
  TextOutlinesPort().Install(&textOutlines);
  FontOutlinesPort().Install(&fontOutlines);
  ShapesHostPort().Install(&shapesHost);
  SimHostPort().Install(&simHost);
}

// The reference holds until the next InstallFreshTestPorts, which destroys the set it refers to.
TestPorts& DefaultTestPorts() {
  if (!gPorts) InstallFreshTestPorts();
  return *gPorts;
}

void InstallFreshTestPorts() {
  auto fresh = std::make_unique<TestPorts>();
  fresh->InstallAll();
  // The old set dies here, after InstallAll has pointed the ports at the new one. Moving the
  // unique_ptr leaves the object at its address, so the installed pointers stay good. A ScopedPort
  // must not outlive this call if it keeps a pointer into the old set.
  gPorts = std::move(fresh);
}
