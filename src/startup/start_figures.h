// Figures of the system the program starts on: its version, the screen size
// and the installed TrueType fonts. Tests replace the providers to play old
// systems, small screens and other font sets.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "startup/state.h"

struct StartFigures {
  // Version of the system as major x 100 + minor; below 400 it is too old.
  std::function<int16_t()> systemVersion;
  // Width and height of the screen in pixels.
  std::function<std::pair<int32_t, int32_t>()> screenPixels;
  // The installed scalable fonts, in no particular order.
  std::function<std::vector<FontListEntryRecord>()> trueTypeFonts;
};

// The providers in force; the defaults ask Qt (no screen and no fonts
// without a running application).
StartFigures& CurrentStartFigures();
// Puts the real providers back.
void ResetStartFigures();

int16_t GetWinVersion();
// Number of installed TrueType fonts.
int16_t GetTTFontListSize();
// Fills list with the installed fonts; a result below 1 means no list.
int16_t GetTTFontList(std::vector<FontListEntryRecord>& list);
