/*
 * Runs the height correction from the user's choice to the rewritten run: the correction dialog
 * gives a value and a mode, and the profile mode opens the editor and writes its heights.
 * Cancelling either dialog leaves the drawing as it was.
 */
#include "model3d/sections/polyline_height_dialogs.h"

#include <cmath>

#include "core/services/view_hooks.h"
#include "model3d/sections/polyline_correction.h"
#include "model3d/sections/section_dialogs.h"

void PolylineHeightDialogs::ShowFormInput3DPoly(const std::string& caption, DialogNumberField& height,
                                                int32_t element, int32_t x, int32_t y) {
  HeightCorrectionDialog d;
  d.caption = caption;
  d.value = height.value;
  d.minimum = height.minimum;
  d.maximum = height.maximum;
  d.mode = mode_;
  if (!SectionDialogsInForce().ShowHeightCorrection(d)) return;
  mode_ = d.mode;
  height.value = d.value;
  const int32_t v = static_cast<int32_t>(std::nearbyint(d.value * 100.0));
  if (d.mode != kCorrectProfile) {
    View().SetBusyPointer(true);
    ApplyHeightCorrection(element, x, y, d.mode, v);
    View().SetBusyPointer(false);
    return;
  }
  HeightProfileEditor editor;
  if (!editor.Load(element) || !SectionDialogsInForce().ShowHeightProfile(editor)) return;
  PolylineRun run;
  int16_t error = 0;
  if (!ReadPolylineRun(element, x, y, run, error)) return;
  const std::vector<int32_t> heights = editor.Heights();
  // With a wrong count RewritePolylineHeights would fall back to setting v at the current point,
  // so nothing is written instead.
  if (heights.size() != static_cast<size_t>(run.n()) + 1) return;
  View().SetBusyPointer(true);
  RewritePolylineHeights(run, heights, v);
  View().SetBusyPointer(false);
}
