/*
 * Corrects the heights of a polyline run, either by spreading one new vertex height along it or by
 * taking every height from an edited profile. ReadPolylineRun turns the stored records into a list
 * of points and a current point, SpreadCorrection works out new heights from it without touching
 * the store, and RewritePolylineHeights replaces the records. The profile editor works on its own
 * copy of the points, needs Load before Layout and Layout before mouse input, and gives its result
 * back through Heights.
 */
#include "model3d/sections/polyline_correction.h"

#include <cmath>
#include <cstdlib>

#include "cam/geometry/element_edit.h"
#include "core/services/error_report.h"
#include "core/stores/store_state.h"
#include "core/stores/undo_point.h"
#include "core/text/number_text.h"
#include "model3d/sections/model_round.h"
#include "platform/c_numbers.h"
#include "platform/int_helpers.h"

namespace {

// Spreads za..zb over points a..b unless the stretch has no plan length.
void Spread(std::vector<PolylineHeightPoint>& pts, int32_t a, int32_t b, int32_t za, int32_t zb) {
  float length = 0;
  for (int32_t i = a + 1; i <= b; ++i)
    length += PythagSngL(pts[static_cast<size_t>(i)].x - pts[static_cast<size_t>(i - 1)].x,
                         pts[static_cast<size_t>(i)].y - pts[static_cast<size_t>(i - 1)].y);
  if (length == 0.0f) {
    pts[static_cast<size_t>(a)].z = za;
    pts[static_cast<size_t>(b)].z = zb;
    return;
  }
  SpreadHeightAlongPoints(a, b, za, zb, pts);
}

}  // namespace

bool ReadPolylineRun(int32_t element, int32_t cursorX, int32_t cursorY, PolylineRun& run, int16_t& error) {
  error = 0;
  GetElementRunRange(element, run.first, run.last, error);
  if (error != 0) return false;
  run.points.clear();
  for (int32_t i = run.first; i <= run.last; ++i) {
    const ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) return false;
    // Records 20 to 22 give four points P0 to P3: the first adds both its ends, the others only
    // their second.
    if (i == run.first) {
      run.type = r->type;
      run.points.push_back({r->x1, r->y1, r->z1});
    }
    run.points.push_back({r->x2, r->y2, r->z2});
  }
  const ElementRecord* s = SeekElement(element, error);
  if (s == nullptr) return false;
  // Picking record 21 of 20 to 22 gives 1 with the cursor exactly on its first point and 2
  // anywhere else.
  run.current = (s->x1 == cursorX && s->y1 == cursorY) ? element - run.first : element - run.first + 1;
  return true;
}

std::vector<int32_t> SpreadCorrection(const PolylineRun& run, int16_t mode, int32_t v) {
  const int32_t c = run.current, n = run.n();
  // With the current point at P0 there is no stretch before it. The empty result makes
  // RewritePolylineHeights set just that point.
  if (mode == kCorrectFromFirst && c == 0) return {};
  if (mode == kCorrectToLast && c == n) return {};
  if (mode != kCorrectFromFirst && mode != kCorrectToLast && mode != kCorrectBothSides) return {};
  std::vector<PolylineHeightPoint> pts = run.points;
  const int32_t z0 = pts.front().z, zn = pts.back().z;
  if (mode == kCorrectFromFirst) {
    Spread(pts, 0, c, z0, v);
  } else if (mode == kCorrectToLast) {
    Spread(pts, c, n, v, zn);
  } else if (c == 0) {
    // At either end one side is missing, so the whole run is one stretch to the far end, which
    // keeps its height.
    Spread(pts, 0, n, v, zn);
  } else if (c == n) {
    Spread(pts, 0, n, z0, v);
  } else {
    Spread(pts, 0, c, z0, v);
    Spread(pts, c, n, v, zn);
  }
  std::vector<int32_t> z;
  for (const PolylineHeightPoint& p : pts) z.push_back(p.z);
  return z;
}

bool RewritePolylineHeights(const PolylineRun& run, const std::vector<int32_t>& heights, int32_t v) {
  SetUndoPoint();
  gUndoKind = kUndoDeletedAndAppended;
  // Any other length, empty included, means the single height v at the current point.
  const bool list = heights.size() == static_cast<size_t>(run.n()) + 1;
  for (int32_t i = run.first; i <= run.last; ++i) {
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      return false;
    }
    int16_t error = 0;
    ElementRecord* old = SeekElement(i, error);
    if (old == nullptr) return false;
    // The copy has to be taken before the mark, or the appended record would count as deleted as
    // well.
    ElementRecord c = *old;
    MarkElementDeleted(*old);
    const int32_t k = i - run.first;
    if (list) {
      c.z1 = heights[static_cast<size_t>(k)];
      c.z2 = heights[static_cast<size_t>(k) + 1];
    } else {
      // Neighbouring records share a vertex, so it is written twice: with current 1, record 0 gets
      // z2 and record 1 gets z1. At P0 or Pn only one of the two tests holds.
      if (k + 1 == run.current) c.z2 = v;
      if (k == run.current) c.z1 = v;
    }
    if (!AppendElement(c, error)) return false;
  }
  return true;
}

void ApplyHeightCorrection(int32_t element, int32_t cursorX, int32_t cursorY, int16_t mode, int32_t v) {
  PolylineRun run;
  int16_t error = 0;
  if (!ReadPolylineRun(element, cursorX, cursorY, run, error)) return;
  RewritePolylineHeights(run, SpreadCorrection(run, mode, v), v);
}

// ---- The profile editor.

bool HeightProfileEditor::Load(int32_t element) {
  PolylineRun run;
  int16_t error = 0;
  if (!ReadPolylineRun(element, 0x7FFFFFFF, 0x7FFFFFFF, run, error)) return false;
  element_ = element;
  points_.assign(run.points.size(), ProfilePoint{});
  for (size_t i = 0; i < run.points.size(); ++i) {
    points_[i].x = run.points[i].x;
    points_[i].y = run.points[i].y;
    points_[i].z = run.points[i].z;
  }
  total_ = GetPolylinePlanLength(run.type, run.n(), points_);
  // A run without plan length shows its points evenly spread.
  if (!(total_ > 0)) {
    total_ = static_cast<float>(run.n());
    for (size_t i = 0; i < points_.size(); ++i) points_[i].length = static_cast<float>(i);
  }
  marked_ = -1;
  dragging_ = typing_ = false;
  return true;
}

void HeightProfileEditor::PlacePixel(size_t i) {
  pixels_[i].px = RoundToWhole(points_[i].length * scaleX_) + 5;
  pixels_[i].py = RoundToWhole(zeroY_ - RoundToWhole(scaleY_ * points_[i].z));
}

// Heights are in hundredths of a millimetre, so the picture spans 100 mm, 50 either side of zero.
// At 410 by 400 pixels and a total of 8000, a point at length 4000 and height 1000 lands at 205,
// 160.
void HeightProfileEditor::Layout(int32_t width, int32_t height) {
  scaleX_ = static_cast<float>(width - 10) / total_;
  scaleY_ = static_cast<float>(height) / 10000.0f;
  zeroY_ = height / 2;
  pixels_.assign(points_.size(), Point{});
  for (size_t i = 0; i < points_.size(); ++i) PlacePixel(i);
}

// The inverse of PlacePixel: in a picture 400 pixels high, y 160 gives (200 - 160) / 0.04 / 100 =
// 10.00.
void HeightProfileEditor::ShowPointerHeight(int32_t y) {
  fieldValue_ = (zeroY_ - y) / static_cast<double>(scaleY_) / 100.0;
  field_ = FormatFixed2(static_cast<float>(fieldValue_));
}

void HeightProfileEditor::MouseMove(int32_t x, int32_t y) {
  if (dragging_ && marked_ >= 0) {
    ShowPointerHeight(y);
    if (y != previousY_) {
      pixels_[static_cast<size_t>(marked_)].py = y;
      // Taken from the field's text, so the stored height is the one shown, with two decimals.
      points_[static_cast<size_t>(marked_)].z = RoundToWhole(CNumber(field_) * 100.0);
    }
  } else if (marked_ < 0) {
    for (size_t i = 0; i < pixels_.size(); ++i)
      if (std::abs(pixels_[i].px - x) < 5 && std::abs(pixels_[i].py - y) < 5) {
        marked_ = static_cast<int32_t>(i);
        fieldValue_ = points_[i].z / 100.0;
        field_ = FormatFixed2(static_cast<float>(fieldValue_));
        break;
      }
    if (marked_ < 0) ShowPointerHeight(y);
  } else {
    const Point& p = pixels_[static_cast<size_t>(marked_)];
    if (std::abs(p.px - x) >= 5 || std::abs(p.py - y) >= 5) {
      marked_ = -1;
      ShowPointerHeight(y);
    }
  }
  previousY_ = y;
}

// One click picks the marked point up and the next lets it go; no button is held.
void HeightProfileEditor::MouseDown() {
  if (marked_ < 0) return;
  if (!dragging_) {
    dragging_ = true;
    return;
  }
  dragging_ = false;
  marked_ = -1;
}

bool HeightProfileEditor::StartTyping(int32_t keyCode) {
  if (!dragging_ || (keyCode != 75 && keyCode != 107)) return false;
  typing_ = true;
  return true;
}

// An out-of-range value changes nothing and leaves the drag on, so another can be typed. 12.34 is
// stored as 1234.
int32_t HeightProfileEditor::EnterValue(const std::string& text) {
  const double v = TypedNumber(text);
  if (v < -50.0 || v > 50.0) return 4368;
  if (marked_ < 0) return 0;
  points_[static_cast<size_t>(marked_)].z = RoundToWhole(v * 100.0);
  PlacePixel(static_cast<size_t>(marked_));
  dragging_ = typing_ = false;
  marked_ = -1;
  return 0;
}

std::vector<int32_t> HeightProfileEditor::Heights() const {
  std::vector<int32_t> z;
  for (const ProfilePoint& p : points_) z.push_back(p.z);
  return z;
}
