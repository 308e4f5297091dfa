// The drawing area's values that no settings file holds: the colours of the
// cursor cross, rubber bands and selected elements, the dash masks of the
// line types, the sorted TrueType font list, the PCB layer defaults, the
// default text font and the drawing frame's fore colour.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "startup/settings/settings_hooks.h"
#include "startup/state.h"

// Colour of selected elements (colour 4 of the 16-colour palette), 0x00BBGGRR.
inline constexpr int32_t kSelectionColor = 0x000080;
// Dash masks of line types 1..8 (entry 0 unused); a set bit is drawn.
std::array<int16_t, 9> LineDashPatternDefaults();
// Layer options of the PCB conversion, layers 0..8.
std::array<PcbLayerRecord, 9> PcbLayerOptionDefaults();

// Runs once at start-up, after the settings have been read.
void InitDrawingDefaults();
// gDefaultTextFont: "Arial", weight 400, then 0 and 10000 three times.
void InitDefaultTextFont();
// Copies the raw font entries into target, sorted by name without regard to case.
void BuildSortedFontList(const std::vector<FontListEntryRecord>& raw, std::vector<FontListEntryRecord>& target);
