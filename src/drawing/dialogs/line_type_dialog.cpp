// The line-type dialog's model.
#include "drawing/dialogs/line_type_dialog.h"

#include "drawing/state.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

// Describes the sample lines for widths and types and moves the user's choice to the current
// settings. A number outside its range loads as 1 and is ignored on OK, so the current setting
// then stays.
int32_t LineSampleRow(int index) { return 7 + 24 * index; }

std::array<LineSample, 3> WidthSamples() {
  std::array<LineSample, 3> s{};
  // A pattern of -1 has all 16 bits set, a solid line, so these samples differ in width alone.
  for (int w = 0; w < 3; ++w) s[static_cast<size_t>(w)] = {LineSampleRow(w), -1, static_cast<int16_t>(w + 1)};
  return s;
}

std::array<LineSample, 8> TypeSamples() {
  std::array<LineSample, 8> s{};
  for (int t = 0; t < 8; ++t)
    s[static_cast<size_t>(t)] = {LineSampleRow(t), gLineDashPatterns[static_cast<size_t>(t + 1)], 1};
  return s;
}

LineTypeModel LoadLineType() {
  LineTypeModel m;
  m.width = gCurrentLineWidth >= 1 && gCurrentLineWidth <= 3 ? gCurrentLineWidth : int16_t{1};
  m.type = gCurrentLineType >= 1 && gCurrentLineType <= 8 ? gCurrentLineType : int16_t{1};
  return m;
}

void LineTypeOk(const LineTypeModel& m) {
  if (m.width >= 1 && m.width <= 3) gCurrentLineWidth = m.width;
  if (m.type >= 1 && m.type <= 8) gCurrentLineType = m.type;
}

void LineTypeSave(const LineTypeModel& m) {
  // Runs first so that the range-checked current values are saved, not the model's.
  LineTypeOk(m);
  gFileSettings.savedLineWidth = gCurrentLineWidth;
  gFileSettings.savedLineType = gCurrentLineType;
  SaveAllSettings();
}
