// What the text windows show of an element and write back on OK: the
// content tests of a typed text and the fields of the stroke texts, plain so
// the rules can be tested without a window.
#pragma once
#include <cstdint>
#include <string>

struct ElementRecord;

// The multi-line and arc stroke windows' test: blanks trimmed, control
// characters made blanks, trimmed again; true when something is left.
bool StrokeTextHasContent(const std::string& text);
// The single-line window stores anything that is not empty.
bool SingleLineTextHasContent(const std::string& text);
// Lines as a box without wrapping counts them: line breaks plus one.
int32_t TextLineCount(const std::string& text);

// The settings of a stroke window, in the display unit.
struct StrokeSettings {
  int16_t font = 0;            // list index = font index
  std::string heightText;      // Combo2's text
  double lineSpacing = 0;      // sidbEdit1 of the multi-line and arc windows
  double slantDegrees = 0;
  int16_t letterSpacing = 20;  // silgEdit1
  int alignButton = 7, verticalButton = 1, directionButton = 1;
};

// A new text's settings: the default font, entry 2 of the height list, the
// line spacing from it, slant 0, spacing 20, left, top (outside), clockwise.
StrokeSettings NewStrokeSettings(int16_t defaultFont, bool millimetres);
// A correction's settings from the element (the height text is the one the
// list shows; Combo2 selects the entry reading the same).
StrokeSettings StrokeSettingsFromElement(const ElementRecord& e, bool millimetres);
// OK: the fields of e from the settings and the text (the text slot is the
// caller's). Type 51 takes its extent height from the font's heights.
void ApplyStrokeSettings(ElementRecord& e, const StrokeSettings& s, const std::string& text, bool millimetres,
                         int16_t fontFullHeight, int16_t fontDesignHeight);

// A text slot no element uses: AllocTextSlot's answer, or -1 when the store
// is full (its message shown) and it could only offer a slot holding a text.
int16_t TakeFreeTextSlot();
