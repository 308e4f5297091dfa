// The shared ends of the tool-path commands.
#include "cam/toolpaths/command_results.h"

#include <algorithm>
#include <string>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/state.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/services/ui_services.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "startup/state.h"

namespace {

constexpr int16_t kHelixLayer = 10;
constexpr int32_t kHelixColour = 255;

}  // namespace

// The library's own text is used when the code is nonzero and a message came with it. A run with
// code 0 that gave nothing gets our text, even if message is filled.
void ReportLibraryFailure(const ToolpathRun& run, int16_t& error) {
  const std::string text = run.libraryCode != 0 && !run.message.empty() ? run.message : LoadResText(texts::kNoPath);
  ShowMessageBox(text, kMbOk, FormatResText1(texts::kErrorTitle, kProductName));
  RollBackToUndoPoint();
  error = -1;
}

void AppendResultElements(const std::vector<PathSegmentRecord>& segs, int32_t last, int16_t layer, bool circles,
                          int16_t& error) {
  // The clamp serves the colour lookup alone: layer 12 takes the colour of entry 10, while its
  // elements keep layer 12.
  const int32_t colour = gLayerColors[static_cast<size_t>(std::clamp<int16_t>(layer, 0, 10))];
  // An error already set on entry adds nothing, and a last beyond the list stops at its final
  // record.
  for (int32_t i = 0; i <= last && error == 0 && i < static_cast<int32_t>(segs.size()); ++i) {
    const PathSegmentRecord& s = segs[static_cast<size_t>(i)];
    ElementRecord e;
    e.layer = layer;
    e.color = colour;
    if (s.kind == kSegLine) {
      e.type = kElLine;
      e.x1 = s.startX;
      e.y1 = s.startY;
      e.x2 = s.endX;
      e.y2 = s.endY;
    } else if (s.kind == kSegArcCw || s.kind == kSegArcCcw) {
      // An arc element runs clockwise from its start angle to its end angle.
      const bool cw = s.kind == kSegArcCw;
      e.type = kElArc;
      // A counter-clockwise arc is stored with its ends swapped: one from (100, 0) to (0, 100)
      // about (0, 0) starts at (0, 100), and its angle2 is taken at (100, 0).
      e.x1 = cw ? s.startX : s.endX;
      e.y1 = cw ? s.startY : s.endY;
      e.x2 = s.centreX;
      e.y2 = s.centreY;
      e.angle1 = CalcVectorAngle(e.x1 - s.centreX, e.y1 - s.centreY);
      e.angle2 = cw ? CalcVectorAngle(s.endX - s.centreX, s.endY - s.centreY)
                    : CalcVectorAngle(s.startX - s.centreX, s.startY - s.centreY);
    } else if (s.kind == kSegPocketCircle && circles) {
      e.type = kElCircle;
      e.layer = kHelixLayer;
      e.color = kHelixColour;
      e.x1 = s.startX;
      e.y1 = s.startY;
      e.x2 = s.centreX;
      e.y2 = s.centreY;
    } else {
      // Kinds that give no element leave before the counter moves, so they make no gap in
      // groupSeq.
      continue;
    }
    e.visible = -1;
    e.lineWidth = 1;
    e.linePattern = -1;
    e.section = gCurrentSection;
    e.groupSeq = ++gPartCounter;
    AppendCommandCopy(e, error);
  }
}
