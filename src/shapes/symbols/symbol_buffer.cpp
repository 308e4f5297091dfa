// Filling the symbol buffer, inserting it and dissolving placed groups.
#include "shapes/symbols/symbol_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cam/geometry/window_select.h"
#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/geometry/drawing_limits.h"
#include "core/services/error_report.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/file_commands.h"
#include "files/legacy/state.h"
#include "files/state.h"
#include "shapes/ports.h"

namespace {

// Moves elements between the drawing and the symbol buffer. A fill copies the selected elements
// with the placement offset subtracted and flags the originals deleted; an insert scales the
// copies, adds the offset back and appends them through gCurrentElement; dissolving flags a
// group's members deleted and appends ungrouped copies. Record 1 of the buffer is its header, so
// element loops start at 2 and gSymbolRecordCount is one past the last record in use. A record is
// copied before another seek or append, which may page its block out. Coordinate sums stop at the
// 32-bit limits instead of wrapping.
int32_t AddClamped(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

bool EnsureSymbolStore() {
  if (!gSymbolStore.IsOpen()) OpenSymbolStore();
  return gSymbolStore.IsOpen();
}

// The section words every new element takes.
void SetNewElementSection(ElementRecord& r) {
  r.section = gCurrentSection;
  r.viewCode = gSectionViewState;
  r.viewFlag = 0;
}

// Moves (s exactly 1) or scales and moves a buffer record to the placement;
// a size scales without the move, and only the fields of the two points change.
void PlaceRecord(ElementRecord& r, float s) {
  const int32_t ox = gPlaceOffsetX, oy = gPlaceOffsetY;
  const SecondPoint second = SecondPointOf(r.type);
  // Scale 1 bypasses the float arithmetic, which would lose digits even without scaling: a float
  // has 24 significant bits, so 16777217 would come back as 16777216.
  if (s == 1.0f) {
    r.x1 = AddClamped(r.x1, ox), r.y1 = AddClamped(r.y1, oy);
    if (second == SecondPoint::kPoint) r.x2 = AddClamped(r.x2, ox), r.y2 = AddClamped(r.y2, oy);
    return;
  }
  // Scaling comes before the shift, so the offset itself is not scaled: x1 = 100 with s = 2 and ox
  // = 50 gives 250, not 300.
  r.x1 = AddClamped(ScaleSymbolCoordinate(r.x1, s), ox);
  r.y1 = AddClamped(ScaleSymbolCoordinate(r.y1, s), oy);
  if (second == SecondPoint::kPoint) {
    r.x2 = AddClamped(ScaleSymbolCoordinate(r.x2, s), ox);
    r.y2 = AddClamped(ScaleSymbolCoordinate(r.y2, s), oy);
  } else if (second == SecondPoint::kSize) {
    r.x2 = ScaleSymbolCoordinate(r.x2, s);
    r.y2 = ScaleSymbolCoordinate(r.y2, s);
  }
}

// Appends gCurrentElement at gElementCount; false when the store could not grow.
bool AppendCurrentElement() { return AppendElement(gCurrentElement); }

// Algorithm shared by the two fills; numbered: the copies become one group.
void FillBufferFromSelection(bool numbered) {
  gUndoKind = kUndoDeletedAndAppended;
  if (!EnsureSymbolStore()) return;
  gSymbolStoreHasRoom = -1;
  ElementRecord* head = SeekStoreRecord(gSymbolStore, 1);
  if (head == nullptr) return;
  ElementRecord header;
  // The header goes in first so that the copies can follow from record 2; its extents are filled
  // in after the loop, when the copies are there to be measured.
  header.type = kElSymbolHeader;
  header.visible = kSymbolLayoutMark;
  header.state = kSymbolLayoutMark;
  *head = header;
  gSymbolStore.MarkCurrentBlockChanged();
  gSymbolRecordCount = 2;

  const int32_t end = gElementCount;
  for (int32_t i = 1; i < end; ++i) {
    const ElementRecord* e = SeekElement(i);
    if (e == nullptr) break;
    if (e->state == 0 || e->deleted != kElementPresent) continue;
    if (gSymbolStoreHasRoom == 0) {
      ShowStoreFullMessage();
      break;
    }
    // The seek of the symbol store may take the element's block out of
    // memory, so the copy is taken before it.
    ElementRecord copy = *e;
    // The copy leaves its selection behind: a placed symbol starts unselected.
    copy.state = 0;
    // The first copy goes into record 2 and gets 2 - 1 = 1. Counting buffer records rather than
    // drawing indices means that skipped elements leave no gap in the group.
    if (numbered) copy.groupSeq = gSymbolRecordCount - 1;
    // The offset is negated in 64 bits because the negative of INT32_MIN does not fit in 32.
    copy.x1 = AddClamped(copy.x1, -int64_t{gPlaceOffsetX});
    copy.y1 = AddClamped(copy.y1, -int64_t{gPlaceOffsetY});
    if (SecondPointOf(copy.type) == SecondPoint::kPoint) {
      copy.x2 = AddClamped(copy.x2, -int64_t{gPlaceOffsetX});
      copy.y2 = AddClamped(copy.y2, -int64_t{gPlaceOffsetY});
    }
    // The original is flagged deleted only after its copy is stored, so an element whose append
    // fails stays in the drawing.
    if (!AppendStoreRecord(gSymbolStore, gSymbolRecordCount, copy)) break;
    gDrawingModified = gProgramOutdated = -1;
    // The element is sought again because the append may have paged its block out; the pointer
    // from the first seek must not be used here.
    ElementRecord* picked = SeekElement(i);
    if (picked == nullptr) break;
    picked->state = 0;
    picked->deleted = kElementDeletedUndoable;
    gElementStore.MarkCurrentBlockChanged();
    ++gDeletedElementCount;
  }
  if (gSymbolRecordCount == 2) return;

  int32_t minX = kLimitsEmptyMin, minY = kLimitsEmptyMin, maxX = kLimitsEmptyMax, maxY = kLimitsEmptyMax;
  int16_t error = 0;
  CalcSymbolBufferExtents(minX, minY, maxX, maxY, error);
  if (ElementRecord* h = SeekStoreRecord(gSymbolStore, 1)) {
    // The first corner is the left edge with the larger y, the second the right edge with the
    // smaller y. Source and destination boxes below start with the same corners, which matches the
    // scale of 1.
    h->x1 = minX, h->y1 = maxY, h->x2 = maxX, h->y2 = minY;
    gSymbolStore.MarkCurrentBlockChanged();
  }
  gPlaceSrcX1 = gPlaceDstX1 = minX;
  gPlaceSrcY1 = gPlaceDstY1 = maxY;
  gPlaceSrcX2 = gPlaceDstX2 = maxX;
  gPlaceSrcY2 = gPlaceDstY2 = minY;
  gPlaceScaleX = gPlaceScaleY = 1.0f;
}

// Appends the buffer's elements; numbered: as one new group.
void InsertBuffer(bool numbered) {
  // One factor serves both axes, so a symbol keeps its proportions: scales of 1.5 and 2 place it
  // at 2.
  const float s = std::max(gPlaceScaleX, gPlaceScaleY);
  int32_t part = 0;
  for (int32_t r = 2; r < gSymbolRecordCount; ++r) {
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      break;
    }
    const ElementRecord* src = SeekStoreRecord(gSymbolStore, r);
    if (src == nullptr) break;
    gCurrentElement = *src;
    // The copy joins the section in force now, whatever section it was stored with.
    SetNewElementSection(gCurrentElement);
    gCurrentElement.visible = -1;
    gCurrentElement.state = 0;
    gCurrentElement.deleted = kElementPresent;
    PlaceRecord(gCurrentElement, s);
    if (numbered) gCurrentElement.groupSeq = ++part;
    if (!AppendCurrentElement()) break;
  }
}

// Both low flag bits must be set: flags 3 and 7 qualify, 1 and 2 do not. A layer number outside
// the table fails before it can be used as an index.
bool LayerQualifies(int16_t layer) {
  if (layer < 0 || static_cast<size_t>(layer) >= gLayerFlags.size()) return false;
  return (gLayerFlags[static_cast<size_t>(layer)] & 3) == 3;
}

// These types are stored as runs of records. The window scan tests just the part with runSeq 1, so
// a curve is judged by its first point and not again at its later parts.
bool IsMultiPartType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand ||
         t == kElEdgeContour || t == kEl3DPolygon || t == kEl3DInterpolation;
}

}  // namespace

// An unlisted type counts as having a true second point. A new type that keeps a width and height
// there must be listed, or the placement offset would be added to its size.
SecondPoint SecondPointOf(int16_t type) {
  switch (type) {
    case kElRectangle:
    case kElSlot:
    case kElPicture:
    case kElParting: return SecondPoint::kSize;
    case kElPoint: return SecondPoint::kNone;
    default: return SecondPoint::kPoint;
  }
}

// The product is formed in float and rounded in double. Halves go upward for both signs: 5 * 0.5 =
// 2.5 becomes 3, and -5 * 0.5 = -2.5 becomes -2.
int32_t ScaleSymbolCoordinate(int32_t v, float s) {
  const float product = static_cast<float>(v) * s;
  const double r = std::floor(static_cast<double>(product) + 0.5);
  // The test is negated because a comparison with NaN is false; this way NaN leaves here and does
  // not reach the cast, whose result would be undefined.
  if (!(r >= INT32_MIN)) return INT32_MIN;  // also NaN
  if (r > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(r);
}

void CopySelectionToSymbolBuffer() { FillBufferFromSelection(false); }

void SaveSelectionAsSymbolFile() {
  FillBufferFromSelection(true);
  if (gSymbolRecordCount <= 2) return;
  // The fill took the originals out of the drawing, so the group goes back before the dialog
  // opens, whatever is chosen there. The offset is unchanged and the scale is 1, so the elements
  // land where they were. The insert only reads the buffer, which stays ready for writing.
  InsertSymbolBufferAndPaintNew();
  std::string path;
  int16_t result = 0;
  ShowFileDialogAndDispatch(kFileKindSymbol, -1, path, result);
}

void InsertSymbolBufferAndRedraw() {
  InsertBuffer(false);
  View().RedrawDrawing();
}

void InsertSymbolBufferAndPaintNew() {
  InsertBuffer(true);
  GeometryView().PaintElementsFromIndex();
}

void InsertSymbolBufferInSection(int16_t lineWidth, int16_t linePattern, int16_t layer, int32_t colour,
                                 int32_t zoneId, int32_t zoneSection) {
  const float s = std::max(gPlaceScaleX, gPlaceScaleY);
  for (int32_t r = 2; r < gSymbolRecordCount; ++r) {
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      break;
    }
    const ElementRecord* at = SeekStoreRecord(gSymbolStore, r);
    if (at == nullptr) break;
    const ElementRecord& src = *at;
    const int16_t t = src.type;
    if (src.layer >= 9 ||
        !(t == kElLine || t == kElPolygon || t == kElArc || t == kElCurveInterpolation || t == kElCurveApproximation))
      continue;
    gCurrentElement = src;
    gCurrentElement.section = -1;
    gCurrentElement.viewCode = gSectionViewState;
    gCurrentElement.viewFlag = 0;
    gCurrentElement.visible = -1;
    gCurrentElement.state = 0;
    gCurrentElement.deleted = kElementPresent;
    gCurrentElement.groupSeq = 0;
    // The filter above judged the layer stored in the buffer; from here the caller's layer
    // replaces it.
    gCurrentElement.layer = layer;
    gCurrentElement.color = colour;
    gCurrentElement.lineWidth = lineWidth;
    gCurrentElement.linePattern = linePattern;
    gCurrentElement.zoneId = zoneId;
    gCurrentElement.zoneSection = zoneSection;
    PlaceRecord(gCurrentElement, s);
    if (!AppendCurrentElement()) break;
  }
  GeometryView().DrawNewSurfSchnittElements();
}

void ExplodeGroup(int32_t index, int16_t& status) {
  status = 0;
  gUndoKind = kUndoDeletedAndAppended;
  const ElementRecord* picked = SeekElement(index, status);
  if (picked == nullptr) return;
  const int32_t counter = picked->groupSeq;
  // An ungrouped element, or a counter that would put the first member before record 1, ends the
  // call with status 0: index 2 with counter 4 would give -1.
  if (counter < 1 || index - counter + 1 < 1) return;
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    status = kErrStoreFullAborted;
    return;
  }
  // The counter tells how far back the group starts: element 12 with counter 3 has its first
  // member at 12 - 3 + 1 = 10.
  const int32_t first = index - counter + 1;

  // The members are read before anything is appended, so appending never
  // pages their block in again. Members already deleted stay deleted.
  std::vector<int32_t> members;
  std::vector<ElementRecord> copies;
  // The scan ends at the undo mark, so elements appended since are not taken for members. The
  // first + 1 keeps the first member in reach when the group itself begins at or beyond the mark.
  const int32_t scanEnd = std::max(gUndoMark, first + 1);
  for (int32_t j = first; j < scanEnd; ++j) {
    ElementRecord* at = SeekElement(j, status);
    if (at == nullptr) break;
    ElementRecord& r = *at;
    // After the first member, a counter below 2 is an ungrouped element or the start of the next
    // group: counters 1, 2, 3, 1, 2 end the scan after three members.
    if (j > first && r.groupSeq < 2) break;
    if (r.deleted != kElementPresent) continue;
    copies.push_back(r);
    members.push_back(j);
    r.deleted = kElementDeletedUndoable;
    gElementStore.MarkCurrentBlockChanged();
    ++gDeletedElementCount;
  }
  if (status != 0) return;

  const int32_t countBefore = gElementCount;
  bool appended = true;
  for (ElementRecord& c : copies) {
    if (gElementStoreHasRoom == 0) {
      appended = false;
      break;
    }
    c.deleted = kElementPresent;
    c.state = 0;
    c.groupSeq = 0;
    c.visible = -1;
    gCurrentElement = c;
    if (!AppendCurrentElement()) {
      appended = false;
      break;
    }
  }
  if (appended) return;
  // The store filled part-way: the group comes back as it was.
  gElementCount = countBefore;
  // Putting the count back drops the copies appended so far. Only the indices noted in members are
  // revived, so those deleted before the call stay deleted.
  for (int32_t j : members) {
    ElementRecord* at = SeekElement(j);
    if (at == nullptr) break;
    at->deleted = kElementPresent;
    gElementStore.MarkCurrentBlockChanged();
    --gDeletedElementCount;
  }
  status = kErrStoreFullAborted;
  ReportFileError(kErrStoreFullAborted);
}

void ExplodeGroupAtElement(int32_t index, int16_t& status) {
  View().SetBusyPointer(true);
  Shapes().SetMainWindowMode(0);
  ExplodeGroup(index, status);
  GeometryView().PaintElementsFromIndex();
  Shapes().SetMainWindowMode(1);
  View().SetBusyPointer(false);
}

void ExplodeGroupsInWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  View().SetBusyPointer(true);
  Shapes().SetMainWindowMode(0);
  const int32_t minX = std::min(x1, x2), maxX = std::max(x1, x2);
  const int32_t minY = std::min(y1, y2), maxY = std::max(y1, y2);
  // The bound is the undo mark, so the single elements appended by each dissolve are not scanned
  // in turn.
  const int32_t end = gUndoMark;
  for (int32_t i = 1; i < end; ++i) {
    int16_t status = 0;
    const ElementRecord* at = SeekElement(i);
    if (at == nullptr) break;
    const ElementRecord& r = *at;
    // Once a group is dissolved its members are flagged deleted, so this test passes over them and
    // the group is not dissolved twice.
    if (!LayerQualifies(r.layer) || r.visible == 0 || r.deleted != kElementPresent || r.section != gCurrentSection ||
        r.groupSeq <= 0)
      continue;
    if (IsMultiPartType(r.type) && r.runSeq != 1) continue;
    const int32_t y = r.type == kElEllipse ? r.y2 : r.y1;
    if (r.x1 < minX || r.x1 > maxX || y < minY || y > maxY) continue;
    ExplodeGroup(i, status);
    if (status != 0) break;
  }
  GeometryView().PaintElementsFromIndex();
  Shapes().SetMainWindowMode(1);
  View().SetBusyPointer(false);
}
