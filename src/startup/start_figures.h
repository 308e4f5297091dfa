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

// Figures of a system without a screen or fonts: the current version, a 0 x 0
// screen and no TrueType fonts.
StartFigures PlainStartFigures();
// The providers in force; the plain ones until the program installs the real
// ones at start.
StartFigures& CurrentStartFigures();
// Makes figures the ones in force and the ones a reset returns to.
void InstallStartFigures(const StartFigures& figures);
// Puts the installed providers back.
void ResetStartFigures();

int16_t GetWinVersion();
// Number of installed TrueType fonts.
int16_t GetTTFontListSize();
// Fills list with the installed fonts; a result below 1 means no list.
int16_t GetTTFontList(std::vector<FontListEntryRecord>& list);
