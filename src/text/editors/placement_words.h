// The placement and style words of the text elements and the toolbar
// buttons that show them, one table per window and button group. A group
// reads a field of the word (shift, two or one bits) and presses one button;
// back from the buttons, the first pressed button in table order decides.
#pragma once
#include <cstdint>
#include <span>

struct ButtonValue {
  int button;
  int value;
};

struct ButtonGroup {
  int shift;
  int mask;
  std::span<const ButtonValue> rows;  // in the order the buttons are read
  int fallbackButton;                 // pressed for a value no row has
};

// The button of the group's field of word.
int ButtonForWord(const ButtonGroup& group, int16_t word);
// The field's value (already shifted into place) of the pressed button;
// 0 when no row's button is pressed.
int16_t WordPart(const ButtonGroup& group, int pressedButton);

// TrueType frame editor: Toolbar2 and the vertical alignment (0 top, 2
// centred, 1 bottom).
extern const ButtonGroup kRtfFrameVertical;
// TrueType arc editor: Toolbar1 12-14 (alignment along the arc), Toolbar2
// (side of the arc), Toolbar3 (direction, bit 4 anticlockwise).
extern const ButtonGroup kRtfArcAlign, kRtfArcSide, kRtfArcDirection;
// Stroke multi-line window: Toolbar1 7-10, Toolbar2 1-4.
extern const ButtonGroup kStrokeMultiAlign, kStrokeMultiVertical;
// Stroke arc window: Toolbar1 7-9, Toolbar2 1-3, Toolbar3 1-2.
extern const ButtonGroup kStrokeArcAlign, kStrokeArcSide, kStrokeArcDirection;

// The arc word from the three pressed buttons.
int16_t ArcWord(const ButtonGroup& align, const ButtonGroup& side, const ButtonGroup& direction, int alignButton,
                int sideButton, int directionButton);
// The multi-line stroke word: "Vertikaler Blocksatz" counts only for a text
// of more than one line.
int16_t StrokeMultiWord(int alignButton, int verticalButton, int32_t lineCount);
