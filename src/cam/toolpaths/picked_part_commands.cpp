// Picked-part pocket and thinning over the contour-chain steps.
#include "cam/toolpaths/picked_part_commands.h"

#include <vector>

#include "cam/geometry/contour_chain.h"
#include "cam/geometry/element_edit.h"
#include "cam/geometry/picked_command.h"
#include "cam/geometry/state.h"
#include "cam/toolpaths/clearing.h"
#include "cam/toolpaths/command_results.h"
#include "cam/toolpaths/state.h"
#include "cam/toolpaths/text_outline_commands.h"
#include "cam/toolpaths/toolpath_helpers.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/cycles/cycle_state.h"

namespace {

constexpr int16_t kLayer9 = 9;

// These types can be joined end to end into a chain. A picked part of another type, such as a
// circle, falls through PickedPartCommand without a change unless a text branch takes it.
bool StartsChain(int16_t type) {
  return type == kElLine || type == kElArc || type == kElPolygon || type == kElCurveInterpolation ||
         type == kElCurveApproximation || type == kElFreehand;
}

// What the two commands do with the ordered chain: the library step on the
// list (false when it failed; error or the user's message set).
using ChainStep = bool (*)(std::vector<PathSegmentRecord>& list, int16_t& last, int16_t& error);

// Builds the tool from the dialog and helix globals and lets the library replace list and last
// with the cleared paths. Failure arrives by two routes: error for the controller's own errors,
// and run for the library's refusal or empty result, which is reported here.
bool ClearStep(std::vector<PathSegmentRecord>& list, int16_t& last, int16_t& error) {
  ToolpathTool tool;
  tool.radius = static_cast<float>(gBahnKorrToolRadius);
  tool.scale = 1.0f;
  tool.helixOn = gCurrentHelixOn;
  tool.helixPercent = gCurrentHelixPercent;
  ToolpathRun run;
  ChainAndClearContoursWith(tool, list, 0, last, gPocketKind, gPocketAngle, error, &run);
  if (error != 0) return false;
  if (LibraryRunFailed(run)) {
    ReportLibraryFailure(run, error);
    return false;
  }
  return true;
}

bool ReduceStep(std::vector<PathSegmentRecord>& list, int16_t& last, int16_t& error) {
  ReducePointsViaContourLib(list, 0, last, gThinningParams, error);
  if (error != 0) return false;
  // A reduction that leaves no segment comes back with error still 0. It is dressed as an empty
  // run so that it takes the same report as an empty pocket.
  if (last < 0) {
    ToolpathRun nothing;
    nothing.emptyResult = true;
    ReportLibraryFailure(nothing, error);
    return false;
  }
  return true;
}

// The chain around picked: moved, ordered, handed to step, the result
// added. needsClosed: an open chain changes nothing.
void RunChainCommand(int32_t picked, int16_t layer, bool needsClosed, bool circles, ChainStep step,
                     int16_t& error) {
  std::vector<PathSegmentRecord> list;
  int32_t last = -1;
  // Returns before the step when no usable chain was taken, so nothing is added to the drawing.
  // kMaxRangeIndex goes in as the limit because the index is narrowed to 16 bits right after.
  if (!TakeChainAsList(picked, false, needsClosed, kMaxRangeIndex, list, last, error)) return;
  int16_t last16 = static_cast<int16_t>(last);
  // The step rewrites both list and last16, so what is appended further down is the result and no
  // longer the picked chain.
  if (!step(list, last16, error)) {
    // The chain is not left on layer 9 without its replacement.
    if (error > 0) RollBackToUndoPoint();
    return;
  }
  gPartCounter = 0;
  AppendResultElements(list, last16, layer, circles, error);
}

// Sends the picked element to the routine for its type. Rich engravings have a pocket and a
// thinning routine, text on an arc has a pocket routine alone, and thinning such a text does
// nothing.
void PickedPartCommand(int32_t& picked, bool pocket, int16_t& error) {
  const bool ran = RunPickedCommand(picked, kLayer9, texts::kPickPart, error, [&](const ElementRecord& r) {
    // The layer is noted before the work starts, because the chain's own elements move to layer 9
    // while the result has to go on the part's former layer.
    int16_t layer = r.layer;
    if (r.type == kElRichEngraving && pocket) {
      ClearRtfTextElement(layer, gPocketKind, gPocketAngle, gBahnKorrToolRadius, picked, error);
    } else if (r.type == kElRichEngraving) {
      ReduceRtfTextElement(layer, gThinningParams, picked, error);
    } else if (r.type == kElTrueTypeOnArc && pocket) {
      ClearArcRtfTextElement(layer, gPocketKind, gPocketAngle, gBahnKorrToolRadius, picked, error);
    } else if (StartsChain(r.type)) {
      // pocket is passed twice: it demands a closed chain and it lets circles into the result.
      // Thinning needs neither.
      RunChainCommand(picked, layer, pocket, pocket, pocket ? ClearStep : ReduceStep, error);
    }
  });
  // When RunPickedCommand declines the element, picked keeps its value.
  if (ran) picked = 0;
}

}  // namespace

void ClearPickedPartPocket(int32_t& picked, int16_t& error) { PickedPartCommand(picked, true, error); }

void ReducePickedPartPoints(int32_t& picked, int16_t& error) { PickedPartCommand(picked, false, error); }
