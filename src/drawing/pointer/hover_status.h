// The text that names a found element in the information panel: its type,
// whether it belongs to a contour, an island or a symbol, and its layer.
#pragma once
#include <string>

#include "core/records/element_record.h"

// For example "Kontur Gerade  (Layer 3)".
std::string DescribeHoverElement(const ElementRecord& r);

// A single as plain decimal text: at most seven significant digits, no
// trailing zeros, no blanks, and no zero before the point (0.5 gives ".5").
std::string PlainSingleText(float value);
