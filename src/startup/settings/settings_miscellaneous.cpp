// Section Miscellaneous: file import and export, helix plunging, the serial
// counter, arc dissolving, workpiece copies and the spooled program run in the
// common file; the drawing defaults of the user in the per-user file.
#include <string>
#include <vector>

#include "core/state.h"
#include "startup/settings/machine_parameter_keys.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace {

// The stored copies this file reads and writes.
MiscellaneousSettings& misc = gFileSettings.miscellaneous;
DrawingDefaultSettings& drawing = gFileSettings.drawingDefaults;

constexpr const char* kMiscellaneous = "Miscellaneous";

// A value in low..high, any other value gives 1.
int16_t InRangeOrOne(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high ? v : 1; }

std::string CounterText() {
  return ListText({DoubleText(misc.serialStart), DoubleText(gFileSettings.serialStep), DoubleText(gSerialCounter)});
}

std::string ArcText() {
  return ListText({IntText(misc.arcFixedStep), IntText(misc.arcChordTolerance), IntText(misc.arcUseFixedStep)});
}

void ReadImportExport(SettingsReader& r) {
  std::vector<std::string> w;
  int16_t v = 0;
  if (r.Words(kCommon, kMiscellaneous, "File-Import",
              ListText({IntText(misc.dxfImportInch), IntText(misc.hpglImportInch)}), 2, w)) {
    WordParser p(w);
    const int16_t dxf = p.Int16(0), hpgl = p.Int16(1);
    if (p.ok()) {
      misc.dxfImportInch = dxf;
      misc.hpglImportInch = hpgl;
    } else {
      r.Fault();
    }
  }
  if (r.Int16(kCommon, kMiscellaneous, "DxfImportType", misc.dxfLayerAssignment, kWholePart, v))
    misc.dxfLayerAssignment = v;

  // The working values of these keys follow at once, taken or not.
  const bool setWorking = !r.version4();
  if (r.Int16(kCommon, kMiscellaneous, "File-Export", misc.exportFlags, kRounded, v, kOneWord))
    misc.exportFlags = v & 3;
  if (setWorking) gExportFlags = misc.exportFlags;
  if (r.Int16(kCommon, kMiscellaneous, "FileCompression", misc.exportCompressed, kRounded, v, kOneWord))
    misc.exportCompressed = v & 1;
  if (setWorking) gExportCompressed = misc.exportCompressed;
  if (r.Int16(kCommon, kMiscellaneous, "HelixInUse", misc.helixAutoAdd, kRounded, v, kOneWord)) misc.helixAutoAdd = v;
  if (r.Int16(kCommon, kMiscellaneous, "HelixRadius", misc.helixRadiusPercent, kRounded, v, kOneWord))
    misc.helixRadiusPercent = static_cast<int16_t>(LimitTo(v, 10, 100));
  if (setWorking) {
    gHelixAutoAdd = misc.helixAutoAdd;
    gHelixRadiusPercent = misc.helixRadiusPercent;
  }
}

void ReadCounterArcsCopies(SettingsReader& r) {
  std::vector<std::string> w;
  if (r.Words(kCommon, kMiscellaneous, "Counter", CounterText(), 3, w)) {
    WordParser p(w);
    misc.serialStart = p.Double(0);
    gFileSettings.serialStep = p.Double(1);
    gSerialCounter = p.Double(2);
  }
  if (r.Words(kCommon, kMiscellaneous, "Arc", ArcText(), 3, w)) {
    WordParser p(w);
    const int16_t step = p.Int16(0), tolerance = p.Int16(1), useStep = p.Int16(2);
    if (p.ok()) {
      misc.arcFixedStep = step;
      misc.arcChordTolerance = tolerance;
      misc.arcUseFixedStep = useStep;
    } else {
      r.Fault();
    }
  }
  if (r.Words(kCommon, kMiscellaneous, "Copies",
              ListText({IntText(misc.workpieceCopies[0]), IntText(misc.workpieceCopies[1])}), 2, w)) {
    WordParser p(w);
    const std::array<int16_t, 2> copies{p.Int16(0), p.Int16(1)};
    if (p.ok()) misc.workpieceCopies = copies;
    else r.Fault();
  }
  if (r.Words(kCommon, kMiscellaneous, "CopyOffset",
              ListText({IntText(misc.workpieceCopyOffset[0]), IntText(misc.workpieceCopyOffset[1])}), 2, w)) {
    WordParser p(w);
    const std::array<int32_t, 2> offset{p.Int32(0), p.Int32(1)};
    if (p.ok()) misc.workpieceCopyOffset = offset;
    else r.Fault();
  }
}

// Machine parameters; the working copy follows them at once.
void ReadSpooler(SettingsReader& r) {
  for (const char* key : {"Spooler", "LookAhead", "StartSpoolSize"}) ReadMachineParameterKey(r, kMiscellaneous, key);
}

void ReadDrawingDefaults(SettingsReader& r) {
  int16_t v = 0;
  if (r.Int16(kUser, kMiscellaneous, "FontUnit", drawing.fontUnitMm, kRounded, v, kOneWord)) drawing.fontUnitMm = v;
  // A 16-bit value kept in a long.
  int32_t height = 0;
  if (r.Int32(kUser, kMiscellaneous, "StandardBemassFontHeight", drawing.dimensionTextHeight, kRounded, height,
              kOneWord)) {
    if (height >= -32768 && height <= 32767) drawing.dimensionTextHeight = height;
    else r.Fault();
  }
  if (r.Int16(kUser, kMiscellaneous, "LineSize", drawing.lineWidth, kRounded, v, kOneWord))
    drawing.lineWidth = InRangeOrOne(v, 1, 3);
  if (r.Int16(kUser, kMiscellaneous, "LineType", drawing.lineType, kRounded, v, kOneWord))
    drawing.lineType = InRangeOrOne(v, 1, 8);
  if (!r.version4() &&
      r.Int16(kUser, kMiscellaneous, "UserMarkPointSize", drawing.markPointSize, kRounded, v, kOneWord))
    drawing.markPointSize = InRangeOrOne(v, 0, 3);
}

}  // namespace

void SetMiscellaneousDefaults() {
  static const FileSettings defaults;
  gFileSettings.miscellaneous = {};
  gFileSettings.serialStep = defaults.serialStep;
  gSerialCounter = 0;
  gFileSettings.drawingDefaults = {};
}

void ReadMiscellaneousSection(SettingsReader& r) {
  ReadImportExport(r);
  ReadCounterArcsCopies(r);
  ReadSpooler(r);
  ReadDrawingDefaults(r);
}

void WriteMiscellaneousSection(SettingsWriter& w) {
  w.Put(kCommon, kMiscellaneous, "File-Import", ListText({IntText(misc.dxfImportInch), IntText(misc.hpglImportInch)}));
  w.Put(kCommon, kMiscellaneous, "DxfImportType", IntText(misc.dxfLayerAssignment));
  w.Put(kCommon, kMiscellaneous, "File-Export", IntText(misc.exportFlags));
  w.Put(kCommon, kMiscellaneous, "FileCompression", IntText(misc.exportCompressed));
  w.Put(kCommon, kMiscellaneous, "HelixInUse", IntText(misc.helixAutoAdd));
  w.Put(kCommon, kMiscellaneous, "HelixRadius", IntText(misc.helixRadiusPercent));
  w.Put(kCommon, kMiscellaneous, "Counter", CounterText());
  w.Put(kCommon, kMiscellaneous, "Arc", ArcText());
  w.Put(kCommon, kMiscellaneous, "Copies",
        ListText({IntText(misc.workpieceCopies[0]), IntText(misc.workpieceCopies[1])}));
  w.Put(kCommon, kMiscellaneous, "CopyOffset",
        ListText({IntText(misc.workpieceCopyOffset[0]), IntText(misc.workpieceCopyOffset[1])}));
  for (const char* key : {"Spooler", "LookAhead", "StartSpoolSize"}) WriteMachineParameterKey(w, kMiscellaneous, key);
  // The user's drawing defaults: the values in use, the line style as stored.
  w.Put(kUser, kMiscellaneous, "FontUnit", IntText(gFontUnitMm));
  w.Put(kUser, kMiscellaneous, "StandardBemassFontHeight", IntText(gDimensionTextHeight));
  w.Put(kUser, kMiscellaneous, "LineSize", IntText(gFileSettings.savedLineWidth));
  w.Put(kUser, kMiscellaneous, "LineType", IntText(gFileSettings.savedLineType));
  w.Put(kUser, kMiscellaneous, "UserMarkPointSize", IntText(gMarkPointSize));
}
