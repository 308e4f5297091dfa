// The element properties dialog's model.
#include "drawing/dialogs/cad_props_dialog.h"

#include "cam/geometry/state.h"
#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace {

// Carries six property-change options between gCadPropsOptions and a model of check boxes. The
// load replays the stored options through the same functions that a user's click runs, so the
// coupling rules shape the loaded boxes too. Clicks change the model alone; the options change in
// CadPropsOk, which then prompts for the pick.
void ExclusivePair(std::array<bool, 2>& pair, int index, bool checked) {
  if (index < 0 || index > 1) return;
  pair[static_cast<size_t>(index)] = checked;
  // Unchecking leaves the partner as it is, so both boxes can be off, which PairValue stores as 0.
  if (checked) pair[static_cast<size_t>(1 - index)] = false;
}

int16_t PairValue(const std::array<bool, 2>& pair) {
  if (pair[0]) return 1;
  if (pair[1]) return 2;
  return 0;
}

}  // namespace

CadPropsModel LoadCadProps() {
  CadPropsModel m;
  const CadPropsOptions& o = gCadPropsOptions;
  // Layer has to come before colour: checking it also checks colour, and the colour click that
  // follows puts the stored colour option back. A stored layer 1 with colour 0 therefore loads as
  // exactly that.
  CadPropsGeneralClicked(m, 0, o.ChangeLayer != 0);
  CadPropsGeneralClicked(m, 1, o.ChangeColor != 0);
  CadPropsGeneralClicked(m, 2, o.ChangeLineWidth != 0);
  CadPropsGeneralClicked(m, 3, o.ChangeLineType != 0);
  if (o.ConvertMode == 1 || o.ConvertMode == 2) CadPropsConversionClicked(m, o.ConvertMode - 1, true);
  if (o.PictureOrder == 1 || o.PictureOrder == 2) CadPropsPicturesClicked(m, o.PictureOrder - 1, true);
  return m;
}

void CadPropsGeneralClicked(CadPropsModel& m, int index, bool checked) {
  if (index < 0 || index > 3) return;
  m.general[static_cast<size_t>(index)] = checked;
  if (index == 0 && checked) m.general[1] = true;
}

void CadPropsConversionClicked(CadPropsModel& m, int index, bool checked) { ExclusivePair(m.conversion, index, checked); }
void CadPropsPicturesClicked(CadPropsModel& m, int index, bool checked) { ExclusivePair(m.pictures, index, checked); }

void CadPropsOk(const CadPropsModel& m) {
  CadPropsOptions& o = gCadPropsOptions;
  o.ChangeLayer = m.general[0] ? 1 : 0;
  o.ChangeColor = m.general[1] ? 1 : 0;
  o.ChangeLineWidth = m.general[2] ? 1 : 0;
  o.ChangeLineType = m.general[3] ? 1 : 0;
  o.ConvertMode = PairValue(m.conversion);
  o.PictureOrder = PairValue(m.pictures);
  SetStatusPrompt(LoadResText(texts::kPickOrFirstCorner));
}
