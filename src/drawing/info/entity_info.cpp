// The window's load as one function from an element index to a page, over
// the table of kinds by element type.
#include "drawing/info/entity_info.h"

#include <array>
#include <string>

#include "core/records/element_kinds.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/state.h"
#include "drawing/info/info_fillers.h"

namespace {

// These indexes also select a height in kInfoFrameHeights. F0 is the valid index 0, so an unused
// place in a row has to be -1 and not 0.
constexpr int16_t F3 = kInfoFrameFourRows, F4 = kInfoFrameTable, F5 = kInfoFramePicture, F6 = kInfoFrameArcText,
                  F8 = kInfoFrameArc, F9 = kInfoFrameOneRow, F10 = kInfoFrameThreeRows, F0 = kInfoFrameThread;

// The order of the rows has no effect, because Kinds() files each one under the slot of its type.
// If a type were listed twice, the later row would win.
struct Row {
  int16_t type;
  InfoKind kind;
};

// type, {kind title, frames from the top, bottom margin, filler}
const Row kRows[] = {
    {kElLine, {1224, {F3, -1, -1}, 440, ShowLineInfo}},
    {kElCircle, {1228, {F3, -1, -1}, 440, ShowCircleInfo}},
    {kElRectangle, {1240, {F10, F4, -1}, 440, ShowRectangleInfo}},
    {kElPolygon, {1236, {F3, F4, -1}, 440, ShowPolygonInfo}},
    {kElRichLabel, {1372, {F9, F3, -1}, 440, ShowTextFrameInfo}},
    {kElRichEngraving, {1252, {F9, F3, -1}, 440, ShowTextFrameInfo}},
    {kElArc, {1232, {F8, -1, -1}, 440, ShowArcInfo}},
    {kElPoint, {1244, {F9, -1, -1}, 440, ShowPointInfo}},
    {kElCurveInterpolation, {1276, {F10, F4, -1}, 440, ShowInterpolationInfo}},
    {kElCurveApproximation, {1280, {F10, F4, -1}, 440, ShowApproximationInfo}},
    {kElFreehand, {1288, {F10, F4, -1}, 440, ShowFreehandInfo}},
    {kElSlot, {1248, {F10, F3, F4}, 440, ShowSlotInfo}},
    {kElEllipse, {1312, {F3, -1, -1}, 440, ShowEllipseInfo}},
    {kElDimHorizontal, {1352, {F9, -1, -1}, 440, ShowDimensionInfo}},
    {kElDimVertical, {1356, {F9, -1, -1}, 440, ShowDimensionInfo}},
    {kElDimAligned, {1360, {F9, -1, -1}, 440, ShowDimensionInfo}},
    {kElDimAngle, {1368, {F9, -1, -1}, 440, ShowDimensionInfo}},
    {kElDimRadius, {1364, {F9, -1, -1}, 440, ShowDimensionInfo}},
    {kElWorkZeroPoint, {1056, {F9, -1, -1}, 440, ShowZeroPointInfo}},
    {kElUnclampPosition, {1060, {F9, -1, -1}, 440, ShowUnclampPositionInfo}},
    {kElClamp, {1064, {F9, -1, -1}, 440, ShowFixtureInfo}},
    {kElReferencePoint, {1104, {F9, -1, -1}, 440, ShowReferencePointInfo}},
    {kElStrokeLabel, {1376, {F9, -1, -1}, 440, ShowLabelTextInfo}},
    {kElStrokeEngraving, {1256, {F9, -1, -1}, 440, ShowEngravingTextInfo}},
    {kElStrokeLabelMulti, {1380, {F9, -1, -1}, 440, ShowMultiLineLabelTextInfo}},
    {kElStrokeEngravingMulti, {1260, {F9, -1, -1}, 440, ShowMultiLineEngravingTextInfo}},
    {kElZoneStl, {4441, {F3, F4, -1}, 440, ShowStlZoneInfo}},
    {kElPicture, {4604, {F5, -1, -1}, 440, ShowPictureInfo}},
    {kElThread, {1464, {F0, -1, -1}, 440, ShowThreadInfo}},
    // The texts on an arc leave a little more room under the button.
    {kElTrueTypeOnArc, {1468, {F9, F6, -1}, 480, ShowTrueTypeArcTextInfo}},
    {kElStrokeOnArc, {1476, {F9, F6, -1}, 480, ShowStrokeArcTextInfo}},
};

// Turns the row list into an array that is indexed by type slot, once, on the first call. The
// array starts value-initialised, so a type without a row keeps a null filler, which BuildInfoPage
// answers with the notice.
const std::array<InfoKind, kElementTypeSlots>& Kinds() {
  static const std::array<InfoKind, kElementTypeSlots> kinds = [] {
    std::array<InfoKind, kElementTypeSlots> k{};
    for (const Row& r : kRows) k[TypeSlot(r.type)] = r.kind;
    return k;
  }();
  return kinds;
}

// The general frame's five rows.
void FillGeneralFrame(const ElementRecord& r, const InfoKind& kind, InfoPage& page) {
  // The stored number matters only by its sign: 3 reads as yes, 0 and negative numbers as no.
  const auto yesNo = [](int32_t position) { return LoadResText(position > 0 ? texts::kInfoYes : texts::kInfoNo); };
  // The label indexes have to agree with the general frame's rows in BuildDesignRows: row 3 has
  // its caption at {1, 3} and its value at {1, 23}. The unit label stays invalid.
  const auto row = [](int16_t n, int32_t caption, std::string value) {
    return InfoRow{{1, n}, {1, static_cast<int16_t>(20 + n)}, {}, LoadResText(caption), std::move(value), ""};
  };
  page.rows.push_back(row(0, texts::kDrawingPartLabel, LoadResText(kind.titleId)));
  page.rows.push_back(row(1, texts::kLinkPaintLayer, std::to_string(r.layer)));
  // The value text stays empty because the colour travels in swatchColor, set below.
  page.rows.push_back(row(2, texts::kColourLabel, ""));
  page.rows.push_back(row(3, texts::kSymbolLabel, yesNo(r.groupSeq)));
  page.rows.push_back(row(4, texts::kContourLabel, yesNo(r.contourSeq)));
  page.swatchColor = r.color;
}

}  // namespace

// The reference points into the static array, so it stays valid after the call.
const InfoKind& InfoKindOf(int16_t type) { return Kinds()[TypeSlot(type)]; }

InfoPage BuildNoInfoPage() {
  InfoPage page;
  // The frame goes in with its caption before the stacking, which keeps a frame it finds and would
  // otherwise add one with an empty caption.
  page.frames.push_back({kInfoFrameNotice, LoadResText(texts::kNote), 0});
  StackInfoFrames(page, {kInfoFrameNotice});
  // With no value label, this row is found by InfoPage::Row through its caption label {2, 0}.
  page.rows.push_back({{2, 0}, {}, {}, LoadResText(texts::kNoInformationForPart), "", ""});
  return page;
}

InfoPage BuildInfoPage(int32_t index) {
  // The count is one past the last index: with gElementCount at 5, the elements are 1 to 4.
  if (index < 1 || index >= gElementCount) return BuildNoInfoPage();
  ElementRecord* rec = SeekElement(index);
  if (rec == nullptr) return BuildNoInfoPage();
  // A copy: the run and zone fillers move the store to other blocks.
  const ElementRecord r = *rec;
  const InfoKind& kind = InfoKindOf(r.type);
  // The filler is tested here because it is called below without a further check.
  if (kind.filler == nullptr || r.deleted != kElementPresent) return BuildNoInfoPage();

  InfoPage page;
  page.frames.push_back({kInfoFrameGeneral, LoadResText(texts::kGeneral), 0});
  std::vector<int16_t> stack{kInfoFrameGeneral};
  // The test is >= 0 because 0 is the thread frame; only the -1 places are skipped.
  for (int16_t f : kind.frames)
    if (f >= 0) stack.push_back(f);
  // This has to come before the filler, since SetFrameCaption does nothing for a frame that is not
  // yet on the page. For a line, the general frame stands at 60 and the four-row frame at 2580,
  // which puts the button at 4740 and makes the window 5180 high.
  StackInfoFrames(page, stack, kind.bottom);
  FillGeneralFrame(r, kind, page);
  // InfoSource only refers to the local copy, so a filler must not keep it beyond the call.
  kind.filler(InfoSource{index, r}, page);
  return page;
}

int32_t FindZoneInfoElement(int16_t zoneType, int32_t zoneId) {
  int32_t found = 0;
  // With a count of 1 or less there is no element to visit, and the range below would end before
  // it starts.
  if (gElementCount <= 1) return 0;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    if (r.deleted != kElementPresent || r.type != zoneType || r.zoneId != zoneId) return WalkStep::kNext;
    found = i;
    return WalkStep::kStop;
  });
  return found;
}

int32_t SelectZoneInfoElement(int16_t zoneType, int32_t zoneId) {
  // A result of 0 leaves the selection empty, so the next call searches again. After a hit, later
  // calls return the stored index without looking at the arguments until the selection is 0 again.
  if (gSelectedElement == 0) gSelectedElement = FindZoneInfoElement(zoneType, zoneId);
  return gSelectedElement;
}
