// Sections Coordinates (the machine table, its options, the current position,
// spindles, serial port, the workpiece zero points and the tool-length
// measurement) and C-Axis.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/drawing_state.h"
#include "core/path_helpers.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "platform/ini_file.h"
#include "startup/settings/machine_parameter_keys.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace {

// The stored copies this file reads and writes.
CoordinatesSettings& coordinates = gFileSettings.coordinates;

constexpr const char* kCoordinates = "Coordinates";
constexpr const char* kCAxisSection = "C-Axis";
// The highest serial port number the settings accept.
constexpr int16_t kMaxSerialPort = 8;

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

// x, y, z, u (and c, not in the previous generation), then the remark.
std::string ZeroPointText(int n, bool version4) {
  const ZeroPointRecord& e = gZeroPointTable[n];
  std::vector<std::string> v{IntText(e.x), IntText(e.y), IntText(e.z), IntText(e.u)};
  if (!version4) v.push_back(IntText(e.c));
  v.push_back(e.remark);
  return ListText(v);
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

// The previous generation's file has no C position.
// A key that gives no position at all (empty, or a word that is no number)
// leaves the one in hand, which nobody knows to be the machine's: it is
// marked unknown, and the next connection says so once, as it does after a
// line lost in motion, which is all the user is told of it. (Numbers of a
// wrong count or beyond the width are a fault of the file, as before.)
constexpr const char* kTablePosMissing = "\x01";

// The key's text as the file holds it; kTablePosMissing without the key. (An
// empty key reads as a missing one through the reader, which this one is
// not: a missing key is a first start.)
std::string TablePosInFile(const SettingsReader& r, IniHome home) {
  return TrimBlanks(GetPrivateProfileString(kCoordinates, "TablePos", kTablePosMissing, r.File(home)));
}

// Whether the file holds a TablePos that gives no position at all.
bool TablePosGivesNone(const SettingsReader& r, IniHome home) {
  std::string text = TablePosInFile(r, home);
  if (text == kTablePosMissing) return false;
  std::vector<std::string> words(static_cast<size_t>(std::max<int>(CollapseBlanksCountWords(text), 0)));
  SplitWordsToArray(text, words);
  if (words.empty()) return true;
  for (const std::string& word : words) {
    double number = 0;
    if (!ParseDouble(word, number) || !std::isfinite(number)) return true;
  }
  return false;
}

void ReadTablePos(SettingsReader& r, const KeyPlace& at) {
  const int count = r.version4() ? 4 : 5;
  // Kept as it stands until the next save writes the position in hand, so
  // that the flag's step after it still finds it.
  if (TablePosGivesNone(r, at.home)) {
    gStartup.tablePositionUnknown = -1;
    return;
  }
  std::vector<std::string> w;
  if (!r.Words(at.home, at.section, at.key, TablePosText(r.version4()), count, w)) return;
  WordParser p(w);
  std::array<int32_t, 5> pos = gStartup.tablePosition;
  for (int i = 0; i < count; ++i) pos[i] = p.Int32(i);
  if (!p.ok()) return r.Fault();
  gStartup.tablePosition = pos;
}

// Written blank-separated; a comma-separated list is read as well.
void ReadTableType(SettingsReader& r, const KeyPlace& at) {
  std::string text;
  if (!r.Read(at.home, at.section, at.key, TableTypeText(), text)) return;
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

// A zero point written with an empty remark has no remark word; it still
// counts, so its coordinates survive the next save.
void ReadZeroPoint(SettingsReader& r, const KeyPlace& at, int n) {
  const bool v4 = r.version4();
  const int coordinates = v4 ? 4 : 5;
  std::vector<std::string> w;
  if (!r.WordsAtLeast(at.home, at.section, at.key, ZeroPointText(n, v4), coordinates, w)) return;
  WordParser p(w);
  std::array<int32_t, 5> c{};
  for (int i = 0; i < coordinates; ++i) c[i] = p.Int32(i);
  if (!p.ok()) return r.Fault();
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

// The keys in the files' order; the machine table, its options and end
// switches are machine parameters, read by their rows (the previous
// generation's files lack some).
const KeyTable& CoordinatesKeys() {
  static const KeyTable keys = [] {
    ToolMeasurement& tool = gStartup.toolMeasurement;
    KeyTable k = {
        ListRow(Int16WordsKey("Display", {&gFileSettings.coordinateModeMask, &coordinates.machineType}))
            .PerUser()
            .Then([](SettingsReader& r) {
              if (!r.version4()) NormaliseDisplayMask(r);
            }),
        MachineParameterRow(kCoordinates, "TableSize"),
        MachineParameterRow(kCoordinates, "TableOptions"),
        // The readers have always taken the operating mode first.
        MachineParameterRow(kCoordinates, "CAxis").ReadAfterNext(),
        MachineParameterRow(kCoordinates, "OperatingMode"),
        MachineParameterRow(kCoordinates, "EndSwitch"),
        MachineParameterRow(kCoordinates, "EndSwitchU"),
        ListRow(MachineParameterKey(kCoordinates, "UAxisOptions")),
        CustomRow("TablePos", [] { return TablePosText(false); }, ReadTablePos),
        // Whether that position may be off the machine's (the line went while
        // an axis moved); the previous generation's files know nothing of it.
        // A position the key before it does not give stays unknown whatever
        // this one says.
        FlagRow("TablePosUnknown", gStartup.tablePositionUnknown).NotInVersion4().Then([](SettingsReader& r) {
          if (TablePosGivesNone(r, kCommon)) gStartup.tablePositionUnknown = -1;
        }),
        CustomRow("TableType", TableTypeText, ReadTableType),
        ListRow(MachineParameterKey(kCoordinates, "TablePara")).Then([](SettingsReader& r) {
          if (coordinates.serialPort > kMaxSerialPort) {
            coordinates.serialPort = 1;
            r.Fault();
          }
        }),
    };
    for (int n = 1; n <= kZeroPointCount; ++n)
      k.push_back(CustomRow(
          NumberedKey("ZeroPoint", n), [n] { return ZeroPointText(n, false); },
          [n](SettingsReader& r, const KeyPlace& at) { ReadZeroPoint(r, at, n); }));
    k.push_back(ListRow(Int32WordsKey("ToolLength", {&tool.point[0], &tool.point[1], &tool.point[2],
                                                     &tool.referenceLength}))
                    .Then([](SettingsReader& r) {
                      if (r.version4() && gStartup.toolMeasurement.referenceLength != 0)
                        gStartup.toolMeasurement.referencePending = 0;
                    }));
    k.push_back(Int32Row("ToolWidth", tool.currentToolWidth));
    k.push_back(FlagRow("ToolMeasured", tool.referencePending).NotInVersion4());
    k.push_back(MachineParameterRow(kCoordinates, "ToolMeasureMode"));
    return k;
  }();
  return keys;
}

// Written only: the C travel is a constant of the machine.
const KeyTable& CAxisKeys() {
  static const KeyTable keys = {CustomRow("TableSize", [] { return IntText(coordinates.tableTravel[4]); }, nullptr)};
  return keys;
}

}  // namespace

void SetCoordinatesDefaults() {
  static const FileSettings defaults;
  gFileSettings.coordinates = {};
  gFileSettings.coordinateModeMask = defaults.coordinateModeMask;
  gFileSettings.machineIsLathe = defaults.machineIsLathe;
  gStartup.tablePosition = {};
  gStartup.tablePositionUnknown = 0;
  gStartup.toolMeasurement = {};
}

void SetZeroPointDefaults() {
  for (int n = 1; n <= kZeroPointCount; ++n) {
    gZeroPointTable[n] = ZeroPointRecord{};
    gZeroPointTable[n].remark = LoadResText(n == 1 ? texts::kBaseZeroPoint : texts::kUnused);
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

void ReadCoordinatesSection(SettingsReader& r) { ReadKeys(r, kCoordinates, CoordinatesKeys()); }

void WriteCoordinatesSection(SettingsWriter& w) { WriteKeys(w, kCoordinates, CoordinatesKeys()); }

void WriteCAxisSection(SettingsWriter& w) { WriteKeys(w, kCAxisSection, CAxisKeys()); }
