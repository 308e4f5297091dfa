// Section Miscellaneous: file import and export, helix plunging, the serial
// counter, arc dissolving, workpiece copies and the spooled program run in the
// common file; the drawing defaults of the user in the per-user file.
#include <string>
#include <vector>

#include "core/state.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace {

constexpr const char* kMiscellaneous = "Miscellaneous";

// A value in low..high, any other value gives 1.
int16_t InRangeOrOne(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high ? v : 1; }

std::string CounterText() {
  return ListText({DoubleText(gStoredSerialStart), DoubleText(gStoredSerialStep), DoubleText(gSerialCounter)});
}

std::string ArcText() {
  return ListText({IntText(gStoredArcFixedStep), IntText(gStoredArcChordTolerance), IntText(gStoredArcUseFixedStep)});
}

void ReadImportExport(SettingsReader& r) {
  std::vector<std::string> w;
  int16_t v = 0;
  if (r.Words(kCommon, kMiscellaneous, "File-Import",
              ListText({IntText(gStoredDxfImportInch), IntText(gStoredHpglImportInch)}), 2, w)) {
    WordParser p(w);
    const int16_t dxf = p.Int16(0), hpgl = p.Int16(1);
    if (p.ok()) {
      gStoredDxfImportInch = dxf;
      gStoredHpglImportInch = hpgl;
    } else {
      r.Fault();
    }
  }
  if (r.Int16(kCommon, kMiscellaneous, "DxfImportType", gStoredDxfLayerAssignment, kWholePart, v))
    gStoredDxfLayerAssignment = v;

  // The working values of these keys follow at once, taken or not.
  const bool setWorking = !r.version4();
  if (r.Int16(kCommon, kMiscellaneous, "File-Export", gStoredExportFlags, kRounded, v, kOneWord))
    gStoredExportFlags = v & 3;
  if (setWorking) gExportFlags = gStoredExportFlags;
  if (r.Int16(kCommon, kMiscellaneous, "FileCompression", gStoredExportCompressed, kRounded, v, kOneWord))
    gStoredExportCompressed = v & 1;
  if (setWorking) gExportCompressed = gStoredExportCompressed;
  if (r.Int16(kCommon, kMiscellaneous, "HelixInUse", gStoredHelixAutoAdd, kRounded, v, kOneWord))
    gStoredHelixAutoAdd = v;
  if (r.Int16(kCommon, kMiscellaneous, "HelixRadius", gStoredHelixRadiusPercent, kRounded, v, kOneWord))
    gStoredHelixRadiusPercent = static_cast<int16_t>(LimitTo(v, 10, 100));
  if (setWorking) {
    gHelixAutoAdd = gStoredHelixAutoAdd;
    gHelixRadiusPercent = gStoredHelixRadiusPercent;
  }
}

void ReadCounterArcsCopies(SettingsReader& r) {
  std::vector<std::string> w;
  if (r.Words(kCommon, kMiscellaneous, "Counter", CounterText(), 3, w)) {
    WordParser p(w);
    gStoredSerialStart = p.Double(0);
    gStoredSerialStep = p.Double(1);
    gSerialCounter = p.Double(2);
  }
  if (r.Words(kCommon, kMiscellaneous, "Arc", ArcText(), 3, w)) {
    WordParser p(w);
    const int16_t step = p.Int16(0), tolerance = p.Int16(1), useStep = p.Int16(2);
    if (p.ok()) {
      gStoredArcFixedStep = step;
      gStoredArcChordTolerance = tolerance;
      gStoredArcUseFixedStep = useStep;
    } else {
      r.Fault();
    }
  }
  if (r.Words(kCommon, kMiscellaneous, "Copies",
              ListText({IntText(gStoredWorkpieceCopies[0]), IntText(gStoredWorkpieceCopies[1])}), 2, w)) {
    WordParser p(w);
    const std::array<int16_t, 2> copies{p.Int16(0), p.Int16(1)};
    if (p.ok()) gStoredWorkpieceCopies = copies;
    else r.Fault();
  }
  if (r.Words(kCommon, kMiscellaneous, "CopyOffset",
              ListText({IntText(gStoredWorkpieceCopyOffset[0]), IntText(gStoredWorkpieceCopyOffset[1])}), 2, w)) {
    WordParser p(w);
    const std::array<int32_t, 2> offset{p.Int32(0), p.Int32(1)};
    if (p.ok()) gStoredWorkpieceCopyOffset = offset;
    else r.Fault();
  }
}

void ReadSpooler(SettingsReader& r) {
  const bool setWorking = !r.version4();
  int16_t v = 0;
  if (r.Int16(kCommon, kMiscellaneous, "Spooler", gStoredSpoolerOn, kRounded, v, kOneWord)) gStoredSpoolerOn = v;
  if (setWorking) gSpoolerOn = gStoredSpoolerOn;
  if (!r.version4()) {
    if (r.Int16(kCommon, kMiscellaneous, "LookAhead", gStoredLookAheadOn, kRounded, v, kOneWord))
      gStoredLookAheadOn = v;
    gLookAheadOn = gStoredLookAheadOn;
  }
  if (r.Int16(kCommon, kMiscellaneous, "StartSpoolSize", gStoredSpoolRamSetting, kRounded, v, kOneWord))
    gStoredSpoolRamSetting = static_cast<int16_t>(LimitTo(v, 0, 31));
  if (setWorking) gSpoolRamSetting = gStoredSpoolRamSetting;
}

void ReadDrawingDefaults(SettingsReader& r) {
  int16_t v = 0;
  if (r.Int16(kUser, kMiscellaneous, "FontUnit", gStartFontUnitMm, kRounded, v, kOneWord)) gStartFontUnitMm = v;
  // A 16-bit value kept in a long.
  int32_t height = 0;
  if (r.Int32(kUser, kMiscellaneous, "StandardBemassFontHeight", gStartDimensionTextHeight, kRounded, height,
              kOneWord)) {
    if (height >= -32768 && height <= 32767) gStartDimensionTextHeight = height;
    else r.Fault();
  }
  if (r.Int16(kUser, kMiscellaneous, "LineSize", gStartLineWidth, kRounded, v, kOneWord))
    gStartLineWidth = InRangeOrOne(v, 1, 3);
  if (r.Int16(kUser, kMiscellaneous, "LineType", gStartLineType, kRounded, v, kOneWord))
    gStartLineType = InRangeOrOne(v, 1, 8);
  if (!r.version4() &&
      r.Int16(kUser, kMiscellaneous, "UserMarkPointSize", gStartMarkPointSize, kRounded, v, kOneWord))
    gStartMarkPointSize = InRangeOrOne(v, 0, 3);
}

}  // namespace

void SetMiscellaneousDefaults() {
  gStoredDxfImportInch = 0;
  gStoredHpglImportInch = -1;
  gStoredDxfLayerAssignment = 1;
  gStoredExportFlags = 0;
  gStoredExportCompressed = 0;
  gStoredHelixAutoAdd = 0;
  gStoredHelixRadiusPercent = 100;
  gStoredSerialStart = 0;
  gStoredSerialStep = 0;
  gSerialCounter = 0;
  gStoredArcFixedStep = 50;
  gStoredArcChordTolerance = 10;
  gStoredArcUseFixedStep = -1;
  gStoredWorkpieceCopies = {};
  gStoredWorkpieceCopyOffset = {};
  gStoredSpoolerOn = 0;
  gStoredLookAheadOn = 0;
  gStoredSpoolRamSetting = 0;
  gStartFontUnitMm = 0;
  gStartDimensionTextHeight = 600;
  gStartLineWidth = 1;
  gStartLineType = 1;
  gStartMarkPointSize = 1;
}

void ReadMiscellaneousSection(SettingsReader& r) {
  ReadImportExport(r);
  ReadCounterArcsCopies(r);
  ReadSpooler(r);
  ReadDrawingDefaults(r);
}

void WriteMiscellaneousSection(SettingsWriter& w) {
  w.Put(kCommon, kMiscellaneous, "File-Import",
        ListText({IntText(gStoredDxfImportInch), IntText(gStoredHpglImportInch)}));
  w.Put(kCommon, kMiscellaneous, "DxfImportType", IntText(gStoredDxfLayerAssignment));
  w.Put(kCommon, kMiscellaneous, "File-Export", IntText(gStoredExportFlags));
  w.Put(kCommon, kMiscellaneous, "FileCompression", IntText(gStoredExportCompressed));
  w.Put(kCommon, kMiscellaneous, "HelixInUse", IntText(gStoredHelixAutoAdd));
  w.Put(kCommon, kMiscellaneous, "HelixRadius", IntText(gStoredHelixRadiusPercent));
  w.Put(kCommon, kMiscellaneous, "Counter", CounterText());
  w.Put(kCommon, kMiscellaneous, "Arc", ArcText());
  w.Put(kCommon, kMiscellaneous, "Copies",
        ListText({IntText(gStoredWorkpieceCopies[0]), IntText(gStoredWorkpieceCopies[1])}));
  w.Put(kCommon, kMiscellaneous, "CopyOffset",
        ListText({IntText(gStoredWorkpieceCopyOffset[0]), IntText(gStoredWorkpieceCopyOffset[1])}));
  w.Put(kCommon, kMiscellaneous, "Spooler", IntText(gStoredSpoolerOn));
  w.Put(kCommon, kMiscellaneous, "LookAhead", IntText(gStoredLookAheadOn));
  w.Put(kCommon, kMiscellaneous, "StartSpoolSize", IntText(gStoredSpoolRamSetting));
  // The user's drawing defaults: the values in use, the line style as stored.
  w.Put(kUser, kMiscellaneous, "FontUnit", IntText(gFontUnitMm));
  w.Put(kUser, kMiscellaneous, "StandardBemassFontHeight", IntText(gDimensionTextHeight));
  w.Put(kUser, kMiscellaneous, "LineSize", IntText(gStoredCurrentLineWidth));
  w.Put(kUser, kMiscellaneous, "LineType", IntText(gStoredCurrentLineType));
  w.Put(kUser, kMiscellaneous, "UserMarkPointSize", IntText(gMarkPointSize));
}
