// What the drilling-mode tests share: the move bench (peer on a
// pseudo-terminal, axis factors 0.5) set up as one of the three controller
// variants, a recording drilling view and a joystick whose readings the
// test sets.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "machine/drilling/drilling_joystick.h"
#include "machine/drilling/drilling_moves.h"
#include "machine/drilling/drilling_state.h"
#include "move_fixture.h"

// Capability words of the three variants: A steps and ramp table, B linear,
// C the oldest (with the fourth axis).
constexpr int32_t kDrillA = 0x0117;
constexpr int32_t kDrillB = 0x0020;
constexpr int32_t kDrillC = 0x0003;
// The newest generation (5.17).
constexpr int32_t kDrillNewest = 0x3E83;
// A controller generation the tests play, for each variant of the mode's
// own list (kBohrVariants): the capability word the tests give the host and
// the peer, and the one a handshake of the mode finds from the peer's
// version code (variant A then is version 2.10).
struct DrillGeneration {
  BohrVariant variant;
  const char* name;
  int32_t flags;
  int32_t connecting;
};
// One row per variant of the mode's list, in its order; a variant without a
// row of the tests comes out with no flags, which fails its tests.
std::vector<DrillGeneration> DrillGenerations();
// The test name of a row.
std::string DrillGenerationName(const ::testing::TestParamInfo<DrillGeneration>& info);
int32_t DrillVariantFlags(const std::string& name);

class RecordingDrillingView final : public DrillingView {
 public:
  bool IsVisible() override { return true; }
  void ShowPosition(int axis, const std::string& text) override { shown[axis] = text; }
  void ShowMessageBox(const std::string& title, const std::string& text) override {
    boxes.push_back(title + ": " + text);
  }
  std::string DepthText() override { return depth; }
  void SetDepthText(const std::string& text) override { depth = text; }
  void ReportError(int16_t code) override { reported.push_back(code); }
  std::string shown[3];
  std::string depth = "0.00";
  std::vector<std::string> boxes;
  std::vector<int16_t> reported;
};

class FakeJoystick final : public JoystickSource {
 public:
  bool Read(JoystickReading& r) override {
    if (fail) return false;
    r = reading;
    return true;
  }
  JoystickReading reading{32767, 0};
  bool fail = false;
};

// A drilling bench: the move bench started as a variant with the drilling
// view and the joystick installed.
class DrillBench : public MoveBench {
 public:
  DrillBench();
  ~DrillBench();
  void StartVariant(int32_t flags, const std::array<int32_t, 5>& position = {10000, 10000, 2000, 0, 0});
  RecordingDrillingView drillView;
  FakeJoystick stick;
};
