// What the entity information window shows for one element: the frames in
// their order from the top, every label text by its array and index, the
// table's columns and rows, and the window's size, all in twips (15 a
// pixel). The window only copies a page onto its controls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The frames of the window, by their index in the frame array.
constexpr int16_t kInfoFrameThread = 0;
constexpr int16_t kInfoFrameGeneral = 1;
constexpr int16_t kInfoFrameNotice = 2;
constexpr int16_t kInfoFrameFourRows = 3;
constexpr int16_t kInfoFrameTable = 4;
constexpr int16_t kInfoFramePicture = 5;
constexpr int16_t kInfoFrameArcText = 6;
constexpr int16_t kInfoFrameArc = 8;
constexpr int16_t kInfoFrameOneRow = 9;
constexpr int16_t kInfoFrameThreeRows = 10;
constexpr int16_t kInfoFrameSlots = 11;

// Design sizes in twips. Every frame is as wide as the window's inside.
constexpr int32_t kInfoFrameWidth = 4680;
constexpr int32_t kInfoFrameHeights[kInfoFrameSlots] = {2400, 2460, 840, 2040, 1980, 1980, 2880, 0, 2880, 780, 1620};
constexpr int32_t kInfoOkWidth = 960;
constexpr int32_t kInfoOkHeight = 360;

// One label of a label array: Label<array>(index).
struct LabelRef {
  int16_t array = -1;
  int16_t index = -1;
  bool operator==(const LabelRef&) const = default;
};
// The window's rows as the form lays them out: the frame, the row from the
// top (0 first) and its caption, value and unit labels (an invalid value or
// unit label where the row has none). Each label of an array sits in one
// frame.
struct InfoDesignRow {
  int16_t frame = 0;
  int16_t row = 0;
  LabelRef caption, value, unit;
};
const std::vector<InfoDesignRow>& InfoDesignRows();
// The frame that holds a label; -1 for a label the window does not have.
int16_t FrameOfLabel(LabelRef label);

// A row: caption, value and unit labels with their texts. A row without a
// unit label has an invalid unitLabel.
struct InfoRow {
  LabelRef captionLabel, valueLabel, unitLabel;
  std::string caption, value, unit;
};

struct InfoFrame {
  int16_t frame = 0;
  std::string caption;
  int32_t top = 0;  // inside the window; every frame stands at left 0
};

struct InfoColumn {
  std::string header;
  int32_t width = 0;  // twips
};

struct InfoPage {
  // The frames shown, from the top; the general frame first unless the page
  // is the notice.
  std::vector<InfoFrame> frames;
  std::vector<InfoRow> rows;
  int32_t swatchColor = 0;  // RGB, red in the low byte, of the general frame's colour field
  std::vector<InfoColumn> columns;
  std::vector<std::vector<std::string>> listRows;
  // Inside size of the window and place of the OK button.
  int32_t width = kInfoFrameWidth;
  int32_t height = 0;
  int32_t okLeft = kInfoFrameWidth / 2 - kInfoOkWidth / 2;
  int32_t okTop = 0;

  bool IsNotice() const { return !frames.empty() && frames.front().frame == kInfoFrameNotice; }
  // The shown frame of that index, nullptr when it is not shown.
  const InfoFrame* Frame(int16_t frame) const;
  InfoFrame* Frame(int16_t frame);
  // The row whose value (or caption, for a row without a value) is that label.
  const InfoRow* Row(LabelRef valueLabel) const;
};

// Stacks the frames from the top: the first at 60, each further one 60
// below the one above, the OK button 120 below the last and the window's
// bottom `bottom` below the button's top.
void StackInfoFrames(InfoPage& page, const std::vector<int16_t>& frames, int32_t bottom = 440);
