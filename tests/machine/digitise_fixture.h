// What the digitising tests share: recorders of the digitising host and of
// the teach-in, a move output that fails one XY move, and a bench whose
// controller peer carries a virtual workpiece (a height field over the work
// coordinates, or a solid).
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "machine/digitise/digitise_host.h"
#include "machine/digitise/digitise_state.h"
#include "machine/manual/manual_host.h"
#include "machine/probe/probe_moves.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "move_fixture.h"
#include "support/test_folders.h"
#include "startup/state.h"
#include "support/test_ports.h"

class RecordingDigitiseHost final : public DigitiseHost {
 public:
  int16_t AskContinueSaveCancel(int16_t kind, int32_t count) override {
    asked.push_back({kind, count});
    return answer;
  }
  void SetActiveCadFunction(int32_t id) override { functions.push_back(id); }
  std::vector<std::pair<int16_t, int32_t>> asked;
  std::vector<int32_t> functions;
  int16_t answer = 0;
};

class TeachHost final : public ManualControlHost {
 public:
  int16_t MainWindowMode() override { return mode; }
  void TeachDrawingPoint(int32_t x, int32_t y) override { taught.push_back({x, y}); }
  int16_t mode = 1;
  std::vector<std::pair<int32_t, int32_t>> taught;
};

// Forwards to the real move output; the XY move with index failAt fails.
class FailingMoves final : public ZarnMoveOutput {
 public:
  void StreamZarnMove(int16_t mask, int16_t rel, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
                      int16_t& status) override {
    // Counts the XY moves only (one per point of the surface kinds).
    if (mask == 3 && count++ == failAt) {
      status = 35;
      return;
    }
    real.StreamZarnMove(mask, rel, feed, x, y, z, u, status);
  }
  CycleMoveOutput real;
  int count = 0;
  int failAt = -1;
};

class DigitiseRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDigitiseState();
    DigitiseHostPort().Install(&host);
    ManualControlHostPort().Install(&teach);
    gMachineIsLathe = 0;
  }
  void TearDown() override {
    DigitiseHostPort().Install(nullptr);
    ManualControlHostPort().Install(&DefaultTestPorts().manualHost);
    gDigitisingMode = 0;
    gZarnAbortRequested = 0;
  }
  // The machine at work (0, 0), 30 mm above the work zero; heights in
  // machine units above the zero.
  void Start(int32_t flags, std::function<int32_t(int32_t, int32_t)> height) {
    bench.StartAs(flags, {10000, 10000, 2000, 0, 0});
    gWorkZeroX = 10000, gWorkZeroY = 10000, gWorkZeroZ = 5000;
    gZarnAxisTravel[3] = 10000;
    PeerConfig c = bench.peer.Config();
    c.probeModel = true;
    for (int i = 0; i < 3; ++i)
      c.probeTravel[static_cast<size_t>(i)] =
          static_cast<int32_t>(gZarnAxisTravel[static_cast<size_t>(i)] / gAxisTravelPerStep[static_cast<size_t>(i)]);
    if (height) {
      const int32_t zx = gWorkZeroX, zy = gWorkZeroY, zz = gWorkZeroZ;
      c.surfaceAt = [height, zx, zy, zz](int32_t x, int32_t y, int32_t) { return 2 * (zz - height(x / 2 - zx, y / 2 - zy)); };
    }
    bench.peer.SetConfig(c);
    bench.peer.ClearLogs();
  }
  void Solid(std::function<bool(int32_t, int32_t)> inside) {
    PeerConfig c = bench.peer.Config();
    c.solidAt = [inside](int32_t x, int32_t y) { return inside(x / 2, y / 2); };
    bench.peer.SetConfig(c);
  }
  MoveBench bench{LinkWire::kChannel};
  RecordingDigitiseHost host;
  TeachHost teach;
};

