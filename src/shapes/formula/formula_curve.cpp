// Formula curves. The samples are computed as xmin + i * step in double, so
// the last one lies on xmax exactly, however the step rounds.
#include "shapes/formula/formula_curve.h"

#include <algorithm>
#include <cmath>

#include "cam/geometry/geometry_hooks.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/services/user_abort.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/text/formula.h"
#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "platform/codepage.h"
#include "platform/draw_library.h"
#include "platform/richtext/rich_text.h"
#include "platform/richtext/rich_text_box.h"
#include "shapes/new_elements.h"
#include "shapes/ports.h"
#include "text/text_units.h"

namespace {

constexpr int32_t kLabelHeight = 500;
constexpr int32_t kLabelGap = 150;
constexpr float kThreeQuarterTurn = 4.712389f;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The frame with its corners and value ranges put in ascending order, so the corners may be given
// in any order. A range entered backwards is turned round too and does not mirror the curve.
struct Frame {
  int32_t left, right, bottom, top;
  float xmin, xmax, ymin, ymax;
  explicit Frame(const FormulaFrame& f)
      : left(std::min(f.x1, f.x2)),
        right(std::max(f.x1, f.x2)),
        bottom(std::min(f.y1, f.y2)),
        top(std::max(f.y1, f.y2)),
        xmin(std::min(f.xmin, f.xmax)),
        xmax(std::max(f.xmin, f.xmax)),
        ymin(std::min(f.ymin, f.ymax)),
        ymax(std::max(f.ymin, f.ymax)) {}
};

// Where value 0 of a range lies between two frame edges; the nearer edge when
// 0 is outside the range.
int32_t AxisPosition(float lo, float hi, int32_t from, int32_t to) {
  // These two tests also catch lo == hi, so the division below has a range above zero. For -1 to 3
  // between the edges 0 and 400 the result is 1 / (4 / 400) = 100.
  if (hi <= 0) return to;
  if (lo >= 0) return from;
  return from + Round((0 - lo) / ((hi - lo) / static_cast<double>(to - from)));
}

std::string ValueLabel(float v) { return TrimBlanks(ValidateNumberText(DecimalTextSingle(v))); }

// Stores one label as a rich text element and returns 0 or an error code: 34 when the element
// store is full, 47 when the text table is. Both are tested before a text slot is taken.
int16_t WriteLabel(const std::string& text, int32_t x, int32_t y, DrawDevice* device, const std::string& font,
                   const ElementRecord& base) {
  if (gElementStoreHasRoom == 0) return 34;
  int32_t w = 0, h = 0;
  const std::string ansi = Utf8ToAnsi(text);
  GetTextSize(device, kLabelHeight, ansi, static_cast<int32_t>(ansi.size()), font, w, h);
  // The box is twice the text's extent.
  RichTextBox box;
  box.SetRightMargin(HundredthsMmToPixels(2 * w));
  box.SetText(text);
  box.SetSelStart(0);
  box.SetSelLength(static_cast<int32_t>(text.size()));
  box.SetSelBold(false);
  box.SetSelItalic(false);
  box.SetSelAlignment(0);
  box.SetSelFontName(font);
  box.SetSelFontSize(HundredthsMmToPoints(kLabelHeight));
  if (gTextTableHasRoom == 0) return 47;
  const int16_t slot = AllocTextSlot();
  gTextTable[static_cast<size_t>(slot)] = box.TextRTF();
  ElementRecord r = ConstructionElement(base, kElRichLabel, -1);
  r.x1 = x, r.y1 = y + h;
  r.x2 = 2 * w, r.y2 = 2 * h;
  r.size = h;
  // Ties the element to its text in gTextTable.
  r.refIndex = slot;
  r.angle1 = 0;
  r.angle2 = kThreeQuarterTurn;
  r.plane = 0;
  int16_t status = 0;
  AppendGeneratedElement(r, status);
  return status;
}

// The two formula codes are tested first and get their own message; other positive codes go to
// ReportFileError, and the rest, 0 included, stay silent.
void ReportCurveError(int16_t error, const std::string& formula) {
  if (error == kFormulaUnbalanced) {
    ShowMessageBox(LoadResText(texts::kBadFormula) + "\n" + formula, kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
  } else if (error == kFormulaFrameTooNarrow) {
    ShowMessageBox(LoadResText(texts::kFrameTooNarrow), kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
  } else if (error > 0) {
    ReportFileError(error);
  }
}

}  // namespace

// Appends the curve as segments and returns 0 or an error code. A frame or value range without
// extent draws nothing and is no error. Segments appended before an error or an abort are not
// taken back here.
int16_t DrawFormulaCurve(const std::string& formula, const FormulaFrame& given, const ElementRecord& base) {
  const Frame f(given);
  const int32_t width = f.right - f.left, height = f.top - f.bottom;
  if (width == 0 || height == 0 || f.xmax == f.xmin || f.ymax == f.ymin) return 0;
  // Whole steps only; the remainder of the division is spread over them, because x is computed
  // from i / steps.
  const int32_t steps = width / kFormulaSampleWidth;
  if (steps == 0) return kFormulaFrameTooNarrow;
  const std::string normal = NormalizeFormulaText(formula);
  if (FormulaParenBalance(normal) != 0) return kFormulaUnbalanced;
  // Value units per drawing unit: a range of 0 to 10 over a width of 1000 gives 0.01, so x = 2.5
  // lies 250 from the left edge.
  const double sx = (static_cast<double>(f.xmax) - f.xmin) / width;
  const double sy = (static_cast<double>(f.ymax) - f.ymin) / height;

  int16_t error = 0;
  bool penDown = false;
  int32_t run = 0, prevX = 0, prevY = 0;
  for (int32_t i = 0; i <= steps && error == 0; ++i) {
    const double x = i == steps ? f.xmax : f.xmin + (static_cast<double>(f.xmax) - f.xmin) * i / steps;
    std::string sample = SubstituteFormulaX(normal, static_cast<float>(x));
    const float y = EvaluateFormulaSingle(sample);
    if (gElementStoreHasRoom == 0) {
      error = 34;
      break;
    }
    const int32_t px = f.left + Round((x - f.xmin) / sx);
    const int32_t py = f.bottom + Round((y - f.ymin) / sy);
    // Points on the upper or lower edge still count as inside.
    const bool inside = py >= f.bottom && py <= f.bottom + height;
    // While the pen is up, points are only remembered. The first one inside starts a run, so the
    // stretch leading into the frame is not drawn.
    if (!penDown) {
      prevX = px, prevY = py;
      if (inside) penDown = true, run = 1;
    } else {
      ElementRecord r = OutlineElement(base, kElPolygon);
      r.x1 = prevX, r.y1 = prevY, r.x2 = px, r.y2 = py;
      r.runSeq = run;
      // The segment that leaves the frame is still drawn, up to the outside point, and ends the
      // run. Samples in, in, in, out give a polygon with runSeq 1, 2, 3; in, out gives one
      // segment, stored as a plain line with runSeq 0.
      if (!inside) {
        penDown = false;
        if (run == 1) r.type = kElLine, r.runSeq = 0;
      } else {
        ++run;
        prevX = px, prevY = py;
      }
      if (!AppendGeneratedElement(r, error)) break;
    }
    // An abort arrives as an error code and ends the loop through its condition.
    PollUserAbort(error);
  }
  return error;
}

// Draws axes, labels and curve in that order. No step returns early on an error: the later ones
// are skipped, so the closing calls that undo the busy state run in each case.
int16_t GenerateFormulaCurve(const std::string& formula, const FormulaFrame& given, DrawDevice* device,
                             const std::string& labelFont, const ElementRecord& base) {
  Shapes().SetMainWindowMode(0);
  ViewHooks& view = View();
  GeometryViewHooks& geometry = GeometryView();
  view.SetBusyPointer(true);
  geometry.SuspendHoverSearch();
  ClearUserAbortLatch();
  SetStatusPrompt(LoadResText(texts::kPleaseWait));

  const Frame f(given);
  int16_t error = 0;
  // Tested here as well as in DrawFormulaCurve, so that a frame too narrow gets no axes and labels
  // either.
  if ((f.right - f.left) / kFormulaSampleWidth == 0) error = kFormulaFrameTooNarrow;
  // a is the height of the horizontal axis and b the x of the vertical one; both lie on a frame
  // edge when 0 is outside the range.
  int32_t a = AxisPosition(f.ymin, f.ymax, f.bottom, f.top);
  int32_t b = AxisPosition(f.xmin, f.xmax, f.left, f.right);
  const auto axis = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (error != 0) return;
    if (gElementStoreHasRoom == 0) {
      error = 34;
      return;
    }
    ElementRecord r = ConstructionElement(base, kElLine, -1);
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    AppendGeneratedElement(r, error);
  };
  axis(f.left, a, f.right, a);
  axis(b, f.bottom, b, f.top);
  // Shifted only after the axes are drawn; from here on a and b are label positions.
  a += kLabelGap;
  b += kLabelGap;
  const struct {
    std::string text;
    int32_t x, y;
  } labels[] = {
      {ValueLabel(f.xmin), f.left + kLabelGap, a},
      {ValueLabel(f.xmax), f.right, a},
      {ValueLabel(f.ymin), b, f.bottom + kLabelGap},
      {ValueLabel(f.ymax), b, f.top},
      {"Y=" + TrimBlanks(formula), f.left, f.bottom - 650},
  };
  for (const auto& l : labels)
    if (error == 0) error = WriteLabel(l.text, l.x, l.y, device, labelFont, base);
  if (error == 0) error = DrawFormulaCurve(formula, given, base);

  // Runs after an error too, when some elements may already have been appended.
  geometry.PaintElementsFromIndex();
  geometry.ResumeHoverSearch();
  Shapes().SetMainWindowMode(1);
  view.SetBusyPointer(false);
  SetStatusTitleAndPrompt(LoadResText(texts::kTitleFormulaFrame), LoadResText(texts::kFirstCorner));
  // Comes last, so that a message box opens with the normal pointer and window mode back in place.
  ReportCurveError(error, formula);
  return error;
}
