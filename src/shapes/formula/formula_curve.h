// Formula curves: the graph of y = f(X) drawn into a picked frame, with an X
// and a Y axis, the four range labels and the formula as a caption. One
// sample every 0.5 mm of frame width, from xmin to exactly xmax.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/element_record.h"

class DrawDevice;

// Errors beside the store and abort numbers (34 elements full, 47 texts full,
// 126 stopped by the user).
inline constexpr int16_t kFormulaUnbalanced = -1;
inline constexpr int16_t kFormulaFrameTooNarrow = -2;
// The narrowest frame that gives one sampling step (1/100 mm).
inline constexpr int32_t kFormulaSampleWidth = 50;

// The frame's corners (any order) and the value ranges (either order).
struct FormulaFrame {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// Axes and labels (measured on device in labelFont, which may be null in a
// batch run: the labels then have no extent), then the curve. New elements
// copy base (the section words). The main window is kept from commands
// while it runs and the hover search is off; errors are shown at the end.
int16_t GenerateFormulaCurve(const std::string& formula, const FormulaFrame& frame, DrawDevice* device,
                             const std::string& labelFont, const ElementRecord& base);

// The curve alone: runs of polygon parts while the samples lie within the
// frame's height; a run of one part is a plain line. Returns the error.
int16_t DrawFormulaCurve(const std::string& formula, const FormulaFrame& frame, const ElementRecord& base);
