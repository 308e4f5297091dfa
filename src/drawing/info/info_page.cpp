// The window's design rows, the page's lookups and the stacking of frames.
#include "drawing/info/info_page.h"

namespace {

LabelRef L(int16_t array, int16_t index) { return {array, index}; }

// A label's array does not tell its frame: array 8 serves both the arc and the arc text frame,
// array 10 the three-row, thread and picture frames, and the thread takes its units from array 9.
// A new row therefore needs label pairs that no other row uses, or FrameOfLabel returns the
// earlier row's frame.
std::vector<InfoDesignRow> BuildDesignRows() {
  std::vector<InfoDesignRow> rows;
  for (int16_t n = 0; n < 5; ++n) rows.push_back({kInfoFrameGeneral, n, L(1, n), L(1, 20 + n), {}});
  rows.push_back({kInfoFrameNotice, 0, L(2, 0), {}, {}});
  for (int16_t n = 0; n < 4; ++n) rows.push_back({kInfoFrameFourRows, n, L(3, 2 + n), L(3, 22 + n), L(3, 40 + n)});
  for (int16_t n = 0; n < 6; ++n) rows.push_back({kInfoFrameArc, n, L(8, 2 + n), L(8, 22 + n), L(8, 40 + n)});
  rows.push_back({kInfoFrameOneRow, 0, L(9, 2), L(9, 22), L(9, 40)});
  for (int16_t n = 0; n < 3; ++n) rows.push_back({kInfoFrameThreeRows, n, L(10, n), L(10, 20 + n), L(10, 40 + n)});
  // The frames of the texts on an arc, the thread and the picture number
  // their labels out of order.
  const int16_t arcText[6][3] = {{12, 14, 20}, {13, 15, 21}, {16, 18, 28}, {11, 10, 9}, {17, 19, 29}, {8, 1, 0}};
  // Each triple is caption, value, unit: row 3 uses labels 11, 10 and 9 of array 8.
  for (int16_t n = 0; n < 6; ++n)
    rows.push_back({kInfoFrameArcText, n, L(8, arcText[n][0]), L(8, arcText[n][1]), L(8, arcText[n][2])});
  rows.push_back({kInfoFrameThread, 0, L(10, 11), L(10, 10), {}});
  rows.push_back({kInfoFrameThread, 1, L(10, 4), L(10, 5), {}});
  rows.push_back({kInfoFrameThread, 2, L(10, 7), L(10, 6), L(9, 0)});
  rows.push_back({kInfoFrameThread, 3, L(10, 3), L(10, 9), L(9, 1)});
  rows.push_back({kInfoFrameThread, 4, L(10, 8), L(10, 12), L(9, 3)});
  rows.push_back({kInfoFramePicture, 0, L(10, 24), L(10, 23), {}});
  rows.push_back({kInfoFramePicture, 1, L(10, 14), L(10, 15), {}});
  rows.push_back({kInfoFramePicture, 2, L(10, 17), L(10, 16), L(10, 19)});
  rows.push_back({kInfoFramePicture, 3, L(10, 18), L(10, 25), L(10, 26)});
  return rows;
}

}  // namespace

const std::vector<InfoDesignRow>& InfoDesignRows() {
  // Built once and never changed afterwards, so the references that RowOf hands out stay valid.
  static const std::vector<InfoDesignRow> rows = BuildDesignRows();
  return rows;
}

int16_t FrameOfLabel(LabelRef l) {
  // Without this test an invalid label would equal the empty unit label of the first general row
  // and be reported as part of that frame.
  if (l.array < 0) return -1;
  for (const InfoDesignRow& r : InfoDesignRows())
    if (r.caption == l || r.value == l || r.unit == l) return r.frame;
  return -1;
}

const InfoFrame* InfoPage::Frame(int16_t frame) const {
  for (const InfoFrame& f : frames)
    if (f.frame == frame) return &f;
  return nullptr;
}

// The pointer leads into the frames vector, so adding a frame may invalidate it.
InfoFrame* InfoPage::Frame(int16_t frame) {
  for (InfoFrame& f : frames)
    if (f.frame == frame) return &f;
  return nullptr;
}

const InfoRow* InfoPage::Row(LabelRef valueLabel) const {
  for (const InfoRow& r : rows)
    if (r.valueLabel == valueLabel || (r.valueLabel.array < 0 && r.captionLabel == valueLabel)) return &r;
  return nullptr;
}

void StackInfoFrames(InfoPage& page, const std::vector<int16_t>& frames, int32_t bottom) {
  int32_t top = 60;
  // The index goes into kInfoFrameHeights unchecked, so it has to lie between 0 and 10.
  for (int16_t k : frames) {
    InfoFrame* f = page.Frame(k);
    if (f == nullptr) {
      page.frames.push_back({k, "", 0});
      f = &page.frames.back();
    }
    f->top = top;
    // For the notice alone, 60 + 840 + 60 gives 960, so the button stands at 1020 and the window
    // is 1460 high with the default margin.
    top += kInfoFrameHeights[k] + 60;
  }
  // The last frame's bottom is 60 above `top`.
  page.okTop = top + 60;
  page.height = page.okTop + bottom;
  page.width = kInfoFrameWidth;
  // Centres the button: 2340 - 480 = 1860.
  page.okLeft = kInfoFrameWidth / 2 - kInfoOkWidth / 2;
}
