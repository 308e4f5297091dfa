// The move tests' machine, decoder and golden calls.
#include "move_fixture.h"

#include <sstream>

#include "core/state.h"
#include "core/techno_state.h"
#include "machine/cycles/arc_output.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/switch_point_line.h"
#include "machine/cycles/sync_move.h"
#include "machine/cycles/tool_output.h"
#include "machine/link/function_state.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "startup/ramp_table.h"
#include "support/verb_table.h"

int32_t MoveGenerationFlags(const std::string& name) {
  static constexpr VerbValue<int32_t> kGenerations[] = {
      {"newest", kMoveNewest}, {"decimal", kMoveDecimal}, {"table", kMoveTable},
      {"linear", kMoveLinear}, {"oldest", kMoveOldest},
  };
  static_assert(VerbsUnique(kGenerations));
  const auto* generation = FindVerb(kGenerations, name);
  return generation != nullptr ? generation->value : 0;
}

void SetUpMoveMachine(int32_t flags) {
  gZarnFeatureFlags = flags;
  gStepFactor = 2;
  gAxisTravelPerStep = {0.5f, 0.5f, 0.5f, 7.5f};
  gZarnCAxisAnglePerStep = 2.5f;
  gZarnAxisTravel = {60000, 40000, 16000, 4000, 100000};
  gZarnFeed = 200;
  gCutMaxFeed = {400, 400, 400, 400};
  gArcMaxFeed = 300;
  gRapidMaxFeed = {800, 800, 800, 800};
  gSpeedFactorAll = 100;
  gSpeedFactorZ = 50;
  gSpeedFactorU = 25;
  gMoveStartFeed = 40;
  gZarnWithZAxis = -1;
  gZarnConnected = -1;
  gZarnManualActive = -1;
  gUAxisInstalled = -1;
  BuildZarnRampTable();
  BuildZarnLevelTable(3);
}

void PlaceMachine(ControllerPeer& peer, const std::array<int32_t, 5>& p) {
  gZarnMachinePos = p;
  PeerConfig c = peer.Config();
  const bool steps = (c.flags & (0x2000 | 0x4 | 0x20)) != 0;
  for (size_t i = 0; i < 3; ++i)
    c.position[i] = steps ? static_cast<int32_t>(p[i] / gAxisTravelPerStep[i]) : p[i];
  c.position[3] = p[3];
  c.position[4] = p[4];
  gZarnStepPos = c.position;
  peer.SetConfig(c);
}

namespace {

int32_t Get(const std::vector<uint8_t>& p, size_t& at, int width) {
  int32_t v = 0;
  for (int i = 0; i < width && at < p.size(); ++i) v = (v << 8) | p[at++];
  if (width == 3 && (v & 0x800000)) v -= 0x1000000;
  return v;
}

enum class Gen { kNewest, kDecimal, kTable, kLinear, kOldest };

Gen GenOf(int32_t f) {
  if (f & 0x2000) return Gen::kNewest;
  if (f & 4) return (f & 0x40) ? Gen::kDecimal : Gen::kTable;
  if (f & 0x20) return Gen::kLinear;
  return Gen::kOldest;
}

struct Field {
  const char* name;
  int width;
};

}  // namespace

std::string DecodeMoveCommand(const PeerCommand& c, int32_t flags) {
  const Gen g = GenOf(flags);
  std::vector<Field> fields;
  int repeat24 = 0;
  const bool four = c.command == 65 || c.command == 64;
  switch (c.command) {
    case 33: case 65: case 67: case 209: case 32: case 64:
      fields = {{"code", 1}, {"mask", 1}};
      if (g == Gen::kNewest || c.command == 209) {
        fields.insert(fields.end(), {{"constant", 3}, {"startLevel", 2}, {"topLevel", 2}, {"endLevel", 2}, {"directions", 1}});
      } else if (g == Gen::kOldest || c.command == 32) {
        fields.insert(fields.end(), {{"ramp", 1}, {"start", 1}, {"top", 1}, {"rampSteps", 1}, {"dirX", 1}, {"dirY", 1}, {"dirZ", 1}});
        if (four) fields.push_back({"dirU", 1});
        fields.insert(fields.end(), {{"lead", 3}, {"half", 3}});
      } else {
        fields.insert(fields.end(), {{"ramp", 1}, {"start", 2}, {"top", 2}});
        if (g == Gen::kDecimal) fields.push_back({"divisor-1", 1});
        fields.push_back({"directions", 1});
      }
      if (fields.back().name != std::string("half")) fields.push_back({"lead", 3});
      repeat24 = c.command == 67 ? 4 : (four ? 3 : 2);
      break;
    case 34:
      fields = {{"code", 1}, {"mask", 1}, {"ramp", 1}};
      if (g == Gen::kOldest) {
        fields.insert(fields.end(), {{"start", 1}, {"top", 1}, {"rampSteps", 1}});
      } else {
        fields.insert(fields.end(), {{"start", 2}, {"top", 2}});
        if (g == Gen::kDecimal) fields.push_back({"divisor-1", 1});
      }
      fields.insert(fields.end(), {{"arc", 1}, {"dirA", 1}, {"dirB", 1}, {"steps", 3}, {"radius", 3}, {"decision", 3},
                                   {"startA", 3}, {"startB", 3}});
      break;
    case 44: case 68:
      fields = {{"speed", 1}, {"b1", 1}, {"b2", 1}, {"b3", 1}};
      break;
    case 72:
      fields = {{"code", 1}, {"mask", 1}, {"ramp", 1}, {"start", 2}, {"top", 2}};
      if (g == Gen::kDecimal) fields.push_back({"divisor-1", 1});
      fields.insert(fields.end(), {{"directions", 1}, {"lead", 3}, {"other", 3}});
      break;
    case 76:
      if (g != Gen::kNewest) fields.push_back({"zero", 1});
      fields.insert(fields.end(), {{"mask", 1}, {"directions", 1}, {"lead", 3}, {"x", 3}, {"y", 3}, {"z", 3}});
      break;
    case 40:
      fields = {{"outputs", 1}};
      break;
    case 54: case 55:
      fields = {{"pattern", 1}};
      break;
    default:
      return std::to_string(c.command) + ": " + HexBytes(c.params);
  }
  std::ostringstream out;
  out << static_cast<int>(c.command);
  size_t at = 0;
  for (const Field& f : fields) {
    const int32_t v = Get(c.params, at, f.width);
    out << " " << f.name << "=" << v;
  }
  for (int k = 0; k < repeat24; ++k) out << " other" << k + 1 << "=" << Get(c.params, at, 3);
  if (c.command == 72) {
    // Points: events, output, position, second output, value; then the end mark.
    while (at < c.params.size() && c.params[at] != 0) {
      out << " | events=" << Get(c.params, at, 1) << " out=" << Get(c.params, at, 1)
          << " at=" << Get(c.params, at, 3) << " out2=" << Get(c.params, at, 1) << " value=" << Get(c.params, at, 2);
    }
    if (at < c.params.size()) out << " | end=" << Get(c.params, at, 1);
  }
  if (at < c.params.size()) {
    std::vector<uint8_t> rest(c.params.begin() + static_cast<long>(at), c.params.end());
    out << " rest=" << HexBytes(rest);
  }
  return out.str();
}

MoveBench::MoveBench(LinkWire w) : LinkBench(w) { InstallZarnMoveOutput(&output); }

MoveBench::~MoveBench() { InstallZarnMoveOutput(nullptr); }

void MoveBench::StartAs(int32_t f, const std::array<int32_t, 5>& position, PeerConfig config) {
  flags = f;
  SetUpMoveMachine(f);
  config.motionModel = true;
  config.motionMs = 0;
  config.finalPauseMs = 0;
  LinkBench::StartAs(f, config);
  PlaceMachine(peer, position);
}

std::vector<std::string> MoveBench::Decoded() {
  std::vector<std::string> out;
  for (const PeerCommand& c : peer.Commands()) out.push_back(DecodeMoveCommand(c, flags));
  return out;
}

namespace {

// What a setting line may set beyond the globals.
struct MoveSettingTarget {
  std::string& generation;
  std::array<int32_t, 5>& position;
};

template <auto& Target>
bool Read(MoveSettingTarget&, std::istringstream& in) {
  return ReadInto(in, Target);
}

// The setting lines, one row each.
using MoveSetting = VerbRow<bool (*)(MoveSettingTarget&, std::istringstream&)>;
constexpr MoveSetting kMoveSettings[] = {
    {"generation", [](MoveSettingTarget& t, std::istringstream& in) { return static_cast<bool>(in >> t.generation); }},
    {"position", [](MoveSettingTarget& t, std::istringstream& in) { return ReadAll(in, t.position); }},
    {"work-zero",
     [](MoveSettingTarget&, std::istringstream& in) {
       std::array<int32_t, 5> z{};
       const bool ok = ReadAll(in, z);
       gWorkZeroX = z[0], gWorkZeroY = z[1], gWorkZeroZ = z[2], gWorkZeroU = z[3], gWorkZeroC = z[4];
       return ok;
     }},
    {"feed", Read<gZarnFeed>},
    {"start-feed", Read<gMoveStartFeed>},
    {"with-z", Read<gZarnWithZAxis>},
    {"probe", Read<gZarnM71Active>},
    {"spindle-on", Read<gZarnSpindleOn>},
    {"backlash", [](MoveSettingTarget&, std::istringstream& in) { return ReadAll(in, gAxisBacklash); }},
    {"last-directions", [](MoveSettingTarget&, std::istringstream& in) { return ReadAll(in, gZarnLastAxisDirection); }},
    {"point",
     [](MoveSettingTarget&, std::istringstream& in) {
       int idx = 0;
       AddTechnoPointRecord p;
       const bool ok = static_cast<bool>(in >> idx >> p.flags >> p.relaysAtPosition >> p.position >>
                                         p.relaysAfterWait >> p.waitTime);
       if (ok) gAddTechnoPoints[static_cast<size_t>(idx)] = p;
       return ok;
     }},
    {"interval-mask", Read<gZarnIntervalMask>},
};
static_assert(VerbsUnique(kMoveSettings));


// The move routines a case may call, one row each.
using MoveCall = VerbRow<void (*)(const CallArgs&, int16_t& err)>;
constexpr MoveCall kMoveCalls[] = {
    {"move",
     [](const CallArgs& a, int16_t& err) {
       StreamZarnMove(a.i16(0), a.i16(1), a.i16(2), a.i32(3), a.i32(4), a.i32(5), a.i32(6), err);
     }},
    {"multi",
     [](const CallArgs& a, int16_t& err) {
       StreamZarnMoveMulti(a.i16(0), a.i16(1), a.i16(2), a.i32(3), a.i32(4), a.i32(5), a.i32(6), a.i32(7), err);
     }},
    {"arc",
     [](const CallArgs& a, int16_t& err) {
       StreamZarnPathBuffered(a.i16(0), a.i16(1), a.i16(2), a.i32(3), a.i32(4), a.i32(5), a.i32(6), a.i32(7), err);
     }},
    {"line",
     [](const CallArgs& a, int16_t& err) {
       int16_t mask = a.i16(0), rel = a.i16(1), sel = 201, first = a.i16(4), last = a.i16(5);
       int32_t x = a.i32(2), y = a.i32(3);
       RunZarnSwitchPointLine(mask, rel, sel, x, y, first, last, err);
     }},
    {"sync",
     [](const CallArgs& a, int16_t& err) {
       RunZarnSyncMove(a.i16(0), a.i16(1), 0, a.i32(2), a.i32(3), a.i32(4), a.i32(5), err);
     }},
    {"tool-state",
     [](const CallArgs& a, int16_t& err) {
       gZarnCycleOutputState = a.i16(0);
       UpdateZarnToolState(err);
     }},
};
static_assert(VerbsUnique(kMoveCalls));

}  // namespace

bool ApplyMoveSetting(const std::string& line, std::string& generation, std::array<int32_t, 5>& position) {
  std::istringstream in(line);
  std::string key;
  if (!(in >> key)) return true;
  const MoveSetting* setting = FindVerb(kMoveSettings, key);
  if (setting == nullptr) return false;
  MoveSettingTarget target{generation, position};
  return setting->handler(target, in);
}

std::string RunMoveCall(const std::string& call) {
  std::istringstream in(call);
  std::string name;
  in >> name;
  CallArgs args;
  for (int64_t v = 0; in >> v;) args.values.push_back(v);
  const MoveCall* routine = FindVerb(kMoveCalls, name);
  if (routine == nullptr) return "";
  int16_t err = 0;
  routine->handler(args, err);
  return call + " -> " + std::to_string(err);
}
