// The tool-path view's projection and redraw.
#include "view3d/toolpath_redraw.h"

#include <cmath>

#include "machine/spool/arc_math.h"
#include "platform/c_numbers.h"
#include "view3d/raster_surface.h"
#include "view3d/toolpath_model.h"

namespace {

// Draws the prepared model in two passes: projection gives each point a pixel and a clip code,
// then drawing walks segment ranges or moves and reads just those stored values. Projection
// therefore has to come before drawing and be repeated after a change of angle, zoom or scroll.
// Printing uses the same point fields, scale and centre, and restores them for the window
// afterwards.
int32_t Int(double v) { return static_cast<int32_t>(std::floor(v)); }

// Draws segments with the view's rule: both ends outside on one side skip
// the segment; a line that continues from the previous end needs no move.
// On the raster buffer the calls go straight to it, not through the table.
template <class Surface>
class SegmentDrawer {
 public:
  explicit SegmentDrawer(Surface& s) : surface_(s) {}
  void Segment(int32_t index) {
    const View3DSegmentRecord& seg = gV3Segments[static_cast<size_t>(index)];
    const View3DPointRecord& a = gV3Points[static_cast<size_t>(seg.fromPoint)];
    const View3DPointRecord& b = gV3Points[static_cast<size_t>(seg.toPoint)];
    if ((a.clipCode & b.clipCode) != 0) return;
    // With segments 3 to 4 and 4 to 5 the second needs no MoveTo. A skipped segment leaves last_
    // alone, because the surface's position has not moved either.
    if (seg.fromPoint != last_) surface_.MoveTo(a.screenX, a.screenY);
    surface_.LineTo(b.screenX, b.screenY);
    last_ = seg.toPoint;
  }
  void Range(int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i) Segment(i);
  }
  void Move(int32_t move) { Segment(gV3Moves[static_cast<size_t>(move)].segment); }
  void Moves(int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i) Move(i);
  }

 private:
  Surface& surface_;
  int32_t last_ = -1;
};

}  // namespace

// k is half the model's diagonal in pixels at this zoom, and the scroll values are fractions of
// it: a diagonal of 800, zoom 2 and scroll 0.5 give a pan of 400. At zoom 1 or less the scroll is
// cleared too, so an old offset does not return on the next zoom in.
void UpdateView3DPan(double zoom) {
  if (zoom > 1) {
    const double k = gV3Scale * zoom * gV3Extent / 2;
    gV3PanX = k * gV3ScrollX;
    gV3PanY = k * gV3ScrollY;
  } else {
    gV3PanX = gV3PanY = gV3ScrollX = gV3ScrollY = 0;
  }
}

std::array<std::string, 4> View3DLabels() {
  auto number = [](double v) {
    std::string s = CFixedText(v, 6);
    // Stripping stops at the decimal point, so 100.000000 becomes 100 and not 1.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return {std::to_string((360 - gV3AngleX) % 360), std::to_string(gV3AngleY), std::to_string(gV3AngleZ),
          number(std::round(gV3Zoom[0] * 100 * 1e6) / 1e6)};
}

void BuildView3DMatrix(double zoom, Matrix4x4& m) {
  const double s = gV3Scale * zoom;
  BuildScaleRotateTranslateMatrix({0, 0, 0}, {s, s, s},
                                  {static_cast<double>(gV3AngleX), static_cast<double>(gV3AngleY),
                                   static_cast<double>(gV3AngleZ)},
                                  m);
}

// Adding 0.5 before the floor rounds halves up on both sides of zero. Screen y grows downwards,
// hence the subtraction: centre 300 and v = 10.4 give 290.
void ProjectView3DPoint(const Vector3D& p, int32_t& screenX, int32_t& screenY) {
  const double u = p.x + gV3PanX, v = p.z + gV3PanY;
  screenX = gV3CentreX + Int(u + 0.5);
  screenY = gV3CentreY - Int(v + 0.5);
}

void ProjectView3DPoints(int32_t w, int32_t h) {
  // The pan depends on scale and zoom, so it is renewed before each projection.
  UpdateView3DPan(gV3Zoom[0]);
  Matrix4x4 m;
  BuildView3DMatrix(gV3Zoom[0], m);
  // ProjectView3DPoint of TransformPoint3D's x and z rows, term by term in
  // the same order so that every screen value stays the same; the y row is
  // not needed for the view onto the x-z plane.
  const std::array<double, 4> rx = m[0], rz = m[2];
  const double panX = gV3PanX, panY = gV3PanY;
  const int32_t centreX = gV3CentreX, centreY = gV3CentreY;
  for (View3DPointRecord& p : gV3Points) {
    const double tx = rx[0] * p.x + rx[1] * p.y + rx[2] * p.z + rx[3];
    const double tz = rz[0] * p.x + rz[1] * p.y + rz[2] * p.z + rz[3];
    const double u = tx + panX, v = tz + panY;
    p.screenX = centreX + Int(u + 0.5);
    p.screenY = centreY - Int(v + 0.5);
    // A point above and to the left gets 1 | 8 = 9. Ends with codes 1 and 8 share no bit, so their
    // segment is still drawn, as it may cross the surface.
    int16_t code = p.screenX < 0 ? 1 : p.screenX > w ? 2 : 0;
    code |= p.screenY > h ? 4 : p.screenY < 0 ? 8 : 0;
    p.clipCode = code;
  }
}

namespace {

template <class Surface>
void DrawView3DOn(Surface& surface, bool printing, bool colour) {
  const bool black = !printing && surface.BlackBackground();
  auto pen = [&](uint32_t rgb) { surface.SetPen(printing && !colour ? 0 : rgb); };
  SegmentDrawer<Surface> draw(surface);
  if ((gV3ShowFlags & 4) != 0) {
    surface.SetPen(black ? 0xFFFFFF : 0);
    draw.Range(gV3ZeroFirst, gV3ZeroLast);
  }
  // Stepping replaces the feed and rapid ranges and ignores their show flags. Mode 1 adds the
  // moves before the position, mode 2 those after it; modes 3 and 4 show the current step alone.
  if (gV3StepMode >= 1 && gV3StepMode <= 4) {
    pen(kV3ExecutedColour);
    if (gV3StepMode == 1) draw.Moves(0, gV3StepPos - 1);
    else if (gV3StepMode == 2) draw.Moves(gV3StepPos + 1, gV3MoveLast);
    if (gV3StepPos >= 0 && gV3StepPos <= gV3MoveLast) {
      const View3DMoveRecord& m = gV3Moves[static_cast<size_t>(gV3StepPos)];
      if (m.kind == 0) {
        pen(kV3RapidColour);
        draw.Move(gV3StepPos);
      } else if (m.kind == 1 || printing) {
        pen(kV3FeedColour);
        draw.Move(gV3StepPos);
      } else {
        pen(kV3FeedColour);
        // An arc counts as one step, so the position jumps to one end of it and the next step
        // leaves the arc. For chords at 10 to 14, mode 3 sets 14 and mode 4 sets 10. The printing
        // branch above leaves the position unchanged.
        int32_t first = 0, last = 0;
        GetView3DArcGroup(gV3StepPos, first, last);
        draw.Moves(first, last);
        const bool toLast =
            gV3StepMode == 3 || ((gV3StepMode == 1 || gV3StepMode == 2) && gV3StepForward == -1);
        gV3StepPos = toLast ? last : first;
      }
    }
  } else {
    if ((gV3ShowFlags & 1) != 0) {
      pen(kV3FeedColour);
      draw.Range(gV3FeedFirst, gV3FeedLast);
    }
    if ((gV3ShowFlags & 2) != 0) {
      // On black, ORing keeps the bits of both colours where lines cross; on white it would leave
      // every pixel white. The mode stays set on the surface, so it is switched off after the
      // range.
      if (black) surface.SetMergeMode(true);
      pen(kV3RapidColour);
      draw.Range(gV3RapidFirst, gV3RapidLast);
      surface.SetMergeMode(false);
    }
  }
  if ((gV3ShowFlags & 8) != 0) {
    if (black) surface.SetMergeMode(true);
    pen(kV3FrameColour);
    draw.Range(gV3FrameFirst, gV3FrameLast);
    surface.SetMergeMode(false);
  }
}

}  // namespace

void DrawView3D(View3DSurface& surface, bool printing, bool colour) {
  if (auto* raster = dynamic_cast<RasterView3DSurface*>(&surface)) DrawView3DOn(*raster, printing, colour);
  else DrawView3DOn(surface, printing, colour);
}

void RedrawView3D(View3DSurface& surface) {
  ProjectView3DPoints(surface.Width(), surface.Height());
  surface.Clear();
  DrawView3D(surface, false, true);
}

void PrintView3D(View3DSurface& page, bool colour, int32_t windowW, int32_t windowH) {
  const double keptScale = gV3Scale;
  const int32_t keptX = gV3CentreX, keptY = gV3CentreY;
  const int32_t w = page.Width(), h = page.Height();
  gV3Scale = gV3Extent > 0 ? MinDoubleByValue(h, w) / gV3Extent : 1.0;
  gV3CentreX = w / 2;
  gV3CentreY = h / 2;
  ProjectView3DPoints(w, h);
  DrawView3D(page, true, colour);
  gV3Scale = keptScale;
  gV3CentreX = keptX;
  gV3CentreY = keptY;
  // The points still hold page pixels and clip codes, so they are projected again for the window.
  // This also recomputes the pan from the restored scale.
  ProjectView3DPoints(windowW, windowH);
}
