// The command table and the one routine that runs any command of it.
#include "machine/link/commands.h"

#include <algorithm>
#include <cmath>

#include "machine/link/protocol.h"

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
  const int32_t v = static_cast<int32_t>(value);
  switch (field) {
    case F::kByte: SendZarnByte(v, status); break;
    case F::kSpeed:
      if (ZarnIsNewest())
        SendZarnUInt16(v, status);
      else
        SendZarnByte(v, status);
      break;
    case F::kI16: SendZarnInt16(static_cast<int16_t>(v), status); break;
    case F::kU16: SendZarnUInt16(v, status); break;
    case F::kI24: SendZarnInt24(v, status); break;
    case F::kU32: SendZarnUInt32(value, status); break;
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

void RunFinal(ZarnFinal final, int16_t& status) {
  switch (final) {
    case ZarnFinal::kAckEnq:
      ExpectZarnByte(kZarnAck, status);
      if (status == 0) ExpectZarnByte(kZarnEnq, status);
      break;
    case ZarnFinal::kAckDone:
      ExpectZarnByte(kZarnAck, status);
      if (status == 0) WaitZarnCommandDone(status);
      break;
    case ZarnFinal::kAckSpindle:
      ExpectZarnByte(kZarnAck, status);
      if (status == 0) WaitZarnSpindleDone(status);
      break;
    case ZarnFinal::kAck:
      ExpectZarnByte(kZarnAck, status);
      break;
    case ZarnFinal::kSpindle:
      WaitZarnSpindleDone(status);
      break;
    case ZarnFinal::kEnq:
    case ZarnFinal::kReply:
      break;
  }
}

}  // namespace

bool ZarnCommandAvailable(uint8_t command) {
  const bool newest = ZarnIsNewest();
  switch (command) {
    case 51: case 64: case 66: case 70: case 75: case 80: case 134: case 135: case 209:
    case 223: case 226: case 227: case 228: case 231: case 235: case 238: case 241:
    case 246: case 247:
      return newest;
    case 34: case 46: case 240:
      return !newest;
    case 59: case 60: case 61: case 63: case 239:
      return ZarnHas(kCapFourthAxis);
    case 49: case 50: case 245:
      return !ZarnHas(kCapGeneration108);
    case 232:
      return ZarnHas(kCapProgramMemory);
    case 236:
      return ZarnHas(kCapSpindleCommand);
    case 237:
      return newest || ZarnHas(kCapIntermediate);
    default:
      return true;
  }
}

bool ZarnCommandPlanOf(uint8_t command, ZarnCommandPlan& plan) {
  const bool newest = ZarnIsNewest();
  const bool cap4 = ZarnHas(kCapIntermediate);
  using Z = ZarnFinal;
  switch (command) {
    case 27:
    case 39:
      plan = Control();
      return true;
    case 32:
      plan = Motion(ApproachBlocks());
      return true;
    case 33:
      plan = Motion(Oldest() ? ApproachBlocks() : std::vector<Layout>{MoveBlock(3)});
      return true;
    case 65:
      plan = Motion(Oldest() ? ApproachBlocks() : std::vector<Layout>{MoveBlock(4)});
      return true;
    case 67:
      plan = Motion({Join({{F::kByte, F::kByte, F::kI24, F::kI16, F::kI16, F::kI16, F::kByte},
                           Repeat(F::kI24, 5)})});
      return true;
    case 72:
      plan = Motion({{F::kByte, F::kByte, F::kByte, F::kI16, F::kI16, F::kByte, F::kI24, F::kI24}});
      plan.repeat = {F::kByte};
      return true;
    case 76:
      plan = Motion({Join({Repeat(F::kByte, 3), Repeat(F::kI24, 4)}),
                     Join({Repeat(F::kByte, 2), Repeat(F::kI24, 4)})});
      return true;
    case 209:
      plan = Motion({Join({{F::kByte, F::kByte, F::kI24, F::kI16, F::kI16, F::kI16, F::kByte},
                           Repeat(F::kI24, 3)})},
                    Z::kAckSpindle);
      return true;
    case 34: {
      Layout l{F::kByte, F::kByte, F::kByte, F::kI16, F::kI16, F::kByte, F::kByte, F::kByte};
      if (ZarnHas(kCapFineFeed)) l.push_back(F::kByte);
      plan = Echoed(Z::kAckDone, {Join({l, Repeat(F::kI24, 5)})});
      return true;
    }
    case 36: case 37: case 38: case 63: case 69:
      plan = Echoed(Z::kAck, {{F::kSpeed, F::kByte}});
      return true;
    case 40: case 54: case 55: case 49: case 50: case 132: case 135: case 136: case 236: case 245:
    case 80:
      plan = Echoed(Z::kAckEnq, {{F::kByte}});
      return true;
    case 44:
      plan = Echoed(Z::kAckDone, {{F::kSpeed, F::kByte, F::kByte, F::kByte}});
      return true;
    case 45:
      if (newest) plan = Echoed(Z::kAckEnq, {Repeat(F::kI24, 5)});
      else if (cap4) plan = Echoed(Z::kAckEnq, {Repeat(F::kI24, 4)});
      else if (ZarnHas(kCapGeneration108)) plan = Echoed(Z::kAckEnq, {Repeat(F::kI24, 3)});
      else plan = Echoed(Z::kAckEnq, {Repeat(F::kI24, ZarnHas(kCapFourthAxis) ? 4 : 3)});
      return true;
    case 52: {
      Layout l;
      bool endSwitch = false;
      if (newest) l = Repeat(F::kI24, 10), endSwitch = ZarnHas(kCapEndSwitchByte);
      else if (cap4) l = Repeat(F::kI24, 4), endSwitch = ZarnHas(kCapEndSwitchByte);
      else if (ZarnHas(kCapFourthAxis)) l = Repeat(F::kI24, 4);
      else if (ZarnHas(kCapGeneration108)) l = Repeat(F::kI24, 3);
      else l = Repeat(F::kI24, 6);
      if (endSwitch) l.push_back(F::kByte);
      plan = Echoed(Z::kAckEnq, {l});
      return true;
    }
    case 46: case 48: case 240: case 246: case 247:
      plan = Read(1);
      return true;
    case 51:
      plan = Echoed(Z::kAckEnq, {Repeat(F::kU32, 3)});
      return true;
    case 53:
      plan = Echoed(Z::kAckEnq, {newest ? Repeat(F::kI16, 3) : Repeat(F::kI16, 2)});
      return true;
    case 56: case 57: case 58: case 62: case 64: case 70:
      plan = Echoed(Z::kAckDone, {{F::kSpeed}});
      return true;
    case 59:
      if (newest) plan = Echoed(Z::kAckSpindle, {{F::kByte, F::kByte, F::kU16, F::kU16}});
      else if (cap4) plan = Echoed(Z::kAckSpindle, {{F::kI16, F::kI16, F::kByte}});
      else plan = Echoed(Z::kAckSpindle, {{F::kByte, F::kByte, F::kByte}});
      return true;
    case 60:
      if (newest) plan = Echoed(Z::kAckSpindle, {{F::kU16}});
      else if (cap4) plan = Echoed(Z::kAckSpindle, {{F::kI16, F::kByte}});
      else plan = Echoed(Z::kAckSpindle, {{F::kByte, F::kByte}});
      return true;
    case 61:
      if (cap4) {
        plan = Echoed(Z::kAckSpindle, {{F::kI16}});
      } else if (newest) {
        plan = Echoed(Z::kAckSpindle, {{}});
      } else {
        // The one echoed command whose echo is ACK; only the spindle end follows.
        plan = Echoed(Z::kSpindle, {{}});
        plan.echo = kZarnAck;
      }
      return true;
    case 66: case 98:
      plan = Echoed(command == 66 ? Z::kAckDone : Z::kAckSpindle, {{}});
      return true;
    case 68:
      plan = Echoed(Z::kAckDone, {Repeat(F::kByte, 4)});
      return true;
    case 71: case 73: case 74:
      plan = Echoed(Z::kAckDone, {{F::kSpeed, F::kByte, F::kByte, F::kByte, F::kI24}});
      return true;
    case 75:
      plan = Echoed(Z::kAckDone, {{F::kU16, F::kByte, F::kByte, F::kByte, F::kI24}});
      return true;
    case 78: case 133:
      plan = Echoed(Z::kAckEnq, {{}});
      return true;
    case 79:
      plan = Echoed(Z::kAck, {{}});
      return true;
    case 96:
      plan = Echoed(Z::kAck, {Repeat(F::kByte, 9)});
      return true;
    case 97:
      plan = Echoed(Z::kAckSpindle, {{F::kByte, F::kU16, F::kU16}});
      return true;
    case 99:
      plan = Echoed(Z::kAckSpindle, {{F::kU16}});
      return true;
    case 134:
      plan = Read(1, ZarnShape::kAckRead);
      return true;
    case 223:
      plan = Read(0, ZarnShape::kAckRead);
      return true;
    case 226:
      plan = Echoed(Z::kAckEnq, {Join({{F::kByte, F::kI16, F::kI16}, Repeat(F::kByte, 8)})});
      return true;
    case 227:
      plan = Echoed(Z::kAckEnq, {Join({Repeat(F::kU16, 5), Repeat(F::kByte, 5)})});
      return true;
    case 228:
      plan = Echoed(Z::kAckEnq, {Repeat(F::kByte, 5)});
      return true;
    case 231:
      plan = Echoed(Z::kAckEnq, {Join({Repeat(F::kByte, 5), Repeat(F::kI24, 3), Repeat(F::kByte, 3),
                                       Repeat(F::kI16, 3), Repeat(F::kByte, 3), Repeat(F::kI16, 9),
                                       {F::kByte}})});
      return true;
    case 232:
      plan = Read(65536);
      return true;
    case 235:
      plan = Read(7);
      return true;
    case 237:
      if (newest) {
        plan = Echoed(Z::kAckEnq, {{F::kI16}});
        plan.repeat = {F::kU16, F::kI16};
      } else {
        plan = Echoed(Z::kAckEnq, {{F::kByte}});
      }
      return true;
    case 238:
      plan = Read(12, ZarnShape::kAckRead);
      return true;
    case 239:
      // On the newest generation 239 opens the spool stream.
      if (newest) return false;
      plan = Echoed(Z::kAckEnq, {{F::kByte}});
      return true;
    case 241:
      plan = Echoed(Z::kAckEnq, {Repeat(F::kByte, 8)});
      return true;
    default:
      return false;
  }
}

void RunZarnCommand(uint8_t command, const std::vector<double>& values, int16_t& status) {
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
      SendZarnByte(command, status);
      if (status == 0) ExpectZarnByte(kZarnSyn, status);
      break;
    default:
      break;
  }
  if (status) return;
  for (size_t i = 0; i < values.size() && status == 0; ++i) {
    const ZarnField f = i < layout->size() ? (*layout)[i]
                                           : plan.repeat[(i - layout->size()) % plan.repeat.size()];
    SendField(f, values[i], status);
  }
  if (status) return;
  RunFinal(plan.final, status);
}

void RunZarnReadCommand(uint8_t command, std::vector<uint8_t>& data, int16_t& status, size_t count) {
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

bool StartZarnAckRead(uint8_t command, int16_t& status) {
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
