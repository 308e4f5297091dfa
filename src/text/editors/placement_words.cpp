// Placement words and toolbar buttons.
#include "text/editors/placement_words.h"

#include <array>

namespace {

constexpr std::array<ButtonValue, 3> kFrameVertical{{{2, 2}, {3, 1}, {1, 0}}};
constexpr std::array<ButtonValue, 3> kArcAlign{{{13, 2}, {14, 1}, {12, 0}}};
constexpr std::array<ButtonValue, 3> kArcSide{{{2, 2}, {3, 1}, {1, 0}}};
constexpr std::array<ButtonValue, 2> kArcDirection{{{2, 1}, {1, 0}}};
constexpr std::array<ButtonValue, 4> kMultiAlign{{{8, 2}, {9, 1}, {10, 3}, {7, 0}}};
constexpr std::array<ButtonValue, 4> kMultiVertical{{{2, 2}, {3, 1}, {4, 3}, {1, 0}}};
constexpr std::array<ButtonValue, 3> kStrokeAlign{{{8, 2}, {9, 1}, {7, 0}}};

}  // namespace

const ButtonGroup kRtfFrameVertical{0, 3, kFrameVertical, 1};
const ButtonGroup kRtfArcAlign{0, 3, kArcAlign, 12};
const ButtonGroup kRtfArcSide{2, 3, kArcSide, 1};
const ButtonGroup kRtfArcDirection{4, 1, kArcDirection, 1};
const ButtonGroup kStrokeMultiAlign{0, 3, kMultiAlign, 7};
const ButtonGroup kStrokeMultiVertical{2, 3, kMultiVertical, 1};
const ButtonGroup kStrokeArcAlign{0, 3, kStrokeAlign, 7};
const ButtonGroup kStrokeArcSide{2, 3, kArcSide, 1};
const ButtonGroup kStrokeArcDirection{4, 1, kArcDirection, 1};

int ButtonForWord(const ButtonGroup& group, int16_t word) {
  const int value = (static_cast<uint16_t>(word) >> group.shift) & group.mask;
  for (const ButtonValue& r : group.rows)
    if (r.value == value) return r.button;
  return group.fallbackButton;
}

int16_t WordPart(const ButtonGroup& group, int pressedButton) {
  for (const ButtonValue& r : group.rows)
    if (r.button == pressedButton) return static_cast<int16_t>(r.value << group.shift);
  return 0;
}

int16_t ArcWord(const ButtonGroup& align, const ButtonGroup& side, const ButtonGroup& direction, int alignButton,
                int sideButton, int directionButton) {
  return static_cast<int16_t>(WordPart(align, alignButton) | WordPart(side, sideButton) |
                              WordPart(direction, directionButton));
}

int16_t StrokeMultiWord(int alignButton, int verticalButton, int32_t lineCount) {
  int16_t vertical = WordPart(kStrokeMultiVertical, verticalButton);
  if (verticalButton == 4 && lineCount <= 1) vertical = 0;
  return static_cast<int16_t>(WordPart(kStrokeMultiAlign, alignButton) | vertical);
}
