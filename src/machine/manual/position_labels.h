// The texts of the manual-control window's coordinate labels for a shown
// position: which label shows which axis, in which format; and the text of
// its real-feed label.
#pragma once
#include <string>
#include <vector>

#include "machine/ports.h"

struct ZarnLabelText {
  std::string control;
  std::string text;
};
std::vector<ZarnLabelText> ZarnPositionLabels(const ZarnShownPosition& position);

// The real feed in tenths as one decimal ("0.5", "12.0").
std::string ZarnRealFeedText(int16_t tenths);
// The fine-feed controllers' real feed (tenths, to two decimals) as three
// decimals: Int(value x 100 + 0.5) / 1000 ("0.123", "1.500").
std::string ZarnRealFeedThreeDecimalsText(float tenths);
