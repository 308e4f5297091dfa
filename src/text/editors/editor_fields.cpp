// Stroke-text fields and content tests.
#include "text/editors/editor_fields.h"

#include <algorithm>
#include <cmath>

#include "core/records/element_record.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "text/editors/placement_words.h"
#include "text/editors/text_heights.h"

namespace {

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool SingleLine(int16_t type) { return type == kElStrokeLabel || type == kElStrokeEngraving; }

}  // namespace

bool StrokeTextHasContent(const std::string& text) {
  std::string t = Trimmed(text);
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return !Trimmed(t).empty();
}

bool SingleLineTextHasContent(const std::string& text) { return !text.empty(); }

int32_t TextLineCount(const std::string& text) {
  // CR LF, LF and a lone CR each end a line.
  int32_t lines = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      ++lines;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      ++lines;
    }
  }
  return lines;
}

StrokeSettings NewStrokeSettings(int16_t defaultFont, bool millimetres) {
  StrokeSettings s;
  s.font = defaultFont;
  s.heightText = TextHeightEntries(millimetres)[kDefaultHeightEntry];
  s.lineSpacing = PresetLineSpacing(LeadingNumber(s.heightText));
  return s;
}

StrokeSettings StrokeSettingsFromElement(const ElementRecord& e, bool millimetres) {
  StrokeSettings s;
  s.heightText = StrokeHeightShown(StrokeElementHeight(e), millimetres, TextHeightEntries(millimetres)).text;
  s.letterSpacing = e.textFlags;
  if (SingleLine(e.type)) {
    s.font = e.plane;
    s.slantDegrees = SlantDegrees(e.angle2);
    return s;
  }
  s.font = e.word112;
  s.slantDegrees = SlantDegrees(e.real100);
  s.lineSpacing = LineSpacingShown(e.value108, millimetres);
  if (e.type == kElStrokeOnArc) {
    s.alignButton = ButtonForWord(kStrokeArcAlign, e.plane);
    s.verticalButton = ButtonForWord(kStrokeArcSide, e.plane);
    s.directionButton = ButtonForWord(kStrokeArcDirection, e.plane);
  } else {
    s.alignButton = ButtonForWord(kStrokeMultiAlign, e.plane);
    s.verticalButton = ButtonForWord(kStrokeMultiVertical, e.plane);
  }
  return s;
}

void ApplyStrokeSettings(ElementRecord& e, const StrokeSettings& s, const std::string& text, bool millimetres,
                         int16_t fontFullHeight, int16_t fontDesignHeight) {
  const int32_t height = StrokeHeightToHundredths(s.heightText, millimetres);
  e.textFlags = s.letterSpacing;
  if (SingleLine(e.type)) {
    e.plane = s.font;
    e.x2 = height;
    e.angle2 = SlantRadians(s.slantDegrees);
    return;
  }
  e.word112 = s.font;
  e.value104 = height;
  e.value108 = LineSpacingToHundredths(s.lineSpacing, millimetres);
  e.real100 = SlantRadians(s.slantDegrees);
  if (e.type == kElStrokeOnArc) {
    e.plane = ArcWord(kStrokeArcAlign, kStrokeArcSide, kStrokeArcDirection, s.alignButton, s.verticalButton,
                      s.directionButton);
    e.size = fontDesignHeight != 0
                 ? static_cast<int32_t>(std::floor(fontFullHeight * (static_cast<double>(height) / fontDesignHeight) + 0.5))
                 : 0;
  } else {
    e.size = TextLineCount(text);
    e.plane = StrokeMultiWord(s.alignButton, s.verticalButton, e.size);
  }
}

int16_t TakeFreeTextSlot() {
  const int16_t slot = AllocTextSlot();
  if (slot <= 0 || static_cast<size_t>(slot) >= gTextTable.size()) return -1;
  return gTextTable[static_cast<size_t>(slot)].empty() ? slot : int16_t{-1};
}
