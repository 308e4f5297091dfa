// The import and export options: current values for the run, saved values for
// the settings file.
#include "files/dxf/import_options.h"

#include "startup/settings/settings_files.h"
#include "startup/state.h"

// For the two export words only bit 0 counts; the other four are plain numbers.
void ImportParaModel::Load() {
  dxfInch = gDxfImportInch != 0;
  hpglPlotter = gHpglImportInch != 0;
  exportProgram = (gExportFlags & 1) != 0;
  compressed = (gExportCompressed & 1) != 0;
  helix = gHelixAutoAdd != 0;
  // A radius of 70 percent shows as overlap 30; a stored value outside 10..100 fails
  // OverlapInRange.
  overlap = 100 - gHelixRadiusPercent;
}

// Does not check overlap itself, so OverlapInRange has to hold beforehand.
void ImportParaModel::Press(int16_t button) const {
  if (button != 0 && button != 1) return;
  gDxfImportInch = dxfInch ? int16_t{-1} : int16_t{0};
  gHpglImportInch = hpglPlotter ? int16_t{-1} : int16_t{0};
  // Replaces bit 0 alone and keeps the others: 6 becomes 7 when ticked, 7 becomes 6 when not.
  gExportFlags = static_cast<int16_t>(exportProgram ? (gExportFlags | 1) : (gExportFlags & ~1));
  gExportCompressed = static_cast<int16_t>(compressed ? (gExportCompressed | 1) : (gExportCompressed & ~1));
  gHelixAutoAdd = helix ? int16_t{-1} : int16_t{0};
  gHelixRadiusPercent = static_cast<int16_t>(100 - overlap);
  if (button != 1) return;
  // A reference, so the assignments below change gFileSettings itself before SaveAllSettings runs.
  MiscellaneousSettings& saved = gFileSettings.miscellaneous;
  saved.dxfImportInch = gDxfImportInch;
  saved.hpglImportInch = gHpglImportInch;
  saved.exportFlags = gExportFlags;
  saved.exportCompressed = gExportCompressed;
  saved.helixAutoAdd = gHelixAutoAdd;
  saved.helixRadiusPercent = static_cast<int16_t>(100 - overlap);
  SaveAllSettings();
}
