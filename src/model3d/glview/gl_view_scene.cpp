// The OpenGL model view's scene and ribbon logic.
#include "model3d/glview/gl_view_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/services/held_inputs.h"
#include "core/geometry/angles.h"
#include "model3d/stl/stl_position.h"
#include "model3d/zones/surface_state.h"
#include "platform/c_numbers.h"

namespace {

// Returns a reference to the shared global, so writing through it turns the view at once. An axis
// other than 0 or 1 means Z.
float& AngleOf(int axis) {
  return axis == 0 ? gStlPositionAngleX : axis == 1 ? gStlPositionAngleY : gStlPositionAngleZ;
}

void Turn(int axis, int sign) {
  float& a = AngleOf(axis);
  a = WrapDegrees360(a + static_cast<float>(sign * gSurfaceViewStep));
}

void SetAngles(float x, float y, float z) {
  gStlPositionAngleX = x, gStlPositionAngleY = y, gStlPositionAngleZ = z;
}

// Zoom in tenths, rounded half up, kept within 0.1 .. 10.
float StepZoom(float zoom, float step) {
  // Rounding to tenths after each step keeps the inexact float 0.1 from adding up over many steps.
  // A zoom of 1.04 stepped up gives floor(11.4 + 0.5) / 10 = 1.1.
  const float z = static_cast<float>(std::floor((static_cast<double>(zoom) + step) * 10 + 0.5) / 10);
  return std::clamp(z, 0.1f, 10.0f);
}

// A pointer angle's change, kept within half a turn: the vector angles jump by
// a whole turn where the pointer crosses the axis they are measured from.
float AngleChange(float now, float before) {
  float d = now - before;
  // From 3.1 to -3.1 radians the raw difference is -6.2; adding a whole turn gives the short way
  // round, about 0.08.
  if (d > kPiSingle) d -= kTwoPiSingle;
  else if (d < -kPiSingle) d += kTwoPiSingle;
  return d;
}

std::string PlainNumber(float v) { return CGeneralText(static_cast<double>(v), 7); }

// Angles X, Y, Z in degrees for buttons 6 to 11, in button order.
constexpr float kPresets[6][3] = {{0, 0, 0}, {0, 180, 0}, {270, 0, 0}, {90, 0, 180}, {0, 90, 90}, {0, 270, 270}};

}  // namespace

void GlViewScene::Load(const ElementRecord& zone) {
  // The view holds the zone's rotation negated: a stored 90 becomes 270. GlViewModelMatrix negates
  // once more, so the matrix receives 90 again.
  SetAngles(WrapDegrees360(360.0f - zone.stlRotX), WrapDegrees360(360.0f - zone.stlRotY),
            WrapDegrees360(360.0f - zone.stlRotZ));
  gSurfaceViewStep = 5;
  zoom = 1;
  whiteBackground = 0;
  rotating = 0;
}

bool GlViewScene::ApplyButton(int index) {
  if (index >= 0 && index <= 5) {
    // Buttons come in pairs per axis, the even one turning up: index 3 gives axis 1 and sign -1.
    Turn(index / 2, index % 2 == 0 ? 1 : -1);
    return true;
  }
  if (index >= 6 && index <= 11) {
    const float* p = kPresets[index - 6];
    SetAngles(p[0], p[1], p[2]);
    return true;
  }
  switch (index) {
    case 12: zoom = StepZoom(zoom, 0.1f); return true;
    case 13: zoom = StepZoom(zoom, -0.1f); return true;
    case 14: zoom = 1; return true;
    case 15: whiteBackground = whiteBackground == 0 ? int16_t{-1} : int16_t{0}; return true;
    default: return false;
  }
}

bool GlViewScene::KeyPress(char key) {
  if (key == 'S' || key == 's') whiteBackground = 0;
  else if (key == 'W' || key == 'w') whiteBackground = -1;
  else return false;
  return true;
}

void GlViewScene::PointerAngles(double x, double y, float& ax, float& ay, float& az) const {
  // Offsets from the window centre with y pointing up; X follows the vertical offset alone, Y the
  // horizontal one alone, and Z the direction around the centre.
  const float u = static_cast<float>((x - centreX) * pointerScale);
  const float v = static_cast<float>((centreY - y) * pointerScale);
  ax = CalcVectorAngleSingle(v, 1);
  ay = CalcVectorAngleSingle(1, u);
  az = CalcVectorAngleSingle(v, u);
}

void GlViewScene::MousePress(double x, double y, int innerWidth, int innerHeight) {
  rotating = -1;
  centreX = static_cast<float>(innerWidth) / 2;
  centreY = static_cast<float>(innerHeight) / 2;
  // The longer side spans -1..1: in 800 x 600 the right edge gives u = 1 and the top edge v =
  // 0.75. The 1 in the maximum prevents a division by zero.
  pointerScale = 2.0f / static_cast<float>(std::max({innerWidth, innerHeight, 1}));
  // The press only records the reference angles; the first move is measured from them.
  PointerAngles(x, y, refAngleX, refAngleY, refAngleZ);
}

bool GlViewScene::MouseMove(double x, double y) {
  if (rotating != -1) return false;
  float now[3];
  PointerAngles(x, y, now[0], now[1], now[2]);
  float* ref[3] = {&refAngleX, &refAngleY, &refAngleZ};
  bool turned = false;
  for (int axis = 0; axis < 3; ++axis) {
    // Truncation goes toward zero, so 2.7 degrees turns by 2 and -2.7 by -2.
    const float degrees = std::trunc(ConvertRadToDeg(AngleChange(now[axis], *ref[axis])));
    if (degrees != 0) {
      AngleOf(axis) = WrapDegrees360(AngleOf(axis) + degrees);
      turned = true;
    }
    *ref[axis] = now[axis];
  }
  return turned;
}

GlFrustum GlViewFrustum(int width, int height) {
  // For 800 x 600 the top is 0.5 and the right about 0.667. The inner maximum guards a window of
  // no size.
  const double d = 0.5 / std::max(std::min(width, height), 1);
  GlFrustum f;
  f.left = -width * d, f.right = width * d;
  f.bottom = -height * d, f.top = height * d;
  return f;
}

GlViewport GlViewViewport(int drawingHeight, double aspectRatio) {
  GlViewport v;
  v.height = std::max(drawingHeight, 0);
  v.width = static_cast<int>(std::floor(v.height * aspectRatio));
  return v;
}

Matrix4x4 GlViewModelMatrix(float zoom) {
  Matrix4x4 m;
  // The shift of -3 puts the model's origin midway between the near plane 1 and the far plane 5.
  BuildScaleRotateTranslateMatrix({0, 0, -3}, {zoom, zoom, zoom},
                                  {WrapDegrees360(360.0f - gStlPositionAngleX), WrapDegrees360(360.0f - gStlPositionAngleY),
                                   WrapDegrees360(360.0f - gStlPositionAngleZ)},
                                  m);
  return m;
}

std::array<double, 16> GlViewModelMatrixColumns(float zoom) {
  const Matrix4x4 m = GlViewModelMatrix(zoom);
  std::array<double, 16> out{};
  // Columns are stored one after another, so m[1][2] lands at index 2 * 4 + 1 = 9.
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) out[static_cast<size_t>(col * 4 + row)] = m[row][col];
  return out;
}

std::array<std::string, 4> GlViewLabelTexts(float zoom) {
  return {PlainNumber(gStlPositionAngleX), PlainNumber(gStlPositionAngleY), PlainNumber(gStlPositionAngleZ),
          PlainNumber(zoom * 100)};
}

void GlViewControl::Reset() {
  timer_.Stop();
  repeatActive = 0;
  heldButton = -1;
}

void GlViewControl::MouseDown(int index) {
  // The repeat flag is cleared at the press and not at the release, because Click arrives after
  // MouseUp and still has to know whether a repeat has run.
  repeatActive = 0;
  if ((index >= 0 && index <= 7) || index == 12 || index == 13) {
    heldButton = static_cast<int16_t>(index);
    timer_.Start(kRepeatFirstMs);
  }
}

void GlViewControl::MouseUp() {
  timer_.Stop();
  heldButton = -1;
}

void GlViewControl::Tick() {
  if (heldButton < 0) return timer_.Stop();
  // Let go where the window did not see it: ends as at the release.
  if (!ButtonStillHeldOnDevice(PressHeldState::kOpenGlViewRibbon)) return MouseUp();
  // The presets of buttons 6 and 7 act on the click only.
  if (heldButton == 6 || heldButton == 7) return;
  scene_.ApplyButton(heldButton);
  // Set only once a held step was applied, so a press shorter than the first delay leaves the step
  // to Click.
  repeatActive = -1;
  timer_.Stop();
  window_.Repaint();
  // Restarting after the repaint keeps ticks from piling up behind slow drawing. Both members are
  // read again so that a release or reset handled during the repaint is not followed by a new
  // start.
  if (repeatActive == -1 && heldButton >= 0) timer_.Start(kRepeatNextMs);
}

void GlViewControl::Click(int index) {
  // Buttons 6 and 7 are left out although MouseDown starts the timer for them: their preset is
  // applied here.
  const bool repeatable = (index >= 0 && index <= 5) || index == 12 || index == 13;
  if (index == kGlButtonSaveBmp) {
    window_.SaveBmp();
  } else if (!(repeatable && repeatActive != 0) && scene_.ApplyButton(index)) {
    // The clear colour must be handed over before the repaint that uses it.
    if (index == 15) window_.SetClearColour(scene_.whiteBackground != 0);
    window_.Repaint();
  }
  // Reached on every path, including a click swallowed after a repeat.
  window_.ReleaseButton(index);
}

bool GlViewControl::KeyPress(char key) {
  if (!scene_.KeyPress(key)) return false;
  window_.SetClearColour(scene_.whiteBackground != 0);
  window_.Repaint();
  return true;
}
