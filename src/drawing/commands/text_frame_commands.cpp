// The text frames (1015, 1031 TrueType; 1083, 1084 multi-line stroke text)
// from two corners, and the stroke-text positions (1050, 1051) from one
// click. The command builds the frame or position in gCurrentElement and
// opens the editor, which stores the text and appends the element. Labels
// ("BESCHRIFTUNG") lie on layer 9, engraving texts on the current layer.
#include <algorithm>
#include <array>
#include <utility>

#include "core/geometry/angles.h"
#include "core/mode_state.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/annotation_steps.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/command_table.h"
#include "drawing/commands/element_dialogs.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/state.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform/richtext/twips.h"

namespace {

struct TextCommandRow {
  int32_t id;
  int16_t type;
  bool label;          // layer 9
  const char* form;
  int32_t editTitle;   // title while the editor is open
  int32_t caption;     // the editor's caption
};
constexpr std::array kTextCommands = std::to_array<TextCommandRow>({
    {1015, kElRichLabel, true, "frmRtfEdit", 3211, 3212},
    {1031, kElRichEngraving, false, "frmRtfEdit", 3221, 3222},
    {1050, kElStrokeLabel, true, "frmOldTextEdit", 9768, 3256},
    {1051, kElStrokeEngraving, false, "frmOldTextEdit", 9769, 3259},
    {1083, kElStrokeLabelMulti, true, "frmOldTextEditMulti", 9770, 3268},
    {1084, kElStrokeEngravingMulti, false, "frmOldTextEditMulti", 9771, 3271},
});

const TextCommandRow* Row() {
  const auto it = std::find_if(kTextCommands.begin(), kTextCommands.end(),
                               [](const TextCommandRow& r) { return r.id == gCadFunction; });
  return it != kTextCommands.end() ? &*it : nullptr;
}

void OnCommandLayer(const TextCommandRow& row) { PutCurrentElementOnLayer(row.label ? int16_t{9} : gCurrentLayer); }

// The editor takes over; back from it the command is at its first step.
void OpenEditor(const TextCommandRow& row, int32_t rightMarginTwips) {
  SetStatusTitleAndPrompt(LoadResText(row.editTitle), LoadResText(texts::kEnterText));
  gMainWindowMode = 0;
  TextEditorCall call;
  call.form = row.form;
  call.caption = LoadResText(row.caption);
  call.rightMarginTwips = rightMarginTwips;
  RunTextEditor(call);
}

// The frame stays visible while the editor is open.
void DrawFrameOutline(const ElementRecord& e) {
  DrawDevice* dc = PicDrawFrame().hDC();
  const int32_t x1 = e.x1, y1 = e.y1, x2 = e.x1 + e.x2, y2 = e.y1 - e.y2;
  BeginPersistentPaint();
  WinLongLineVE(dc, x1, y1, x2, y1, e.color, -1, 1);
  WinLongLineVE(dc, x2, y1, x2, y2, e.color, -1, 1);
  WinLongLineVE(dc, x2, y2, x1, y2, e.color, -1, 1);
  WinLongLineVE(dc, x1, y2, x1, y1, e.color, -1, 1);
  EndPersistentPaint();
}

}  // namespace

void TextFrameFirstClick() {
  const TextCommandRow* row = Row();
  if (row == nullptr || !StartElement(row->type, false, texts::kSecondCorner)) return;
  OnCommandLayer(*row);
}

void TextFrameLaterClick() {
  const TextCommandRow* row = Row();
  if (row == nullptr || !StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  ElementRecord& e = gCurrentElement;
  e.x2 = gCursorX;
  e.y2 = gCursorY;
  if (e.x1 == e.x2 || e.y1 == e.y2) {
    // A frame without width or height: the next click is a first corner again.
    if (const DrawingCommand* f = FindCadFunctionRow(gCadFunction))
      SetStatusTitleAndPrompt(LoadResText(f->titleText), LoadResText(texts::kFirstCorner));
    return;
  }
  // The first point becomes the upper left corner, the second the size.
  if (e.x1 > e.x2) std::swap(e.x1, e.x2);
  if (e.y2 > e.y1) std::swap(e.y1, e.y2);
  e.x2 -= e.x1;
  e.y2 = e.y1 - e.y2;
  e.angle1 = 0.0f;
  e.angle2 = kThreeHalfPiSingle;
  DrawFrameOutline(e);
  // The TrueType editor wraps at the frame width.
  const bool trueType = e.type == kElRichLabel || e.type == kElRichEngraving;
  OpenEditor(*row, trueType ? HundredthsMmToTwips(e.x2) : 0);
}

void TextPositionClick() {
  const TextCommandRow* row = Row();
  if (row == nullptr || !StartElementQuietly(row->type, false)) return;
  OnCommandLayer(*row);
  OpenEditor(*row, 0);
}
