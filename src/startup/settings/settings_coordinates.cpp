// Sections Coordinates (the machine table, its options, the current position,
// spindles, serial port, the workpiece zero points and the tool-length
// measurement) and C-Axis.
#include <string>
#include <vector>

#include "core/path_helpers.h"
#include "core/text/res_text.h"
#include "core/state.h"
#include "startup/settings/machine_parameter_keys.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace {

// The stored copies this file reads and writes.
CoordinatesSettings& coordinates = gFileSettings.coordinates;

constexpr const char* kCoordinates = "Coordinates";
constexpr const char* kCAxisSection = "C-Axis";
constexpr int kTextUnused = 4158;     // "unbenutzt"
constexpr int kTextBaseZeroPoint = 3875;  // "Basis Werkstück-Nullpunkt (BWNP)"
// The highest serial port number the settings accept.
constexpr int16_t kMaxSerialPort = 8;

std::string DisplayText() {
  return ListText({IntText(gFileSettings.coordinateModeMask), IntText(coordinates.machineType)});
}

std::string TablePosText(bool version4) {
  std::vector<std::string> v;
  for (int i = 0; i < (version4 ? 4 : 5); ++i) v.push_back(IntText(gStartup.tablePosition[i]));
  return ListText(v);
}

std::string TableTypeText() {
  std::vector<std::string> v;
  for (int32_t x : coordinates.spindleMinSpeed) v.push_back(IntText(x));
  for (int32_t x : coordinates.spindleMaxSpeed) v.push_back(IntText(x));
  for (float x : coordinates.machineKindFeedFactor) v.push_back(SingleText(x));
  v.push_back(IntText(coordinates.machineKindIndex));
  v.push_back(IntText(coordinates.spindleIndex));
  return ListText(v);
}

// Keys that only machine parameters make up, from the machine parameter table.
const ListKey& TableParaKey() {
  static const ListKey key = MachineParameterKey(kCoordinates, "TablePara");
  return key;
}
const ListKey& UAxisOptionsKey() {
  static const ListKey key = MachineParameterKey(kCoordinates, "UAxisOptions");
  return key;
}

// x, y, z, u (and c, not in the previous generation), then the remark.
std::string ZeroPointText(int n, bool version4) {
  const ZeroPointRecord& e = gZeroPointTable[n];
  std::vector<std::string> v{IntText(e.x), IntText(e.y), IntText(e.z), IntText(e.u)};
  if (!version4) v.push_back(IntText(e.c));
  v.push_back(e.remark);
  return ListText(v);
}

std::string ToolLengthText() {
  return ListText({IntText(gStartup.toolMeasurement.point[0]), IntText(gStartup.toolMeasurement.point[1]),
                   IntText(gStartup.toolMeasurement.point[2]), IntText(gStartup.toolMeasurement.referenceLength)});
}

// Only bits 0..3; at least one of absolute/relative and one of cartesian/polar.
void NormaliseDisplayMask(SettingsReader& r) {
  const int16_t before = gFileSettings.coordinateModeMask;
  int16_t mask = before & 15;
  if ((mask & 3) == 0) mask |= 1;
  if ((mask & 12) == 0) mask |= 4;
  gFileSettings.coordinateModeMask = mask;
  gCoordinateModeMask = mask;
  if (mask != before) r.Fault();
}

void ReadDisplay(SettingsReader& r) {
  std::vector<std::string> w;
  if (r.Words(kUser, kCoordinates, "Display", DisplayText(), 2, w)) {
    WordParser p(w);
    const int16_t mask = p.Int16(0), type = p.Int16(1);
    if (p.ok()) {
      gFileSettings.coordinateModeMask = mask;
      coordinates.machineType = type;
    } else {
      r.Fault();
    }
  }
  if (!r.version4()) NormaliseDisplayMask(r);
}

void ReadTablePos(SettingsReader& r) {
  const int count = r.version4() ? 4 : 5;
  std::vector<std::string> w;
  if (!r.Words(kCommon, kCoordinates, "TablePos", TablePosText(r.version4()), count, w)) return;
  WordParser p(w);
  std::array<int32_t, 5> pos = gStartup.tablePosition;
  for (int i = 0; i < count; ++i) pos[i] = p.Int32(i);
  if (!p.ok()) return r.Fault();
  gStartup.tablePosition = pos;
}

void ReadTableType(SettingsReader& r) {
  // Written blank-separated; a comma-separated list is read as well.
  std::string text;
  if (!r.Read(kCommon, kCoordinates, "TableType", TableTypeText(), text)) return;
  for (char& ch : text)
    if (ch == ',') ch = ' ';
  if (CollapseBlanksCountWords(text) != 14) return r.Fault();
  std::vector<std::string> w(14);
  SplitWordsToArray(text, w);
  WordParser p(w);
  std::array<int32_t, 4> minSpeed{}, maxSpeed{};
  std::array<float, 4> factor{};
  for (size_t i = 0; i < 4; ++i) minSpeed[i] = p.Int32(i);
  for (size_t i = 0; i < 4; ++i) maxSpeed[i] = p.Int32(4 + i);
  for (size_t i = 0; i < 4; ++i) factor[i] = p.Single(8 + i);
  const int16_t machineKind = p.Int16(12), spindle = p.Int16(13);
  if (!p.ok()) return r.Fault();
  coordinates.spindleMinSpeed = minSpeed;
  coordinates.spindleMaxSpeed = maxSpeed;
  coordinates.machineKindFeedFactor = factor;
  coordinates.machineKindIndex = machineKind;
  coordinates.spindleIndex = spindle;
}

void ReadZeroPoints(SettingsReader& r) {
  // A zero point written with an empty remark has no remark word; it still
  // counts, so its coordinates survive the next save.
  const bool v4 = r.version4();
  const int coordinates = v4 ? 4 : 5;
  for (int n = 1; n <= kZeroPointCount; ++n) {
    std::vector<std::string> w;
    if (!r.WordsAtLeast(kCommon, kCoordinates, NumberedKey("ZeroPoint", n), ZeroPointText(n, v4), coordinates, w))
      continue;
    WordParser p(w);
    std::array<int32_t, 5> c{};
    for (int i = 0; i < coordinates; ++i) c[i] = p.Int32(i);
    if (!p.ok()) {
      r.Fault();
      continue;
    }
    std::string remark;
    for (size_t i = coordinates; i < w.size(); ++i) remark += (remark.empty() ? "" : " ") + w[i];
    ZeroPointRecord& e = gZeroPointTable[n];
    e.x = c[0];
    e.y = c[1];
    e.z = c[2];
    e.u = c[3];
    if (!v4) e.c = c[4];
    e.remark = remark;
  }
}

void ReadToolLength(SettingsReader& r) {
  std::vector<std::string> w;
  if (r.Words(kCommon, kCoordinates, "ToolLength", ToolLengthText(), 4, w)) {
    WordParser p(w);
    std::array<int32_t, 4> v{};
    for (size_t i = 0; i < 4; ++i) v[i] = p.Int32(i);
    if (p.ok()) {
      for (size_t i = 0; i < 3; ++i) gStartup.toolMeasurement.point[i] = v[i];
      gStartup.toolMeasurement.referenceLength = v[3];
    } else {
      r.Fault();
    }
  }
  if (r.version4() && gStartup.toolMeasurement.referenceLength != 0) gStartup.toolMeasurement.referencePending = 0;
}

}  // namespace

void SetCoordinatesDefaults() {
  static const FileSettings defaults;
  gFileSettings.coordinates = {};
  gFileSettings.coordinateModeMask = defaults.coordinateModeMask;
  gFileSettings.machineIsLathe = defaults.machineIsLathe;
  gStartup.tablePosition = {};
  gStartup.toolMeasurement = {};
}

void SetZeroPointDefaults() {
  for (int n = 1; n <= kZeroPointCount; ++n) {
    gZeroPointTable[n] = ZeroPointRecord{};
    gZeroPointTable[n].remark = LoadResText(n == 1 ? kTextBaseZeroPoint : kTextUnused);
  }
  // On a lathe a turned part lies at negative lengths from its face and its
  // radii count from the turning axis towards the Z reference: with the base
  // zero point at the reference a first start refuses every part. At the far
  // ends of the X and Z travels, a part that fits the travels passes them.
  if (gFileSettings.machineIsLathe != 0) {
    gZeroPointTable[1].x = coordinates.tableTravel[0];
    gZeroPointTable[1].z = coordinates.tableTravel[2];
  }
}

void ReadCoordinatesSection(SettingsReader& r) {
  const bool v4 = r.version4();
  ReadDisplay(r);
  // The machine table, its options and end switches: machine parameters,
  // read by their rows (the previous generation's files lack some).
  for (const char* key : {"TableSize", "TableOptions", "OperatingMode", "CAxis", "EndSwitch", "EndSwitchU"})
    ReadMachineParameterKey(r, kCoordinates, key);
  int16_t v16 = 0;
  int32_t v32 = 0;
  ReadListKeys(r, kCoordinates, {UAxisOptionsKey()});
  ReadTablePos(r);
  ReadTableType(r);
  ReadListKeys(r, kCoordinates, {TableParaKey()});
  if (coordinates.serialPort > kMaxSerialPort) {
    coordinates.serialPort = 1;
    r.Fault();
  }
  ReadZeroPoints(r);
  ReadToolLength(r);
  if (r.Int32(kCommon, kCoordinates, "ToolWidth", gStartup.toolMeasurement.currentToolWidth, kRounded, v32))
    gStartup.toolMeasurement.currentToolWidth = v32;
  if (!v4) {
    if (r.Flag(kCommon, kCoordinates, "ToolMeasured", gStartup.toolMeasurement.referencePending, v16))
      gStartup.toolMeasurement.referencePending = v16;
  }
  ReadMachineParameterKey(r, kCoordinates, "ToolMeasureMode");
}

void WriteCoordinatesSection(SettingsWriter& w) {
  w.Put(kUser, kCoordinates, "Display", DisplayText());
  for (const char* key : {"TableSize", "TableOptions", "CAxis", "OperatingMode", "EndSwitch", "EndSwitchU"})
    WriteMachineParameterKey(w, kCoordinates, key);
  w.Put(kCommon, kCoordinates, "UAxisOptions", UAxisOptionsKey().text());
  w.Put(kCommon, kCoordinates, "TablePos", TablePosText(false));
  w.Put(kCommon, kCoordinates, "TableType", TableTypeText());
  w.Put(kCommon, kCoordinates, "TablePara", TableParaKey().text());
  for (int n = 1; n <= kZeroPointCount; ++n)
    w.Put(kCommon, kCoordinates, NumberedKey("ZeroPoint", n), ZeroPointText(n, false));
  w.Put(kCommon, kCoordinates, "ToolLength", ToolLengthText());
  w.Put(kCommon, kCoordinates, "ToolWidth", IntText(gStartup.toolMeasurement.currentToolWidth));
  w.Put(kCommon, kCoordinates, "ToolMeasured", IntText(gStartup.toolMeasurement.referencePending));
  WriteMachineParameterKey(w, kCoordinates, "ToolMeasureMode");
}

void WriteCAxisSection(SettingsWriter& w) {
  w.Put(kCommon, kCAxisSection, "TableSize", IntText(coordinates.tableTravel[4]));
}
