#include "model3d/sections/free_curve.h"

#include <cmath>
#include <cstdlib>

#include "cam/geometry/element_edit.h"
#include "core/drawing_state.h"
#include "core/text/number_text.h"
#include "drawing/state.h"
#include "model3d/sections/model_round.h"
#include "model3d/sections/model_sections.h"
#include "model3d/sections/section_commands.h"
#include "platform/c_numbers.h"

namespace {

double LeadingNumber(const std::string& text) {
  return CNumber(text);
}

}  // namespace

const FreeCurveRow& FreeCurveEditor::Row(int32_t p) const {
  static const FreeCurveRow kNone;
  return p >= 0 && p < static_cast<int32_t>(rows_.size()) ? rows_[static_cast<size_t>(p)] : kNone;
}

int32_t& FreeCurveEditor::Value(int32_t p, int16_t curve) {
  FreeCurveRow& r = rows_[static_cast<size_t>(p)];
  return curve == kCurveUpper ? r.upper : r.lower;
}

int32_t FreeCurveEditor::PointX(int32_t p) const { return Row(p).x + kCurveMargin; }
int32_t FreeCurveEditor::PointY(int32_t p, int16_t curve) const {
  const FreeCurveRow& r = Row(p);
  return height_ - (curve == kCurveUpper ? r.upper : r.lower) / 100;
}

bool FreeCurveEditor::PointIsRed(int32_t p) const {
  const FreeCurveRow& r = Row(p);
  const FreeCurveRow& a = Row(0);
  if (r.element == a.element) return true;
  if (allGreen_) return false;
  return reversed_ == -1 ? r.x > a.x : r.x < a.x;
}

bool FreeCurveEditor::Movable(int32_t p) const {
  const FreeCurveRow& r = Row(p);
  const FreeCurveRow& a = Row(0);
  const bool beyond = reversed_ == -1 ? r.x < a.x : r.x > a.x;
  return beyond || r.upper != a.upper;
}

bool FreeCurveEditor::Near(int32_t x, int32_t y, int32_t p, int16_t curve) const {
  return std::abs(x - kCurveMargin - Row(p).x) < 5 && std::abs(y - PointY(p, curve)) < 5;
}

FreeCurveEditor::Snap FreeCurveEditor::MouseMove(int32_t x, int32_t y) {
  Snap snap;
  const auto pointerMm = [&] { return static_cast<double>(RoundToWhole((height_ - y) / static_cast<double>(scale_))); };
  if (dragRow_ != 0) {
    fieldValue_ = pointerMm();
    field_ = std::to_string(static_cast<int32_t>(fieldValue_));
    lastY_ = y;
    return snap;
  }
  if (markedRow_ != 0) {
    const int32_t v = markedCurve_ == kCurveUpper ? Row(markedRow_).upper : Row(markedRow_).lower;
    fieldValue_ = v / 100.0 / scale_;
    field_ = FormatFixed2(static_cast<float>(fieldValue_));
    if (Near(x, y, markedRow_, markedCurve_)) {
      if (x != snapX_ || y != snapY_) {
        snap = {true, PointX(markedRow_), PointY(markedRow_, markedCurve_)};
        snapX_ = x, snapY_ = y;
      }
      return snap;
    }
    const FreeCurveRow& m = Row(markedRow_);
    if (m.x == Row(0).x && m.upper == Row(0).upper) return snap;
    markedRow_ = 0;
    return snap;
  }
  fieldValue_ = pointerMm();
  field_ = std::to_string(static_cast<int32_t>(fieldValue_));
  for (int32_t p = 1; p <= Count(); ++p) {
    if (std::abs(x - kCurveMargin - Row(p).x) >= 5) continue;
    int16_t curve = 0;
    if (std::abs(y - PointY(p, kCurveUpper)) < 5) curve = kCurveUpper;
    else if (std::abs(y - PointY(p, kCurveLower)) < 5) curve = kCurveLower;
    if (curve == 0 || !Movable(p)) continue;
    markedRow_ = p;
    markedCurve_ = curve;
    snap = {true, PointX(p), PointY(p, curve)};
    snapX_ = x, snapY_ = y;
  }
  return snap;
}

void FreeCurveEditor::MouseDown(int32_t, int32_t y) {
  if (markedRow_ == 0) return;
  if (dragRow_ == 0) {
    dragRow_ = markedRow_;
    lastY_ = y;
    return;
  }
  Store(LeadingNumber(field_));
  allGreen_ = false;
}

void FreeCurveEditor::Store(double mm) {
  Value(dragRow_, markedCurve_) = RoundToWhole(mm * 100.0 * scale_);
  CollectModelSections(gModelSectionList);
  dragRow_ = 0;
  markedRow_ = 0;
  typing_ = false;
}

bool FreeCurveEditor::StartTyping(int32_t keyCode) {
  if (dragRow_ == 0 || (keyCode != 75 && keyCode != 107)) return false;
  typing_ = true;
  return true;
}

int32_t FreeCurveEditor::EnterValue(const std::string& text, float workAreaHeight) {
  const double v = TypedNumber(text);
  if (static_cast<float>(v * 100.0) > workAreaHeight) return 4368;
  if (dragRow_ == 0) {
    typing_ = false;
    return 0;
  }
  Store(v);
  allGreen_ = true;
  return 0;
}

void DrawInterpolationCurve(int16_t source, FreeCurveEditor& editor, int16_t& error) {
  error = 0;
  const float s = 32000.0f / gWorkAreaHeight;
  editor.SetScale(s);
  editor.SetReversed(gInterpolationReversed);
  const int16_t saved = gCurrentSection;
  CollectModelSections(gModelSectionList);
  std::vector<FreeCurveRow>& rows = editor.Rows();
  rows.assign(static_cast<size_t>(gModelSectionCount) + 1, FreeCurveRow{});
  auto fill = [&](FreeCurveRow& row, int32_t element, bool withExtent) -> bool {
    const ElementRecord* r = SeekElement(element, error);
    if (r == nullptr) return false;
    row.x = RoundToWhole(static_cast<double>(r->y1 / 100) * s);
    row.element = element;
    row.section = r->section;
    gCurrentSection = r->section;
    MeasureModelLimits(kLimitsThisSection);
    if (withExtent || !ModelLimitsEmpty()) {
      row.upper = RoundToWhole(static_cast<double>(gModelLimitMaxY) * s);
      row.lower = RoundToWhole(static_cast<double>(gModelLimitMinY) * s);
    } else {
      row.upper = rows[0].upper;
      row.lower = rows[0].lower;
    }
    return true;
  };
  for (int32_t p = 1; p <= gModelSectionCount; ++p) {
    const ElementRecord* r = SeekElement(gModelSectionList[static_cast<size_t>(p)], error);
    if (r == nullptr) break;
    if (r->section == source) {
      fill(rows[0], gModelSectionList[static_cast<size_t>(p)], true);
      break;
    }
  }
  for (int32_t p = 1; p <= gModelSectionCount && error == 0; ++p)
    if (!fill(rows[static_cast<size_t>(p)], gModelSectionList[static_cast<size_t>(p)], false)) break;
  gCurrentSection = saved;
}
