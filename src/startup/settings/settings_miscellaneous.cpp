// Section Miscellaneous: file import and export, helix plunging, the serial
// counter, arc dissolving, workpiece copies and the spooled program run in the
// common file; the drawing defaults of the user in the per-user file.
#include <functional>
#include <string>

#include "core/drawing_state.h"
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
std::function<int16_t(int16_t)> InRangeOrOne(int16_t low, int16_t high) {
  return [low, high](int16_t v) -> int16_t { return v >= low && v <= high ? v : 1; };
}

int16_t BitsOf(int16_t v, int16_t bits) { return static_cast<int16_t>(v & bits); }

// The keys in the files' order. The drawing defaults are the user's: they are
// read into the stored copy and written from the values in use, the line
// style from its saved copy.
const KeyTable& MiscellaneousKeys() {
  static const KeyTable keys = {
      ListRow(Int16WordsKey("File-Import", {&misc.dxfImportInch, &misc.hpglImportInch})),
      Int16Row("DxfImportType", misc.dxfLayerAssignment, kWholePart),
      // The working values of these keys follow at once, taken or not.
      Int16Row("File-Export", misc.exportFlags, kRounded, kOneWord, [](int16_t v) { return BitsOf(v, 3); })
          .Follows([] { gExportFlags = misc.exportFlags; }),
      Int16Row("FileCompression", misc.exportCompressed, kRounded, kOneWord, [](int16_t v) { return BitsOf(v, 1); })
          .Follows([] { gExportCompressed = misc.exportCompressed; }),
      Int16Row("HelixInUse", misc.helixAutoAdd, kRounded, kOneWord).Follows([] { gHelixAutoAdd = misc.helixAutoAdd; }),
      Int16Row("HelixRadius", misc.helixRadiusPercent, kRounded, kOneWord,
               [](int16_t v) { return static_cast<int16_t>(LimitTo(v, 10, 100)); })
          .Follows([] { gHelixRadiusPercent = misc.helixRadiusPercent; }),
      ListRow(DoubleWordsKey("Counter", {&misc.serialStart, &gFileSettings.serialStep, &gSerialCounter})),
      ListRow(Int16WordsKey("Arc", {&misc.arcFixedStep, &misc.arcChordTolerance, &misc.arcUseFixedStep})),
      ListRow(Int16ListKey("Copies", misc.workpieceCopies)),
      ListRow(Int32ListKey("CopyOffset", misc.workpieceCopyOffset)),
      // Machine parameters; the working copy follows them at once.
      MachineParameterRow(kMiscellaneous, "Spooler"),
      MachineParameterRow(kMiscellaneous, "LookAhead"),
      MachineParameterRow(kMiscellaneous, "StartSpoolSize"),
      Int16Row("FontUnit", drawing.fontUnitMm, kRounded, kOneWord).PerUser().WrittenAs([] {
        return IntText(gFontUnitMm);
      }),
      // A 16-bit value kept in a long.
      Int32Row("StandardBemassFontHeight", drawing.dimensionTextHeight, kRounded, kOneWord,
               [](int32_t v) { return v >= -32768 && v <= 32767; })
          .PerUser()
          .WrittenAs([] { return IntText(gDimensionTextHeight); }),
      // A text that is no number gives 1, as any size outside 1..3 does.
      Int16OrZeroRow("LineSize", drawing.lineWidth, kRounded, kOneWord, InRangeOrOne(1, 3)).PerUser().WrittenAs([] {
        return IntText(gFileSettings.savedLineWidth);
      }),
      Int16Row("LineType", drawing.lineType, kRounded, kOneWord, InRangeOrOne(1, 8)).PerUser().WrittenAs([] {
        return IntText(gFileSettings.savedLineType);
      }),
      Int16Row("UserMarkPointSize", drawing.markPointSize, kRounded, kOneWord, InRangeOrOne(0, 3))
          .PerUser()
          .NotInVersion4()
          .WrittenAs([] { return IntText(gMarkPointSize); }),
  };
  return keys;
}

}  // namespace

void SetMiscellaneousDefaults() {
  static const FileSettings defaults;
  gFileSettings.miscellaneous = {};
  gFileSettings.serialStep = defaults.serialStep;
  gSerialCounter = 0;
  gFileSettings.drawingDefaults = {};
}

void ReadMiscellaneousSection(SettingsReader& r) { ReadKeys(r, kMiscellaneous, MiscellaneousKeys()); }

void WriteMiscellaneousSection(SettingsWriter& w) { WriteKeys(w, kMiscellaneous, MiscellaneousKeys()); }
