// The spool tests' machine, input parser and calls.
#include "spool_fixture.h"

#include <sstream>

#include "machine/link/function_state.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_spindle.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "startup/ramp_table.h"

void SetUpSpoolMachine(int32_t flags) {
  gZarnFeatureFlags = flags;
  gAxisTravelPerStep = {0.25f, 0.25f, 0.25f, 7.5f};
  gZarnAxisTravel = {30000, 20000, 8000, 4000, 100000};
  gZarnFeed = 200;
  gZarnWithZAxis = -1;
  gZarnConnected = -1;
  BuildZarnRampTable();
  BuildZarnLevelTable(3);
  gLookAheadAngle = 10;
  ResetZarnLookAhead();
}

void SpoolBench::StartSpoolPeer(const PeerConfig& config, unsigned lineRate) {
  Start(config);
  if (channelPort) channelPort->SetLineRate(lineRate);
}

namespace {

void SetFive(std::istringstream& in, std::array<int32_t, 5>& out, std::string& error, const std::string& line) {
  for (int32_t& v : out)
    if (!(in >> v)) error = line;
}

}  // namespace

SpoolCase ParseSpoolCase(const std::vector<std::string>& lines) {
  SpoolCase c;
  c.peer.flags = 0x2417;
  c.peer.motionModel = true;
  bool flagsSet = false;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string key;
    if (!(in >> key)) continue;
    if (key == "capabilities") {
      if (!(in >> std::hex >> c.peer.flags)) c.error = line;
      SetUpSpoolMachine(c.peer.flags);
      flagsSet = true;
      continue;
    }
    if (!flagsSet) SetUpSpoolMachine(c.peer.flags), flagsSet = true;
    if (key == "call") {
      std::string rest;
      std::getline(in, rest);
      c.calls.push_back(rest.substr(rest.find_first_not_of(' ')));
    } else if (key == "axis-factor") {
      for (float& f : gAxisTravelPerStep)
        if (!(in >> f)) c.error = line;
    } else if (key == "travel") {
      SetFive(in, gZarnAxisTravel, c.error, line);
    } else if (key == "steps") {
      SetFive(in, gZarnStepPos, c.error, line);
    } else if (key == "work-zero") {
      std::array<int32_t, 5> z{};
      SetFive(in, z, c.error, line);
      gWorkZeroX = z[0], gWorkZeroY = z[1], gWorkZeroZ = z[2], gWorkZeroU = z[3], gWorkZeroC = z[4];
    } else if (key == "feed") {
      if (!(in >> gZarnFeed)) c.error = line;
    } else if (key == "look-ahead") {
      if (!(in >> gLookAheadActive)) c.error = line;
    } else if (key == "with-z") {
      if (!(in >> gZarnWithZAxis)) c.error = line;
    } else if (key == "depth-regulation") {
      if (!(in >> gZarnM71Active)) c.error = line;
    } else if (key == "spool-size") {
      if (!(in >> gSpoolRamSetting)) c.error = line;
    } else if (key == "play") {
      for (int32_t& p : gAxisBacklash)
        if (!(in >> p)) c.error = line;
    } else if (key == "c-axis") {
      if (!(in >> gZarnCAxisEnabled)) c.error = line;
    } else if (key == "spindle-on") {
      if (!(in >> gZarnSpindleOn)) c.error = line;
    } else if (key == "spindle-start-rpm") {
      if (!(in >> gZarnSpindleStartRpm)) c.error = line;
    } else if (key == "start-feed") {
      if (!(in >> gMoveStartFeed)) c.error = line;
    } else if (key == "line-rate") {
      if (!(in >> c.lineRate)) c.error = line;
    } else if (key == "high-power-c-servo-pending") {
      // A high-power C axis whose servo an abort switched off.
      gZarnCAxisType = 0;
      gHighPowerCAxis.activated = -1;
      gZarnCServoPending = -1;
    } else if (key == "no-position-check") {
      c.checkPositions = false;
    } else if (key == "pty") {
      c.alsoOverPty = true;
    } else {
      c.error = line;
    }
  }
  UpdateZarnStepPositions();
  gZarnMachinePos = gZarnSpoolPos;
  c.peer.position = gZarnStepPos;
  return c;
}

std::string RunSpoolCall(const std::string& call) {
  std::istringstream in(call);
  std::string name;
  in >> name;
  std::vector<int64_t> a;
  for (int64_t v = 0; in >> v;) a.push_back(v);
  auto arg = [&](size_t i) { return i < a.size() ? a[i] : 0; };
  auto i16 = [&](size_t i) { return static_cast<int16_t>(arg(i)); };
  auto i32 = [&](size_t i) { return static_cast<int32_t>(arg(i)); };
  int16_t err = 0;
  if (name == "start") {
    StartZarnSpool(err);
  } else if (name == "finish") {
    FinishZarnSpool(err);
  } else if (name == "line") {
    SpoolZarnLinearMove(i16(0), i16(1), i16(2), i32(3), i32(4), i32(5), i32(6), err);
  } else if (name == "line-c") {
    SpoolZarnLinearMoveWithC(i16(0), i16(1), i16(2), i32(3), i32(4), i32(5), i32(6), i32(7), err);
  } else if (name == "chord") {
    SpoolZarnChordMove(i16(0), i16(1), i16(2), i32(3), i32(4), i32(5), i32(6), err);
  } else if (name == "arc") {
    SpoolZarnStepArc(i16(0), i16(1), i16(2), i32(3), i32(4), i32(5), i32(6), i32(7), err);
  } else if (name == "spindle") {
    SpoolZarnSpindle(i16(0), i16(1), i32(2), err);
  } else if (name == "analog") {
    SpoolZarnAnalogVoltage(i16(0), err);
  } else if (name == "relay") {
    SpoolZarnSpindleRelay(i16(0), err);
  } else if (name == "switch") {
    SpoolZarnSpindleSwitch(i16(0), err);
  } else if (name == "output") {
    gZarnOutputFlags = i16(0);
    SpoolZarnOutputByte(err);
  } else if (name == "bytes") {
    for (int64_t k = 0; k < arg(0) && err == 0; ++k) SpoolZarnByte(i32(1), err);
  } else if (name == "int24") {
    SpoolZarnInt24(i32(0), err);
  } else if (name == "int16") {
    SpoolZarnInt16(i32(0), err);
  } else {
    return "";
  }
  return call + " -> " + std::to_string(err);
}
