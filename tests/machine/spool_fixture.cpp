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
#include "support/verb_table.h"

// Travel is in hundredths of a millimetre, so 30000 is 300 mm, and at 0.25 per step the X axis
// spans 120000 steps. No step position is assigned here; the callers set gZarnStepPos afterwards
// and then derive the other positions from it.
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
  // A bench without an in-process port has no rate to set, so lineRate is ignored there.
  if (channelPort) channelPort->SetLineRate(lineRate);
}

namespace {

// The target global is a template argument, not a capture, so each instance is a plain function
// that fits the handler pointer of a row. The case goes unused because the value lands in the
// machine state.
template <auto& Target>
bool Read(SpoolCase&, std::istringstream& in) {
  return ReadInto(in, Target);
}

// The setting lines of a case, one row each; false from a handler when its
// values do not parse.
using SpoolSetting = VerbRow<bool (*)(SpoolCase&, std::istringstream&)>;
// Handlers write either to the case or straight to the machine globals, so parsing a case already
// changes the machine. The calls are only collected here and run later through RunSpoolCall.
constexpr SpoolSetting kSpoolSettings[] = {
    {"call",
     [](SpoolCase& c, std::istringstream& in) {
       std::string rest;
       std::getline(in, rest);
       c.calls.push_back(rest.substr(rest.find_first_not_of(' ')));
       return true;
     }},
    {"axis-factor", [](SpoolCase&, std::istringstream& in) { return ReadAll(in, gAxisTravelPerStep); }},
    {"travel", [](SpoolCase&, std::istringstream& in) { return ReadAll(in, gZarnAxisTravel); }},
    {"steps", [](SpoolCase&, std::istringstream& in) { return ReadAll(in, gZarnStepPos); }},
    {"work-zero",
     [](SpoolCase&, std::istringstream& in) {
       // The work zeros are five separate globals, so the values pass through an array in the
       // order X, Y, Z, U, C.
       std::array<int32_t, 5> z{};
       const bool ok = ReadAll(in, z);
       gWorkZeroX = z[0], gWorkZeroY = z[1], gWorkZeroZ = z[2], gWorkZeroU = z[3], gWorkZeroC = z[4];
       return ok;
     }},
    {"feed", Read<gZarnFeed>},
    {"look-ahead", Read<gLookAheadActive>},
    {"with-z", Read<gZarnWithZAxis>},
    {"depth-regulation", Read<gZarnM71Active>},
    {"spool-size", Read<gSpoolRamSetting>},
    {"play", [](SpoolCase&, std::istringstream& in) { return ReadAll(in, gAxisBacklash); }},
    {"c-axis", Read<gZarnCAxisEnabled>},
    {"spindle-on", Read<gZarnSpindleOn>},
    {"spindle-start-rpm", Read<gZarnSpindleStartRpm>},
    {"start-feed", Read<gMoveStartFeed>},
    {"line-rate", [](SpoolCase& c, std::istringstream& in) { return static_cast<bool>(in >> c.lineRate); }},
    // A high-power C axis whose servo an abort switched off.
    {"high-power-c-servo-pending",
     [](SpoolCase&, std::istringstream&) {
       gZarnCAxisType = 0;
       gHighPowerCAxis.activated = -1;
       gZarnCServoPending = -1;
       return true;
     }},
    {"no-position-check",
     [](SpoolCase& c, std::istringstream&) {
       c.checkPositions = false;
       return true;
     }},
    {"pty",
     [](SpoolCase& c, std::istringstream&) {
       c.alsoOverPty = true;
       return true;
     }},
};
// A word listed twice stops the build, so each setting has exactly one handler.
static_assert(VerbsUnique(kSpoolSettings));


// The spool routines a case may call, one row each.
using SpoolCall = VerbRow<void (*)(const CallArgs&, int16_t& err)>;
// Arguments are taken by their place after the name, and each routine reports through err. "line"
// takes seven values, while "line-c" and "arc" take eight.
constexpr SpoolCall kSpoolCalls[] = {
    {"start", [](const CallArgs&, int16_t& err) { StartZarnSpool(err); }},
    {"finish", [](const CallArgs&, int16_t& err) { FinishZarnSpool(err); }},
    {"line",
     [](const CallArgs& a, int16_t& err) {
       SpoolZarnLinearMove(a.i16(0), a.i16(1), a.i16(2), a.i32(3), a.i32(4), a.i32(5), a.i32(6), err);
     }},
    {"line-c",
     [](const CallArgs& a, int16_t& err) {
       SpoolZarnLinearMoveWithC(a.i16(0), a.i16(1), a.i16(2), a.i32(3), a.i32(4), a.i32(5), a.i32(6), a.i32(7), err);
     }},
    {"chord",
     [](const CallArgs& a, int16_t& err) {
       SpoolZarnChordMove(a.i16(0), a.i16(1), a.i16(2), a.i32(3), a.i32(4), a.i32(5), a.i32(6), err);
     }},
    {"arc",
     [](const CallArgs& a, int16_t& err) {
       SpoolZarnStepArc(a.i16(0), a.i16(1), a.i16(2), a.i32(3), a.i32(4), a.i32(5), a.i32(6), a.i32(7), err);
     }},
    {"spindle", [](const CallArgs& a, int16_t& err) { SpoolZarnSpindle(a.i16(0), a.i16(1), a.i32(2), err); }},
    {"analog", [](const CallArgs& a, int16_t& err) { SpoolZarnAnalogVoltage(a.i16(0), err); }},
    {"relay", [](const CallArgs& a, int16_t& err) { SpoolZarnSpindleRelay(a.i16(0), err); }},
    {"switch", [](const CallArgs& a, int16_t& err) { SpoolZarnSpindleSwitch(a.i16(0), err); }},
    {"output",
     [](const CallArgs& a, int16_t& err) {
       // The routine has no value parameter; it is given the flags through this global, which must
       // therefore be set first.
       gZarnOutputFlags = a.i16(0);
       SpoolZarnOutputByte(err);
     }},
    {"bytes",
     [](const CallArgs& a, int16_t& err) {
       // "bytes 3 65" spools the value 65 three times. The loop stops at the first error, so the
       // reported code is that of the byte that failed; a count of 0 reports 0.
       for (int64_t k = 0; k < a.arg(0) && err == 0; ++k) SpoolZarnByte(a.i32(1), err);
     }},
    {"int24", [](const CallArgs& a, int16_t& err) { SpoolZarnInt24(a.i32(0), err); }},
    {"int16", [](const CallArgs& a, int16_t& err) { SpoolZarnInt16(a.i32(0), err); }},
};
static_assert(VerbsUnique(kSpoolCalls));

}  // namespace

SpoolCase ParseSpoolCase(const std::vector<std::string>& lines) {
  SpoolCase c;
  // These flags hold for a case without a capabilities line.
  c.peer.flags = 0x2417;
  c.peer.motionModel = true;
  bool flagsSet = false;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string key;
    // A blank line yields no key and is skipped.
    if (!(in >> key)) continue;
    // The capabilities come first: the machine is set up by them.
    if (key == "capabilities") {
      // The flags are read as hexadecimal, so "capabilities 3E83" gives 0x3E83.
      if (!(in >> std::hex >> c.peer.flags)) c.error = line;
      // The set-up assigns its defaults again: a "feed 500" line placed before this one would be
      // back at 200.
      SetUpSpoolMachine(c.peer.flags);
      flagsSet = true;
      continue;
    }
    // The first other line sets the machine up with the default flags, once only, so that later
    // lines do not undo earlier settings.
    if (!flagsSet) SetUpSpoolMachine(c.peer.flags), flagsSet = true;
    const SpoolSetting* setting = FindVerb(kSpoolSettings, key);
    // The null test comes first, so an unknown word never reaches a handler. Either failure
    // records the line, and parsing goes on with the next one.
    if (setting == nullptr || !setting->handler(c, in)) c.error = line;
  }
  // The positions are derived after the last line because "steps" and "axis-factor" may come in
  // either order.
  UpdateZarnStepPositions();
  gZarnMachinePos = gZarnSpoolPos;
  c.peer.position = gZarnStepPos;
  return c;
}

std::string RunSpoolCall(const std::string& call) {
  std::istringstream in(call);
  std::string name;
  in >> name;
  CallArgs args;
  // Reading ends at the end of the line or at the first word that is not a decimal integer.
  for (int64_t v = 0; in >> v;) args.values.push_back(v);
  const SpoolCall* routine = FindVerb(kSpoolCalls, name);
  // The empty text means only an unknown name. A routine that fails still returns its line, with a
  // nonzero code after the arrow.
  if (routine == nullptr) return "";
  int16_t err = 0;
  routine->handler(args, err);
  return call + " -> " + std::to_string(err);
}
