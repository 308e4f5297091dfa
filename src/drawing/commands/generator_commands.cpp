// The gear commands (1058 to 1060: the outline at a click, then its
// information label at a second click, then the gear dialog again), the
// hatching of picked contours (1064) and the frame of a formula curve
// (1067). The outlines, hatching and curves are the shape generators' work.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/drawing_state.h"
#include "core/command_ids.h"
#include "core/geometry/angles.h"
#include "core/mode_state.h"
#include "core/records/element_record.h"
#include "core/services/rich_text_service.h"
#include "core/services/status_bar.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/stores/undo_point.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/shape_generators.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "platform/richtext/rich_text.h"
#include "platform/richtext/rich_text_box.h"
#include "shapes/state.h"
#include "startup/state.h"

namespace {

// The label's character cell and row in 1/100 mm.
constexpr int32_t kLabelCharWidth = 220;
constexpr int32_t kLabelRowHeight = 400;
// Layers 1 to 9 bound a hatching.
constexpr int16_t kHatchLayerMask = 511;

// Any kind other than 1 or 2, including the -1 left by a cancelled gear dialog, gives the external
// gear's title.
int32_t GearTitleText() { return gValueEditKind == 1 ? 1297 : gValueEditKind == 2 ? 1301 : 1293; }

std::string Trimmed(int32_t v) { return std::to_string(v); }

struct LabelRow {
  std::string label;
  std::string value;
};

// Title, module and tooth count open every label. A rack then adds its length and direction (five
// rows), a gear its pitch diameter, outer or bore diameter and resolution (six rows).
std::vector<LabelRow> GearLabelRows() {
  std::vector<LabelRow> rows{{LoadResText(GearTitleText()), ""},
                             {LoadResText(texts::kModuleLabel), FormatFixed2Compact(gGearModule)},
                             {LoadResText(texts::kTeethCountLabel), Trimmed(gGearToothCount)}};
  if (gValueEditKind == 2) {
    // The direction decides which of the two sizes is the length. The sign is dropped because only
    // the extent is printed; -12550 gives 125.50.
    const int32_t length = std::abs(gRackHorizontal != 0 ? gGearDiameter : gGearPreviewSize);
    rows.push_back({LoadResText(texts::kLengthLabel), FormatFixed2(static_cast<float>(length) / 100.0f)});
    rows.push_back({LoadResText(gRackHorizontal != 0 ? texts::kHorizontal : texts::kVertical), ""});
    return rows;
  }
  // The pitch diameter, cut to hundredths.
  const double pitch = std::floor(static_cast<double>(gGearModule) * gGearToothCount * 100.0) / 100.0;
  // Cut, not rounded: module 1.125 with 17 teeth is 19.125, shown as 19.12.
  rows.push_back({LoadResText(texts::kPitchDiameterLabel), FormatFixed2(static_cast<float>(pitch))});
  rows.push_back({LoadResText(gValueEditKind == 1 ? texts::kOuterDiameterLabel : texts::kBoreDiameterLabel),
                  FormatFixed2(static_cast<float>(gGearDiameter) / 100.0f)});
  rows.push_back({LoadResText(texts::kResolutionLabel), Trimmed(gGearResolution)});
  return rows;
}

// Characters, not bytes: the labels hold umlauts.
size_t Chars(const std::string& s) {
  // Skips UTF-8 continuation bytes (binary 10xxxxxx), so "Zähne" counts 5 although it takes 6
  // bytes. The column padding relies on this.
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The label's height as the rich-text lines measure it (1/100 mm); 0 without
// a layout engine.
int32_t MeasuredTextHeight(const RichTextBox& box) {
  RichTextLines& lines = RtfLines();
  int32_t total = 0;
  const int32_t n = lines.LineCount(box);
  for (int32_t i = 0; i < n; ++i) {
    int32_t first = 0, count = 0, height = 0, ascent = 0, width = 0;
    lines.cRtfGetLineSizeG(box, i, first, count, height, ascent, width);
    total += height;
  }
  return total;
}

// First click: generates the outline, then prepares the label in gCurrentElement for the second
// click. The generators get copies of the cursor position, so gCursorX and gCursorY stay as
// clicked.
void GearPosition() {
  SetUndoPoint();
  int32_t x = gCursorX, y = gCursorY;
  int16_t status = 0;
  ShapeGenerators& shapes = ShapeGeneratorsInForce();
  if (gCadFunction == kCmdExternalGear)
    shapes.GenerateExternalGear(x, y, status);
  else if (gCadFunction == kCmdInternalGear)
    shapes.GenerateInternalGear(x, y, status);
  else
    shapes.GenerateGearRack(x, y, status);
  PicDrawFrame().Refresh();
  // Must come before BuildGearInfoText, which fills this record and whose x2 and y2 size the
  // preview box below.
  gCurrentElement = gBlankElement;
  BuildGearInfoText();
  SetStatusPrompt(LoadResText(texts::kGearLabelPosition));
  gPlaceSrcX1 = 0;
  gPlaceSrcY1 = 0;
  gPlaceSrcX2 = gCurrentElement.x2;
  // Negated so that the box extends from the cursor towards negative y, while the element keeps a
  // positive height: six rows give y2 = 2400 and -2400 here.
  gPlaceSrcY2 = -gCurrentElement.y2;
  gCommandStep = 1;
  gInputMode = InputMode::kOffsetBox;
}

void GearLabelPosition() {
  gCurrentElement.x1 = gCursorX;
  gCurrentElement.y1 = gCursorY;
  // On failure the step stays 1, so the next click tries to place the same label again.
  if (!CommitCurrentElement()) return;
  gCadFunctionRunning = 0;
  // Back to step 0 before the dialog: once it is confirmed, the next click generates a new
  // outline.
  gCommandStep = 0;
  SetStatusPrompt(LoadResText(texts::kEnterParameters));
  if (!CommandHostInForce().ShowGearDialog()) {
    gValueEditKind = -1;
    // The dialog is closed: the window takes tools again.
    gMainWindowMode = 1;
    if (gPreviousCadFunction != 0)
      DispatchDrawingTool(gPreviousCadFunction);
    else
      SetActiveCadFunction(0);
    return;
  }
  // Confirmed: the preview goes back from the label's box to the outline's own shape for the next
  // gear.
  gCadFunctionRunning = 1;
  gInputMode = gCadFunction == kCmdRack ? InputMode::kBoxAtCursor : InputMode::kCircleStoredRadius;
}

}  // namespace

// Lays the rows out in two columns, labels left and values right, by padding with spaces. This
// lines up only in a fixed-width font, hence the Courier New below.
void BuildGearInfoText() {
  const std::vector<LabelRow> rows = GearLabelRows();
  size_t longestLabel = 0, longestValue = 0;
  for (const LabelRow& r : rows) {
    longestLabel = std::max(longestLabel, Chars(r.label));
    longestValue = std::max(longestValue, Chars(r.value));
  }
  // The extra 1 keeps at least one space between the columns. With a longest label of 10 and a
  // longest value of 6, w is 17; a row of 6 and 4 gets 7 spaces, and the box is 17 * 220 = 3740
  // wide.
  const size_t w = longestLabel + longestValue + 1;
  std::string text;
  for (const LabelRow& r : rows)
    text += r.label + std::string(w - Chars(r.label) - Chars(r.value), ' ') + r.value + "\r\n";
  const int32_t width = static_cast<int32_t>(w) * kLabelCharWidth;
  const int32_t height = static_cast<int32_t>(rows.size()) * kLabelRowHeight;

  // The hidden rich-text box of the main window: the label in Courier New 10.
  RichTextBox box;
  box.SetRightMargin(HundredthsMmToPixels(width));
  box.SetText(text);
  box.SetSelStart(0);
  // Alignment and font apply to the selection, so the text is selected first and the selection
  // collapsed again before the RTF is read.
  box.SetSelLength(static_cast<int32_t>(text.size()));
  box.SetSelAlignment(0);
  box.SetSelFontName("Courier New");
  box.SetSelFontSize(10);
  box.SetSelStart(0);
  box.SetSelLength(0);
  const int16_t slot = AllocTextSlot();
  gTextTable[static_cast<size_t>(slot)] = box.TextRTF();

  ElementRecord& e = gCurrentElement;
  e.type = kElRichLabel;
  e.layer = 9;
  e.color = gLayerColors[9];
  e.refIndex = slot;
  e.zoneId = 0;
  // Provisional origin; GearLabelPosition puts the second click's point here.
  e.x1 = e.y1 = 0;
  e.x2 = width;
  e.y2 = height;
  e.lineWidth = gCurrentLineWidth;
  e.linePattern = gLineDashPatterns[1];
  e.section = gCurrentSection;
  e.viewCode = gSectionState1;
  e.viewFlag = gSectionState2;
  e.visible = -1;
  e.textAlign = 0;
  e.deleted = kElementPresent;
  e.angle1 = 0;
  e.angle2 = kThreeHalfPiSingle;
  // The measured height of the lines, kept apart from y2, which is only the row count times the
  // row height.
  e.size = MeasuredTextHeight(box);
}

void GearLaterClick() {
  if (!StoreHasRoom()) return;
  if (gCommandStep == 0)
    GearPosition();
  else
    GearLabelPosition();
}

void HatchingClick() {
  if (!StoreHasRoom()) return;
  // Without a picked element the click ends here, before an undo point is set.
  if (gSelectedElement <= 0) return;
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  SetUndoPoint();
  int16_t status = 0;
  ShapeGeneratorsInForce().HatchPickedContour(gSelectedElement, kHatchLayerMask, status);
  PicDrawFrame().Refresh();
  SetStatusPrompt(LoadResText(texts::kPickPart));
}

// Keeps the first corner twice: as the anchor for the preview and in gCurrentElement, where the
// second click completes it.
void FormulaFrameFirstClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 1;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  SetUndoPoint();
  gCurrentElement = gBlankElement;
  gCurrentElement.x1 = gCursorX;
  gCurrentElement.y1 = gCursorY;
  SetStatusPrompt(LoadResText(texts::kSecondCorner));
}

void FormulaFrameLaterClick() {
  if (!StoreHasRoom()) return;
  gCurrentElement.x2 = gCursorX;
  gCurrentElement.y2 = gCursorY;
  gCadFunctionRunning = 0;
  // A frame without width or height is refused, such as (1000, 500) to (1000, 900). The command is
  // no longer running by then, so the prompt asks for the first corner again.
  if (gCurrentElement.x1 == gCurrentElement.x2 || gCurrentElement.y1 == gCurrentElement.y2) {
    SetStatusPrompt(LoadResText(texts::kFirstCorner));
    return;
  }
  SetStatusTitleAndPrompt(LoadResText(texts::kTitleFormulaCurve), LoadResText(texts::kEnterParameters));
  // The corners go over in click order, unsorted: x1 may be greater than x2, and y1 greater than
  // y2.
  ShapeGeneratorsInForce().ShowFormMathe(gCurrentElement.x1, gCurrentElement.y1, gCurrentElement.x2,
                                         gCurrentElement.y2);
}
