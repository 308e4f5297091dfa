// The one-click commands over a picked part: path correction, pocket,
// thinning, rounding and chamfering, contours and islands, and the selective
// fillet and chamfer of two lines. Each click with a pick runs its operation
// once after its own undo point; the command stays for the next part.
#include <algorithm>
#include <array>

#include "cam/geometry/state.h"
#include "core/command_ids.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/geometry_operations.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"

namespace {

using Operation = void (*)(GeometryOperations& ops, int32_t& picked, int16_t& status);

struct ContourCommandRow {
  int32_t id;
  Operation run;
  int32_t promptAfter;
  bool cornerPick;  // the two lines the corner pick found, not gSelectedElement
};

int32_t ContourIdOf(int32_t element) {
  const ElementRecord* r = SeekElement(element);
  return r != nullptr ? r->contourId : 0;
}

void Pocket(GeometryOperations& ops, int32_t& picked, int16_t& status) {
  if (ContourIdOf(picked) != 0)
    ops.GenerateTasche(picked, status);
  else
    ops.ClearPickedPartPocket(picked, status);
}

constexpr std::array kRows = std::to_array<ContourCommandRow>({
    {1052, [](GeometryOperations& o, int32_t& p, int16_t& s) { o.CorrectContourPath(p, s); }, texts::kPickPart, false},
    {1077, Pocket, texts::kPickPart, false},
    {1079, [](GeometryOperations& o, int32_t& p, int16_t& s) { o.ReducePickedPartPoints(p, s); }, texts::kPickPart,
     false},
    {1080, [](GeometryOperations& o, int32_t& p, int16_t& s) { o.RoundOrChamferContour(p, true, s); },
     texts::kPickPart, false},
    {1081, [](GeometryOperations& o, int32_t& p, int16_t& s) { o.RoundOrChamferContour(p, false, s); },
     texts::kPickPart, false},
    {1111, [](GeometryOperations& o, int32_t& p, int16_t& s) { o.GenerateKontur(p, s); }, texts::kPickPart, false},
    {1112, [](GeometryOperations& o, int32_t& p, int16_t& s) { o.DissolveKontur(p, s); }, texts::kPickContour, false},
    {1113, [](GeometryOperations& o, int32_t& p, int16_t& s) { o.AssignInsel(p, s); }, texts::kPickIsland, false},
    {1114, [](GeometryOperations& o, int32_t& p, int16_t& s) { o.DissolveInsel(p, s); }, texts::kPickIsland, false},
    {1115, nullptr, texts::kPickLines, true},
    {1116, nullptr, texts::kPickLines, true},
});

const ContourCommandRow* FindRow(int32_t id) {
  const auto it = std::find_if(kRows.begin(), kRows.end(), [id](const ContourCommandRow& r) { return r.id == id; });
  return it != kRows.end() ? &*it : nullptr;
}

// INSEL ZUWEISEN's first step: the outer contour the islands will belong to.
void TakeOuterContour() {
  if (gSelectedElement <= 0) return;
  gOuterKonturNo = ContourIdOf(gSelectedElement);
  PicDrawFrame().Refresh();
  SetStatusPrompt(LoadResText(texts::kPickIsland));
  gCommandStep = 1;
}

}  // namespace

void ContourOperationClick() {
  const ContourCommandRow* row = FindRow(gCadFunction);
  if (row == nullptr) return;
  if (!StoreHasRoom()) return;
  if (gCadFunction == kCmdIslandAssign && gCommandStep == 0) return TakeOuterContour();
  if (row->cornerPick ? (PickedCornerFirst() <= 0 || PickedCornerSecond() <= 0) : gSelectedElement <= 0) return;
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  SetUndoPoint();
  GeometryOperations& ops = GeometryOperationsInForce();
  int16_t status = 0;
  if (row->cornerPick)
    ops.JoinTwoLinesCorner(PickedCornerFirst(), PickedCornerSecond(), gCadFunction == kCmdRoundSelective, status);
  else
    row->run(ops, gSelectedElement, status);
  // The operation repainted the frame while its hover search was off, so the
  // cross came back without the pick box; drawn again with the search back
  // on, the next pointer move erases the cross and its box where they stand.
  RedrawCursorCross();
  PicDrawFrame().Refresh();
  SetStatusPrompt(LoadResText(row->promptAfter));
  gCadFunctionRunning = 0;
}
