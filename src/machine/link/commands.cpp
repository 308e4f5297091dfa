// The command table and the one routine that runs any command of it.
#include "machine/link/commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "machine/link/function_state.h"
#include "machine/link/protocol.h"
#include "machine/state.h"

namespace {

using F = ZarnField;
using Layout = std::vector<ZarnField>;

Layout Repeat(ZarnField f, int n) { return Layout(static_cast<size_t>(n), f); }

Layout Join(std::initializer_list<Layout> parts) {
  Layout out;
  for (const Layout& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The generation that knows neither the intermediate nor the code-108 layouts.
bool Oldest() { return !ZarnIsNewest() && !ZarnHas(kCapIntermediate) && !ZarnHas(kCapGeneration108); }

// Block of the buffered moves 33 and 65 with n axis values.
Layout MoveBlock(int n) {
  if (ZarnIsNewest())
    return Join({{F::kByte, F::kByte, F::kI24, F::kI16, F::kI16, F::kI16, F::kByte}, Repeat(F::kI24, n)});
  if (ZarnHas(kCapIntermediate) || ZarnHas(kCapGeneration108)) {
    Layout l{F::kByte, F::kByte, F::kByte, F::kI16, F::kI16};
    if (ZarnHas(kCapFineFeed)) l.push_back(F::kByte);
    l.push_back(F::kByte);
    return Join({l, Repeat(F::kI24, n)});
  }
  return {};
}

// Reference approach block 32 (and the oldest form of 33 and 65): four axis
// values, or five when the fourth axis takes part.
std::vector<Layout> ApproachBlocks() {
  return {Join({Repeat(F::kByte, 9), Repeat(F::kI24, 4)}),
          Join({Repeat(F::kByte, 10), Repeat(F::kI24, 5)})};
}

ZarnCommandPlan Echoed(ZarnFinal final, std::vector<Layout> layouts) {
  ZarnCommandPlan p;
  p.shape = ZarnShape::kEchoed;
  p.final = final;
  p.layouts = std::move(layouts);
  return p;
}

ZarnCommandPlan Motion(std::vector<Layout> layouts, ZarnFinal final = ZarnFinal::kAckDone) {
  ZarnCommandPlan p;
  p.shape = ZarnShape::kMotion;
  p.final = final;
  p.layouts = std::move(layouts);
  return p;
}

ZarnCommandPlan Read(size_t count, ZarnShape shape = ZarnShape::kRead) {
  ZarnCommandPlan p;
  p.shape = shape;
  p.final = ZarnFinal::kEnq;
  p.readCount = count;
  return p;
}

ZarnCommandPlan Control() {
  ZarnCommandPlan p;
  p.shape = ZarnShape::kControl;
  p.final = ZarnFinal::kReply;
  p.layouts = {{}};
  return p;
}

void SendField(ZarnField field, double value, int16_t& status) {
  if (field == F::kU32) return SendZarnUInt32(value, status);
  // The narrower fields take the low bits of a 32-bit value; a value beyond
  // 32 bits is clamped first, since converting it would be undefined.
  const int32_t v = static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
  switch (field) {
    case F::kByte: SendZarnByte(v, status); break;
    case F::kSpeed: SendZarnSpeed(v, status); break;
    case F::kI16: SendZarnInt16(static_cast<int16_t>(v), status); break;
    case F::kU16: SendZarnUInt16(v, status); break;
    case F::kI24: SendZarnInt24(v, status); break;
    case F::kU32: break;
  }
}

const Layout* FittingLayout(const ZarnCommandPlan& plan, size_t count) {
  for (const Layout& l : plan.layouts) {
    if (l.size() == count) return &l;
    if (!plan.repeat.empty() && count > l.size() && (count - l.size()) % plan.repeat.size() == 0)
      return &l;
  }
  return nullptr;
}

void RunFinal(ZarnFinal final, int16_t& status, int64_t moveMs) {
  switch (final) {
    case ZarnFinal::kAckEnq:
      ExpectZarnByte(kZarnAck, status);
      if (status == 0) ExpectZarnByte(kZarnEnq, status);
      break;
    case ZarnFinal::kAckDone:
      // The controller may run the motion from its last parameter on,
      // whatever becomes of its ACK.
      NoteZarnMotionSent();
      ExpectZarnByte(kZarnAck, status);
      // A motion whose end goes wrong is stopped within the wait, before
      // anything else goes out.
      if (status == 0) WaitZarnCommandDone(status, moveMs);
      break;
    case ZarnFinal::kAckSpindle:
      ExpectZarnByte(kZarnAck, status);
      if (status == 0) WaitZarnSpindleDone(status, moveMs);
      break;
    case ZarnFinal::kAck:
      ExpectZarnByte(kZarnAck, status);
      // The controller goes on running what the command started (a jog, a
      // spindle axis) at a speed this does not know: a stop brakes from the
      // highest unless the sender says the speed.
      gZarnMotionRate = -1;
      break;
    case ZarnFinal::kSpindle:
      WaitZarnSpindleDone(status, moveMs);
      break;
    case ZarnFinal::kEnq:
    case ZarnFinal::kReply:
      break;
  }
}

// ---- Plans: one builder per layout, shared where commands share one ----------

bool PlanControl(ZarnCommandPlan& p) {
  p = Control();
  return true;
}

bool PlanFastMove(ZarnCommandPlan& p) {
  p = Motion(ApproachBlocks());
  return true;
}

bool PlanMove(ZarnCommandPlan& p) {
  p = Motion(Oldest() ? ApproachBlocks() : std::vector<Layout>{MoveBlock(3)});
  return true;
}

bool PlanMoveWithU(ZarnCommandPlan& p) {
  p = Motion(Oldest() ? ApproachBlocks() : std::vector<Layout>{MoveBlock(4)});
  return true;
}

bool PlanMoveWithC(ZarnCommandPlan& p) {
  p = Motion({Join({{F::kByte, F::kByte, F::kI24, F::kI16, F::kI16, F::kI16, F::kByte}, Repeat(F::kI24, 5)})});
  return true;
}

bool PlanSwitchPointMove(ZarnCommandPlan& p) {
  p = Motion({{F::kByte, F::kByte, F::kByte, F::kI16, F::kI16, F::kByte, F::kI24, F::kI24}});
  p.repeat = {F::kByte};
  return true;
}

bool PlanSyncMove(ZarnCommandPlan& p) {
  p = Motion({Join({Repeat(F::kByte, 3), Repeat(F::kI24, 4)}), Join({Repeat(F::kByte, 2), Repeat(F::kI24, 4)})});
  return true;
}

bool PlanBacklashMove(ZarnCommandPlan& p) {
  p = Motion({Join({{F::kByte, F::kByte, F::kI24, F::kI16, F::kI16, F::kI16, F::kByte}, Repeat(F::kI24, 3)})},
             ZarnFinal::kAckSpindle);
  return true;
}

bool PlanStepArc(ZarnCommandPlan& p) {
  Layout l{F::kByte, F::kByte, F::kByte, F::kI16, F::kI16, F::kByte, F::kByte, F::kByte};
  if (ZarnHas(kCapFineFeed)) l.push_back(F::kByte);
  p = Echoed(ZarnFinal::kAckDone, {Join({l, Repeat(F::kI24, 5)})});
  return true;
}

bool PlanJog(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAck, {{F::kSpeed, F::kByte}});
  return true;
}

bool PlanOneByte(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckEnq, {{F::kByte}});
  return true;
}

bool PlanProbeMove(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckDone, {{F::kSpeed, F::kByte, F::kByte, F::kByte}});
  return true;
}

bool PlanAxisPositions(ZarnCommandPlan& p) {
  int n = 3;
  if (ZarnIsNewest()) n = 5;
  else if (ZarnHas(kCapIntermediate)) n = 4;
  else if (ZarnHas(kCapGeneration108)) n = 3;
  else if (ZarnHas(kCapFourthAxis)) n = 4;
  p = Echoed(ZarnFinal::kAckEnq, {Repeat(F::kI24, n)});
  return true;
}

bool PlanTravelLimits(ZarnCommandPlan& p) {
  Layout l;
  bool endSwitch = false;
  if (ZarnIsNewest()) l = Repeat(F::kI24, 10), endSwitch = ZarnHas(kCapEndSwitchByte);
  else if (ZarnHas(kCapIntermediate)) l = Repeat(F::kI24, 4), endSwitch = ZarnHas(kCapEndSwitchByte);
  else if (ZarnHas(kCapFourthAxis)) l = Repeat(F::kI24, 4);
  else if (ZarnHas(kCapGeneration108)) l = Repeat(F::kI24, 3);
  else l = Repeat(F::kI24, 6);
  if (endSwitch) l.push_back(F::kByte);
  p = Echoed(ZarnFinal::kAckEnq, {l});
  return true;
}

bool PlanReadOneByte(ZarnCommandPlan& p) {
  p = Read(1);
  return true;
}

bool PlanEncoderPreset(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckEnq, {Repeat(F::kU32, 3)});
  return true;
}

bool PlanIntervalTimes(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckEnq, {ZarnIsNewest() ? Repeat(F::kI16, 3) : Repeat(F::kI16, 2)});
  return true;
}

bool PlanSpeedMove(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckDone, {{F::kSpeed}});
  return true;
}

bool PlanStartSpindleAxis(ZarnCommandPlan& p) {
  if (ZarnIsNewest()) p = Echoed(ZarnFinal::kAckSpindle, {{F::kByte, F::kByte, F::kU16, F::kU16}});
  else if (ZarnHas(kCapIntermediate)) p = Echoed(ZarnFinal::kAckSpindle, {{F::kI16, F::kI16, F::kByte}});
  else p = Echoed(ZarnFinal::kAckSpindle, {{F::kByte, F::kByte, F::kByte}});
  return true;
}

bool PlanSpindleAxisSpeed(ZarnCommandPlan& p) {
  if (ZarnIsNewest()) p = Echoed(ZarnFinal::kAckSpindle, {{F::kU16}});
  else if (ZarnHas(kCapIntermediate)) p = Echoed(ZarnFinal::kAckSpindle, {{F::kI16, F::kByte}});
  else p = Echoed(ZarnFinal::kAckSpindle, {{F::kByte, F::kByte}});
  return true;
}

bool PlanStopSpindleAxis(ZarnCommandPlan& p) {
  if (ZarnHas(kCapIntermediate)) {
    p = Echoed(ZarnFinal::kAckSpindle, {{F::kI16}});
  } else if (ZarnIsNewest()) {
    p = Echoed(ZarnFinal::kAckSpindle, {{}});
  } else {
    // The one echoed command whose echo is ACK; only the spindle end follows.
    p = Echoed(ZarnFinal::kSpindle, {{}});
    p.echo = kZarnAck;
  }
  return true;
}

bool PlanBareMove(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckDone, {{}});
  return true;
}

bool PlanBareSpindle(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckSpindle, {{}});
  return true;
}

bool PlanZMove(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckDone, {Repeat(F::kByte, 4)});
  return true;
}

bool PlanProbeDistance(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckDone, {{F::kSpeed, F::kByte, F::kByte, F::kByte, F::kI24}});
  return true;
}

bool PlanProbeTimed(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckDone, {{F::kU16, F::kByte, F::kByte, F::kByte, F::kI24}});
  return true;
}

bool PlanBare(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckEnq, {{}});
  return true;
}

bool PlanBareAck(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAck, {{}});
  return true;
}

bool PlanHandwheelSetup(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAck, {Repeat(F::kByte, 9)});
  return true;
}

bool PlanStartSpindleDrive(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckSpindle, {{F::kByte, F::kU16, F::kU16}});
  return true;
}

bool PlanSpindleDriveSpeed(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckSpindle, {{F::kU16}});
  return true;
}

bool PlanServoAlarm(ZarnCommandPlan& p) {
  p = Read(1, ZarnShape::kAckRead);
  return true;
}

bool PlanControllerId(ZarnCommandPlan& p) {
  p = Read(0, ZarnShape::kAckRead);
  return true;
}

bool PlanCAxisDrive(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckEnq, {Join({{F::kByte, F::kI16, F::kI16}, Repeat(F::kByte, 8)})});
  return true;
}

bool PlanEndSwitches(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckEnq, {Join({Repeat(F::kU16, 5), Repeat(F::kByte, 5)})});
  return true;
}

bool PlanPulseLengths(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckEnq, {Repeat(F::kByte, 5)});
  return true;
}

bool PlanMeasureSystem(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckEnq, {Join({Repeat(F::kByte, 5), Repeat(F::kI24, 3), Repeat(F::kByte, 3),
                                        Repeat(F::kI16, 3), Repeat(F::kByte, 3), Repeat(F::kI16, 9),
                                        {F::kByte}})});
  return true;
}

bool PlanMemoryDump(ZarnCommandPlan& p) {
  p = Read(65536);
  return true;
}

bool PlanInputBytes(ZarnCommandPlan& p) {
  p = Read(7);
  return true;
}

bool PlanRampTable(ZarnCommandPlan& p) {
  if (ZarnIsNewest()) {
    p = Echoed(ZarnFinal::kAckEnq, {{F::kI16}});
    p.repeat = {F::kU16, F::kI16};
  } else {
    p = Echoed(ZarnFinal::kAckEnq, {{F::kByte}});
  }
  return true;
}

bool PlanEncoderCounters(ZarnCommandPlan& p) {
  p = Read(12, ZarnShape::kAckRead);
  return true;
}

bool PlanRampMask(ZarnCommandPlan& p) {
  // On the newest generation the byte opens the spool stream.
  if (ZarnIsNewest()) return false;
  p = Echoed(ZarnFinal::kAckEnq, {{F::kByte}});
  return true;
}

// The version query and the information block run while connecting, before
// the generation is known; their senders read them byte by byte.
bool PlanVersionQuery(ZarnCommandPlan& p) {
  p = Read(2, ZarnShape::kAckRead);
  return true;
}

bool PlanInformationBlock(ZarnCommandPlan& p) {
  p = Read(20, ZarnShape::kAckRead);
  return true;
}

bool PlanAxisConfig(ZarnCommandPlan& p) {
  p = Echoed(ZarnFinal::kAckEnq, {Repeat(F::kByte, 8)});
  return true;
}

// ---- The command set ----------------------------------------------------------

using C = ZarnCommand;
using A = ZarnAvailability;

// One row per command, in byte order (checked below). A byte without a row
// is not one of the set.
constexpr ZarnCommandRow kRows[] = {
    {C::kAbort, A::kAll, PlanControl},
    {C::kFastMove, A::kAll, PlanFastMove},
    {C::kMove, A::kAll, PlanMove},
    {C::kStepArc, A::kNotNewest, PlanStepArc},
    {C::kJogX, A::kAll, PlanJog},
    {C::kJogY, A::kAll, PlanJog},
    {C::kJogZ, A::kAll, PlanJog},
    {C::kLinkCheck, A::kAll, PlanControl},
    {C::kSetOutputs, A::kAll, PlanOneByte},
    {C::kProbeMove, A::kAll, PlanProbeMove},
    {C::kSetAxisPositions, A::kAll, PlanAxisPositions},
    {C::kReadOutputFeedback, A::kNotNewest, PlanReadOneByte},
    {C::kReadInputPort, A::kAll, PlanReadOneByte},
    {C::kAnalogOutput1, A::kNotGeneration108, PlanOneByte},
    {C::kAnalogOutput2, A::kNotGeneration108, PlanOneByte},
    {C::kPresetEncoderCounters, A::kNewest, PlanEncoderPreset},
    {C::kUploadTravelLimits, A::kAll, PlanTravelLimits},
    {C::kSetIntervalTimes, A::kAll, PlanIntervalTimes},
    {C::kIntervalOn, A::kAll, PlanOneByte},
    {C::kIntervalOff, A::kAll, PlanOneByte},
    {C::kReferenceX, A::kAll, PlanSpeedMove},
    {C::kReferenceY, A::kAll, PlanSpeedMove},
    {C::kReferenceZ, A::kAll, PlanSpeedMove},
    {C::kStartSpindleAxis, A::kFourthAxis, PlanStartSpindleAxis},
    {C::kSetSpindleAxisSpeed, A::kFourthAxis, PlanSpindleAxisSpeed},
    {C::kStopSpindleAxis, A::kFourthAxis, PlanStopSpindleAxis},
    {C::kReferenceU, A::kAll, PlanSpeedMove},
    {C::kJogU, A::kFourthAxis, PlanJog},
    {C::kReferenceXY, A::kNewest, PlanSpeedMove},
    {C::kMoveWithU, A::kAll, PlanMoveWithU},
    {C::kReferenceC, A::kNewest, PlanBareMove},
    {C::kMoveWithC, A::kAll, PlanMoveWithC},
    {C::kZMove, A::kAll, PlanZMove},
    {C::kJogC, A::kAll, PlanJog},
    {C::kReferenceHighPowerC, A::kNewest, PlanSpeedMove},
    {C::kProbeZToLimit, A::kAll, PlanProbeDistance},
    {C::kSwitchPointMove, A::kAll, PlanSwitchPointMove},
    {C::kProbeX, A::kAll, PlanProbeDistance},
    {C::kProbeY, A::kAll, PlanProbeDistance},
    {C::kProbeZToLimitTimed, A::kNewest, PlanProbeTimed},
    {C::kSyncMove, A::kAll, PlanSyncMove},
    {C::kCountersOn, A::kAll, PlanBare},
    {C::kCountersOff, A::kAll, PlanBareAck},
    {C::kUploadHighPowerCAxisType, A::kNewest, PlanOneByte},
    {C::kUploadHandwheelSetup, A::kAll, PlanHandwheelSetup},
    {C::kStartSpindleDrive, A::kAll, PlanStartSpindleDrive},
    {C::kStopSpindleDrive, A::kAll, PlanBareSpindle},
    {C::kSetSpindleDriveSpeed, A::kAll, PlanSpindleDriveSpeed},
    {C::kSwitchCAxisServo, A::kAll, PlanOneByte},
    {C::kResetCAxisServo, A::kAll, PlanBare},
    {C::kReadServoAlarm, A::kNewest, PlanServoAlarm},
    {C::kSwitchResetOutput, A::kNewest, PlanOneByte},
    {C::kMeasuringService, A::kAll, PlanOneByte},
    {C::kBacklashMove, A::kNewest, PlanBacklashMove},
    {C::kReadControllerId, A::kNewest, PlanControllerId},
    {C::kUploadCAxisDrive, A::kNewest, PlanCAxisDrive},
    {C::kUploadEndSwitches, A::kNewest, PlanEndSwitches},
    {C::kUploadPulseLengths, A::kNewest, PlanPulseLengths},
    {C::kUploadMeasureSystem, A::kNewest, PlanMeasureSystem},
    {C::kDumpMemory, A::kProgramMemory, PlanMemoryDump},
    {C::kReadInputBytes, A::kNewest, PlanInputBytes},
    {C::kSwitchSpindle, A::kSpindleCommand, PlanOneByte},
    {C::kUploadRampTable, A::kNewestOrIntermediate, PlanRampTable},
    {C::kReadEncoderCounters, A::kNewest, PlanEncoderCounters},
    {C::kSetRampMask, A::kFourthAxis, PlanRampMask},
    {C::kReadExtraInput, A::kNotNewest, PlanReadOneByte},
    {C::kUploadAxisConfig, A::kNewest, PlanAxisConfig},
    {C::kSetRunFlag, A::kNotGeneration108, PlanOneByte},
    {C::kReadInputFlags, A::kNewest, PlanReadOneByte},
    {C::kQueryCAxis, A::kNewest, PlanReadOneByte},
    {C::kReadInformationBlock, A::kNewest, PlanInformationBlock},
    // Asked only of the small controller tables (the connection checks the port).
    {C::kQueryVersion, A::kAll, PlanVersionQuery},
};

constexpr bool RowsInByteOrder() {
  for (size_t i = 1; i < std::size(kRows); ++i)
    if (ZarnByte(kRows[i - 1].command) >= ZarnByte(kRows[i].command)) return false;
  return true;
}
static_assert(RowsInByteOrder(), "command rows must be unique and in byte order");

// The name of a byte that is a named value of ZarnCommand, empty for any
// other. The language cannot list an enum's values, but the compiler's name
// of a function instantiated for a value spells a named one as
// "V = ZarnCommand::kName" and any other as "V = (ZarnCommand)n", so the name
// is the word after the last ':' of that value.
constexpr bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

template <ZarnCommand V>
constexpr std::string_view NameOfCommand() {
  constexpr std::string_view name = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "V = ";
  const size_t start = name.find(marker);
  if (start == std::string_view::npos) return {};
  size_t end = start + marker.size();
  while (end < name.size() && name[end] != ';' && name[end] != ']') ++end;
  size_t i = end;
  while (i > start && NameChar(name[i - 1])) --i;
  if (name[i - 1] != ':') return {};
  return name.substr(i, end - i);
}

template <ZarnCommand V>
constexpr bool IsNamedCommand() {
  return !NameOfCommand<V>().empty();
}

constexpr bool HasRow(size_t byte) {
  for (const ZarnCommandRow& r : kRows)
    if (ZarnByte(r.command) == byte) return true;
  return false;
}

template <size_t... B>
constexpr bool EveryNameHasItsRow(std::index_sequence<B...>) {
  return ((IsNamedCommand<static_cast<ZarnCommand>(B)>() == HasRow(B)) && ...);
}
static_assert(IsNamedCommand<ZarnCommand::kAbort>() && !IsNamedCommand<static_cast<ZarnCommand>(0)>(),
              "the compiler no longer spells enum values as this check reads them");
static_assert(EveryNameHasItsRow(std::make_index_sequence<256>()),
              "every ZarnCommand needs exactly one row, and every row a ZarnCommand");

template <size_t... B>
constexpr std::array<std::string_view, 256> NamesByByte(std::index_sequence<B...>) {
  return {NameOfCommand<static_cast<ZarnCommand>(B)>()...};
}
constexpr std::array<std::string_view, 256> kNameOfByte = NamesByByte(std::make_index_sequence<256>());
static_assert(kNameOfByte[27] == "kAbort" && kNameOfByte[0].empty());

// Row index by byte, -1 where the byte is not one of the set.
constexpr std::array<int8_t, 256> kRowOfByte = [] {
  std::array<int8_t, 256> index{};
  index.fill(-1);
  for (size_t i = 0; i < std::size(kRows); ++i) index[ZarnByte(kRows[i].command)] = static_cast<int8_t>(i);
  return index;
}();
static_assert(std::size(kRows) < 128);

const ZarnCommandRow* RowOf(ZarnCommand command) {
  const int8_t i = kRowOfByte[ZarnByte(command)];
  return i < 0 ? nullptr : &kRows[i];
}

bool Available(ZarnAvailability a) {
  switch (a) {
    case A::kAll: return true;
    case A::kNewest: return ZarnIsNewest();
    case A::kNotNewest: return !ZarnIsNewest();
    case A::kFourthAxis: return ZarnHas(kCapFourthAxis);
    case A::kNotGeneration108: return !ZarnHas(kCapGeneration108);
    case A::kProgramMemory: return ZarnHas(kCapProgramMemory);
    case A::kSpindleCommand: return ZarnHas(kCapSpindleCommand);
    case A::kNewestOrIntermediate: return ZarnIsNewest() || ZarnHas(kCapIntermediate);
  }
  return false;
}

}  // namespace

std::span<const ZarnCommandRow> ZarnCommandRows() { return kRows; }

std::string_view ZarnCommandName(ZarnCommand command) { return kNameOfByte[ZarnByte(command)]; }

bool ZarnCommandOfName(std::string_view name, ZarnCommand& command) {
  if (name.empty()) return false;
  for (size_t b = 0; b < kNameOfByte.size(); ++b) {
    if (kNameOfByte[b] != name) continue;
    command = static_cast<ZarnCommand>(b);
    return true;
  }
  return false;
}

bool ZarnCommandAvailable(ZarnCommand command) {
  const ZarnCommandRow* row = RowOf(command);
  return row && Available(row->availability);
}

bool ZarnCommandPlanOf(ZarnCommand command, ZarnCommandPlan& plan) {
  const ZarnCommandRow* row = RowOf(command);
  return row && row->plan(plan);
}

void RunZarnCommand(ZarnCommand command, const std::vector<double>& values, int16_t& status, int64_t moveMs) {
  status = 0;
  ZarnCommandPlan plan;
  if (!ZarnCommandPlanOf(command, plan) || plan.shape == ZarnShape::kRead ||
      plan.shape == ZarnShape::kAckRead) {
    status = kZarnProtocolError;
    return;
  }
  if (!ZarnCommandAvailable(command)) {
    status = kZarnMissingFunction;
    return;
  }
  // A value that is not a number (a setting divided by zero somewhere) would
  // reach the drive as whatever its conversion makes of it: nothing is sent.
  if (std::any_of(values.begin(), values.end(), [](double v) { return !std::isfinite(v); })) {
    status = kZarnProtocolError;
    return;
  }
  const Layout* layout = FittingLayout(plan, values.size());
  if (!layout) {
    status = kZarnProtocolError;
    return;
  }
  switch (plan.shape) {
    case ZarnShape::kControl:
      SendZarnByteCheckReply(command, status);
      return;
    case ZarnShape::kEchoed:
      SendZarnCommand(command, plan.echo, status, 1);
      break;
    case ZarnShape::kMotion:
      break;
    default:
      break;
  }
  if (status) return;
  const auto sendValues = [&] {
    for (size_t i = 0; i < values.size() && status == 0; ++i) {
      const ZarnField f = i < layout->size() ? (*layout)[i]
                                             : plan.repeat[(i - layout->size()) % plan.repeat.size()];
      SendField(f, values[i], status);
    }
  };
  if (plan.shape == ZarnShape::kMotion && plan.final == ZarnFinal::kAckDone) {
    // A motion block is one exchange up to its ACK, as the move commands
    // are: a stop meanwhile is taken in the wait for the motion's end.
    {
      const ZarnCommandHandshake handshake;
      SendZarnByte(command, status);
      if (status == 0) ExpectZarnByte(kZarnSyn, status);
      if (status == 0) sendValues();
      if (status) return;
      // The controller may run the motion from its last parameter on,
      // whatever becomes of its ACK.
      NoteZarnMotionSent();
      ExpectZarnByte(kZarnAck, status);
    }
    if (status == 0) WaitZarnCommandDone(status, moveMs);
    return;
  }
  if (plan.shape == ZarnShape::kMotion) {
    SendZarnByte(command, status);
    if (status == 0) ExpectZarnByte(kZarnSyn, status);
  }
  if (status) return;
  sendValues();
  if (status) return;
  RunFinal(plan.final, status, moveMs);
}

void RunZarnReadCommand(ZarnCommand command, std::vector<uint8_t>& data, int16_t& status, size_t count) {
  status = 0;
  data.clear();
  ZarnCommandPlan plan;
  if (!ZarnCommandPlanOf(command, plan) ||
      (plan.shape != ZarnShape::kRead && plan.shape != ZarnShape::kAckRead)) {
    status = kZarnProtocolError;
    return;
  }
  if (!ZarnCommandAvailable(command)) {
    status = kZarnMissingFunction;
    return;
  }
  const size_t n = count ? count : plan.readCount;
  SendZarnByte(command, status);
  if (status) return;
  if (plan.shape == ZarnShape::kAckRead) {
    uint8_t first = 0;
    ReceiveZarnByte(first, status, 1);
    if (status) return;
  }
  SendZarnByte(kZarnSyn, status);
  if (status) return;
  data.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = 0;
    ReceiveZarnByte(b, status, 1);
    if (status) return;
    data.push_back(b);
  }
  SendZarnByte(kZarnAck, status);
  if (status == 0) ExpectZarnByte(kZarnEnq, status);
}

bool StartZarnAckRead(ZarnCommand command, int16_t& status) {
  status = 0;
  SendZarnByte(command, status);
  if (status) return false;
  uint8_t reply = 0;
  ReceiveZarnByte(reply, status, 1);
  if (status) return false;
  if (reply == kZarnNak) {
    ExpectZarnByte(kZarnEnq, status);
    return false;
  }
  return reply == kZarnAck;
}
