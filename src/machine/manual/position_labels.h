// The texts of the manual-control window's coordinate labels for a shown
// position: which label shows which axis, in which format.
#pragma once
#include <string>
#include <vector>

#include "machine/ports.h"

struct ZarnLabelText {
  std::string control;
  std::string text;
};
std::vector<ZarnLabelText> ZarnPositionLabels(const ZarnShownPosition& position);
