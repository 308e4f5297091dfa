// Machining-database rows in the technology dialogs.
#include "cam/techno/machining_record_labels.h"

#include "cam/techno/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace {
// The fastest speed of the Metabo unit's stages.
constexpr double kMetaboMaxRpm = 27000;
}  // namespace

void ShowMachiningRecordData(TechnoDialogModel& dialog, int32_t recordId, const std::string& materialLabel,
                             const std::string& typeLabel, const std::string& stageLabel,
                             const std::string& remarkBox) {
  // Clearing comes before the early returns, so a failed lookup cannot leave the previous record's
  // data on show.
  for (const std::string* label : {&materialLabel, &typeLabel, &stageLabel}) dialog.SetCaption(*label, "");
  dialog.SetText(remarkBox, "");
  if (recordId < 0 || !gMachiningRecordset) return;
  MachiningRecordRow row;
  if (!gMachiningRecordset->FindById(recordId, row)) return;
  dialog.SetCaption(materialLabel, row.material);
  // The limit is inclusive: 27000 rpm still shows the unit's name and its speed stage. From above
  // it, say 27001, only the type label is written and the stage label keeps the empty text set at
  // the top.
  if (row.rpm <= kMetaboMaxRpm) {
    dialog.SetCaption(typeLabel, LoadResText(texts::kMetabo));
    dialog.SetCaption(stageLabel, row.speedStage);
  } else {
    dialog.SetCaption(typeLabel, LoadResText(texts::kHighFrequency));
  }
  dialog.SetText(remarkBox, row.remark);
}
