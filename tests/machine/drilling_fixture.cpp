/*
 * Builds the bench the drilling tests run on. The constructor connects the mode to a recording
 * view and a settable joystick, StartVariant then brings peer and host to one controller
 * generation, and the destructor disconnects both and resets the state. The mode keeps its state
 * in globals, so StartVariant has to run before a test changes any of the values it sets.
 */
#include "drilling_fixture.h"

#include "machine/manual/manual_state.h"
#include "machine/state.h"
#include "support/verb_table.h"

int32_t DrillVariantFlags(const std::string& name) {
  static constexpr VerbValue<int32_t> kVariants[] = {
      {"A", kDrillA}, {"B", kDrillB}, {"C", kDrillC}, {"newest", kDrillNewest},
      {"none", 0x10000},  // no capability the mode reads
  };
  static_assert(VerbsUnique(kVariants));
  const auto* variant = FindVerb(kVariants, name);
  // An unknown name gives 0, which the golden tests refuse; "none" passes because its word is
  // nonzero.
  return variant != nullptr ? variant->value : 0;
}

std::vector<DrillGeneration> DrillGenerations() {
  static constexpr DrillGeneration kRows[] = {
      {BohrVariant::kNewest, "newest", kDrillNewest, kDrillNewest},
      {BohrVariant::kA, "A", kDrillA, 0x0E17},
      {BohrVariant::kB, "B", kDrillB, kDrillB},
      {BohrVariant::kC, "C", kDrillC, kDrillC},
  };
  std::vector<DrillGeneration> rows;
  for (BohrVariant v : kBohrVariants) {
    const DrillGeneration* found = nullptr;
    for (const DrillGeneration& r : kRows)
      if (r.variant == v) found = &r;
    rows.push_back(found ? *found : DrillGeneration{v, "unlisted", 0, 0});
  }
  return rows;
}

std::string DrillGenerationName(const ::testing::TestParamInfo<DrillGeneration>& info) {
  // Test names must be unique, so rows without flags get their index: "unlisted" at index 4
  // becomes "unlisted4".
  return std::string(info.param.name) + (info.param.flags == 0 ? std::to_string(info.index) : "");
}

DrillBench::DrillBench() : MoveBench(LinkWire::kPty) {
  InstallDrillingView(&drillView);
  InstallJoystickSource(&stick);
  InstallZarnAlertView(&alert);
  InstallZarnErrorReporter(&reporter);
}

DrillBench::~DrillBench() {
  // The view and the joystick are members of this bench, so the global pointers must go before
  // they do.
  InstallDrillingView(nullptr);
  InstallJoystickSource(nullptr);
  ResetDrillingModeState();
  ResetManualControlState();
}

void DrillBench::StartVariant(int32_t f, const std::array<int32_t, 5>& position) {
  StartAs(f, position);
  if (f == kDrillC) {
    // Version 1.04 is the oldest controller with the fourth axis: a
    // handshake of the mode finds the same capabilities.
    PeerConfig c = peer.Config();
    c.versionA = 1;
    c.versionB = 4;
    peer.SetConfig(c);
  }
  // A handshake of the mode (the window's job opens the port first) finds
  // the generation the peer plays by its version.
  if (f == kDrillNewest || f == kDrillB) {
    PeerConfig c = peer.Config();
    c.versionA = f == kDrillB ? 1 : 5;
    c.versionB = f == kDrillB ? 8 : 17;
    peer.SetConfig(c);
  }
  // Some tests start the same bench once per case, so what the last case left is cleared first.
  ResetDrillingModeState();
  InitDrillingModeState();
  // Over this range the stick's rest reading 32767 falls in the centre zone 5, 29785 to 35750.
  BohrenBuildJoyZones(0, 65535);
  gJogSpeedTable = {0, 2, 4, 16, 64, 125};
  gZarnFeed = 200;
  gBohrLinkWasUp = -1;
}
