// The live manual-control window, owned by a main window as in the program
// and connected: the idle loop holds the link when a test begins.
#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <string>
#include <vector>

#include "core/mode_state.h"
#include "live_manual_window.h"

using live_window::Pump;
using live_window::PumpUntil;

inline bool HasLine(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) return true;
  return false;
}

class ManualWindowTest : public LiveManualWindowTest {
 protected:
  void SetUp() override {
    LiveManualWindowTest::SetUp();
    if (IsSkipped()) return;
    Open();
  }
  bool OwnedByMainWindow() const override { return true; }
  // A tool-length probe move (M98) that runs until it is stopped.
  void ProbeNeverTouches() {
    PeerConfig c = bench->peer.Config();
    c.probeModel = true;
    c.sensorZ = 999999;
    c.motionMs = 20000;
    bench->peer.SetConfig(c);
    gMachineIsLathe = 0;
    gToolLengthSensorMounted = -1;
  }
  void Key(QEvent::Type type, int key, bool repeat = false, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent e(type, key, m, QString(), repeat);
    QApplication::sendEvent(window.get(), &e);
  }
};
