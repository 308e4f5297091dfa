/*
 * Builds the texts of the information views: data about a loaded file, durations, and the versions
 * of program and controller. Most results are a pair of column strings whose rows match by line
 * feeds, so both columns must grow together, which Line ensures. Controller data is first gathered
 * into a ZarnVersions value, and ControllerVersionTexts then works from that value alone. Its
 * feature flags choose between a list of master and slave versions and a model with its
 * capabilities looked up by version code.
 */
#include "machine/diagnostics/file_info.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "machine/state.h"

namespace {

constexpr char kLf = '\n';


// The first n characters of a UTF-8 text (a name typed with umlauts keeps
// whole characters).
std::string LeftChars(const std::string& s, size_t n) {
  // i counts bytes and count counts characters. The inner loop skips continuation bytes (binary
  // 10xxxxxx), so the cut never splits a character: two characters of "Müller" are three bytes. A
  // text shorter than n comes back whole.
  size_t i = 0, count = 0;
  while (i < s.size() && count < n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++count;
  }
  return s.substr(0, i);
}

// Trimming comes before the cut, so removed blanks do not use up any of the 20 characters.
std::string Name20(const std::string& s) { return LeftChars(TrimBlanks(s), 20); }

// Appends one line to each column.
void Line(TextColumns& c, const std::string& caption, const std::string& value, bool first = false) {
  // The line feed goes in front of a row, so no column ends with a spare one. The first row needs
  // its own flag because it may be empty, and an empty column could not tell it from no row at
  // all.
  if (!first) {
    c.captions += kLf;
    c.values += kLf;
  }
  c.captions += caption;
  c.values += value;
}

// Indexed by the top four bits of a slave's version word; the order is therefore fixed by the
// controller's numbering.
const char* const kSlaveKinds[4] = {"  ( XYZ-Achsen-Slave ) ", "  ( C-Achsen-Slave ) ", "  ( Relais-Slave ) ",
                                    "  ( U-Achsen-Slave ) "};

struct ModelRow {
  int16_t code;
  int model;
  std::vector<int32_t> texts;
};

// Rows hold text ids, not texts, so the wording is loaded at each use. The table is built once and
// never changed, which keeps the pointers RowOf hands out valid.
const std::vector<ModelRow>& ModelRows() {
  static const std::vector<ModelRow> rows = {
      {102, 2, {texts::kCapabilityStandard, texts::kCapabilityFourthAxis}},
      {103, 3, {texts::kCapabilityStandard, texts::kDepthControl}},
      {104, 4, {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl}},
      {105, 5, {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl}},
      {106, 6, {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl}},
      {107, 7, {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl, texts::kStepControl}},
      {108, 8, {texts::kCapabilityConverter}},
      {109,
       9,
       {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl, texts::kCapabilitySlowMoves}},
      {110,
       10,
       {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl,
        texts::kCapabilitySpecialProbing}},
      {111,
       11,
       {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl, texts::kCapabilitySlowMoves,
        texts::kCapabilitySpecialProbing}},
      {112,
       12,
       {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl,
        texts::kCapabilitySpecialDosing}},
      {200,
       13,
       {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl, texts::kCapabilitySpooler}},
      {201,
       13,
       {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl, texts::kCapabilitySpooler,
        texts::kCapabilityOptimisedProbing}},
      {210,
       13,
       {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl, texts::kCapabilitySpooler,
        texts::kCapabilityVariableLimits}},
      {211,
       13,
       {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl, texts::kCapabilitySpooler,
        texts::kCapabilityOptimisedProbing, texts::kCapabilityVariableLimits}},
      {220,
       13,
       {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl, texts::kCapabilitySpooler,
        texts::kCapabilityVariableLimits, texts::kCapabilityExternalClock}},
      {221,
       13,
       {texts::kCapabilityStandard, texts::kCapabilityFourthAxis, texts::kDepthControl, texts::kCapabilitySpooler,
        texts::kCapabilityOptimisedProbing, texts::kCapabilityVariableLimits, texts::kCapabilityExternalClock}},
  };
  return rows;
}

// The controller interfaces by generation, one name per model.
std::string ModelName(int model) { return "Zarn-Interface " + std::to_string(model); }

// The row of a code; codes 0 to 101 are model 1 with the standard set.
const ModelRow* RowOf(int16_t code) {
  // Lives for the whole run because its address is returned. Codes from 102 upwards need an exact
  // match, so 113 or any negative code ends in a null pointer that callers must check.
  static const ModelRow first{0, 1, {texts::kCapabilityStandard}};
  if (code >= 0 && code <= 101) return &first;
  for (const ModelRow& r : ModelRows())
    if (r.code == code) return &r;
  return nullptr;
}

std::string Num(int v) { return std::to_string(v); }

}  // namespace

std::string FormatDurationText(double seconds) {
  // Fractions are dropped, not rounded: 3725.9 becomes 3725, shown as 1 hour, 2 minutes and 5
  // seconds. Negative input counts as 0, and hours run on past 24.
  const double total = std::floor(std::max(0.0, seconds));
  const auto whole = static_cast<long long>(total);
  const long long h = whole / 3600, m = (whole % 3600) / 60, s = whole % 60;
  return std::to_string(h) + LoadResText(texts::kHoursUnit) + std::to_string(m) + LoadResText(texts::kMinutesUnit) +
         std::to_string(s) + LoadResText(texts::kSecondsUnit);
}

std::string DrawingFormatVersionText(int16_t version) {
  // The sign carries the platform and the magnitude the version times 100: -310 is 3.1 for Win
  // 3.1x, 340 is 3.4 for MS-DOS, and 350 or more is Win 95.
  const int magnitude = std::abs(static_cast<int>(version));
  const char* platform = version < 0 ? "Win 3.1x" : version < 350 ? "MS-DOS" : "Win 95";
  return FormatFixed2(static_cast<float>(magnitude) / 100.0f) + " " + platform;
}

TextColumns FileInformationColumns(const FileInfoSource& f) {
  TextColumns c;
  // An empty first row leaves both strings empty, but the next row then starts with a line feed,
  // which gives the blank line at the top.
  Line(c, "", "", true);
  if (f.mode == 1) {
    Line(c, LoadResText(texts::kDrawingVersionLabel), DrawingFormatVersionText(f.formatVersion));
    // 120 elements with 20 deleted show as 99. The subtraction is done in 64 bits and held at 0,
    // so an empty file does not show -1.
    Line(c, LoadResText(texts::kPartCountLabel),
         std::to_string(std::max<int64_t>(0, int64_t{f.elementCount} - f.deletedElementCount - 1)));
    Line(c, "", "");
    Line(c, LoadResText(texts::kCreatedByLabel), Name20(f.creator));
    Line(c, LoadResText(texts::kCreatedOnLabel), TrimBlanks(f.createdDate));
    Line(c, "", "");
    Line(c, LoadResText(texts::kChangedByLabel), Name20(f.changer));
    Line(c, LoadResText(texts::kChangedOnLabel), TrimBlanks(f.changedDate));
    Line(c, "", "");
    Line(c, LoadResText(texts::kPrintedOnLabel), TrimBlanks(f.printDate));
    return c;
  }
  // Mode 2 adds its line count and then goes on to the editor and date rows, which are all that
  // the remaining modes show.
  if (f.mode == 2) {
    Line(c, LoadResText(texts::kLineCountLabel), std::to_string(f.cncLineCount));
    Line(c, "", "");
  }
  Line(c, LoadResText(texts::kEditorLabel), Name20(f.creator));
  Line(c, LoadResText(texts::kDateLabel), TrimBlanks(f.createdDate));
  return c;
}

std::string MachiningTimeText(double seconds) {
  return std::string(1, kLf) + LoadResText(texts::kMachiningHoursLabel) + kLf + "       " + FormatDurationText(seconds);
}

// The third number is the same constant that ControllerVersionTexts compares with the master's
// firmware.
std::string ProgramVersionLabel(int16_t major, int16_t minor) {
  return Num(major) + "." + Num(minor) + "." + Num(kProgramFirmwareMajor) + "." + Num(4);
}

// Takes a snapshot of the controller globals, so the texts can be built later without reading them
// again. A version code of 213 gives interface major 2; zero or a negative code gives 0. The id
// figure is passed in by the caller.
ZarnVersions CurrentZarnVersions(double idFigure) {
  ZarnVersions v;
  v.versionCode = gZarnVersionCode;
  v.featureFlags = gZarnFeatureFlags;
  // The first byte of the version reply; the code keeps it as its hundreds.
  v.interfaceMajor = static_cast<uint8_t>(gZarnVersionCode > 0 ? gZarnVersionCode / 100 : 0);
  v.master = gZarnMasterVersion;
  v.hardware = gZarnHardwareVersion;
  v.slaves = gZarnSlaveVersions;
  v.idFigure = idFigure;
  return v;
}

ZarnVersions NoZarnController() { return ZarnVersions{}; }

double ZarnIdFigure(const std::array<uint8_t, 4>& id) {
  // The bytes are joined with the first one highest, and only the low 12 bits decide. An id ending
  // in 0x95, 0x40 is thus matched as 0x540 and gives 64; an unmatched id gives 0.
  const uint32_t value = (uint32_t{id[0]} << 24) | (uint32_t{id[1]} << 16) | (uint32_t{id[2]} << 8) | id[3];
  switch (value & 0xFFF) {
    case 0x540: return 64;
    case 0x740: return 128;
    default: return 0;
  }
}

std::string ZarnSlaveVersionText(uint16_t word) {
  if (word == 0) return "";
  // The word holds the kind in bits 12-15, the minor version in bits 8-11 and the major in the low
  // byte. 0x1203 is kind 1, version 3.2, and reads "3.2  ( C-Achsen-Slave ) ". A word of 0 has
  // already left as an empty text.
  const int kind = word >> 12;
  // Kinds beyond the four known boards show their number.
  const std::string kindText = kind < 4 ? kSlaveKinds[kind] : "  ( Slave " + Num(kind) + " ) ";
  return Num(word & 0xFF) + "." + Num((word >> 8) & 0xF) + kindText;
}

std::string ZarnModelText(int16_t code) {
  // A negative code gives the bare unknown text, while a code without a row puts it in the
  // parentheses where a model name would stand.
  if (code < 0) return " " + LoadResText(texts::kUnknown);
  const ModelRow* row = RowOf(code);
  return "  (" + (row ? ModelName(row->model) : LoadResText(texts::kUnknown)) + ")";
}

std::vector<std::string> ZarnCapabilityTexts(int16_t code) {
  std::vector<std::string> out;
  // An empty list stands for a negative code; a code that is merely not in the table gives a
  // single unknown entry instead.
  if (code < 0) return out;
  const ModelRow* row = RowOf(code);
  if (row == nullptr) return {LoadResText(texts::kUnknown)};
  for (int32_t id : row->texts) out.push_back(LoadResText(id));
  return out;
}

ControllerVersionView ControllerVersionTexts(const ZarnVersions& v) {
  ControllerVersionView out;
  out.matchText = "Keine Maschine/ Steuerung gefunden.";
  out.matchColour = LabelColour::kYellow;
  // This bit selects the detailed view with master and slaves; without it only the version code is
  // available to describe the controller.
  if (v.featureFlags & 0x2000) {
    if (v.versionCode <= 0) {
      out.columns.captions = std::string(1, kLf) + LoadResText(texts::kControllerVersionLabel);
    } else {
      TextColumns& c = out.columns;
      Line(c, "", "", true);
      Line(c, LoadResText(texts::kVersions), "");
      Line(c, LoadResText(texts::kInterfaceVersionLabel), FormatFixed2(v.interfaceMajor));
      Line(c, LoadResText(texts::kSoftwareMasterLabel),
           Num(v.master[0]) + "." + Num(v.master[1]) + "   (" + Num(v.hardware[0]) + "." + Num(v.hardware[1]) +
               ") (" + Num(static_cast<int>(v.idFigure)) + ")");
      // The eight captions must have consecutive text ids, 5193 to 5200. Empty slots still get a
      // row, so each version stays beside its own caption.
      for (int i = 0; i < 8; ++i)
        Line(c, LoadResText(5193 + i), ZarnSlaveVersionText(v.slaves[static_cast<size_t>(i)]));
      c.values += kLf;
      // Each slave's major version, the low byte, must equal the master's; words of 0 are skipped.
      // With master 4, the word 0x0104 fits and 0x0105 does not. With no slaves at all the result
      // is true.
      const bool fits = std::all_of(v.slaves.begin(), v.slaves.end(),
                                    [&](uint16_t w) { return w == 0 || (w & 0xFF) == v.master[0]; });
      out.firmwareText = fits ? "Firmware-Version O.K.!" : "Firmware-Version NICHT O.K.!";
      out.firmwareColour = fits ? LabelColour::kGreen : LabelColour::kRed;
      if (fits) {
        // The program is compared with the master alone, which is enough here because the slaves
        // were just found to share its major version.
        const bool same = v.master[0] == kProgramFirmwareMajor;
        out.matchText = same ? "talvo75-Version und Firmware-Version stimmen überein!"
                             : "talvo75-Version und Firmware-Version stimmen NICHT überein!";
        out.matchColour = same ? LabelColour::kGreen : LabelColour::kRed;
      }
    }
  } else {
    // Both columns start with the same two line feeds, which keeps the version number level with
    // its caption.
    out.columns.captions = std::string(2, kLf) + LoadResText(texts::kControllerVersionLabel);
    // A code of 210 shows as 2.1 followed by its model; for zero or below the number is left out
    // and only the model text remains.
    const std::string number = v.versionCode <= 0 ? "" : FormatFixed2(static_cast<float>(v.versionCode) / 100.0f);
    out.columns.values = std::string(2, kLf) + number + ZarnModelText(v.versionCode);
    out.capabilities = ZarnCapabilityTexts(v.versionCode);
  }
  // Depends on the version code alone, 1 to 499, whichever branch filled the columns.
  out.listVisible = v.versionCode >= 1 && v.versionCode < 500;
  return out;
}
