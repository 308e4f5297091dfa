// The copy-and-append pass and the operations on it. What differs by element
// type lives in one rule table per operation (function pointers indexed by
// type); the pass itself knows only which sources it takes, the text copies
// and the zone routines that follow a committed zone record.
#include "cam/geometry/transform.h"

#include "cam/geometry/transform_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/geometry_hooks.h"
#include "cam/geometry/kontur.h"
#include "cam/geometry/state.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/geometry/rotate_point.h"
#include "core/records/element_kinds.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/state.h"
#include "platform/int_helpers.h"
#include "platform/temp_blocks.h"

namespace {

constexpr int16_t kErrStoreFull = 34;

// Ties go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
// Scale below rounds ties upwards instead, so the two are not interchangeable.
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Both of the two lowest flag bits must be set. A layer number outside the table counts as not
// selectable, and the range test has to come first because it guards the index.
bool LayerSelectable(int16_t layer) {
  return layer >= 0 && static_cast<size_t>(layer) < gLayerFlags.size() &&
         (gLayerFlags[static_cast<size_t>(layer)] & 3) == 3;
}

bool InSectionWindow() { return gSurfSchnittOpen != 0; }

// The hourglass and the suspended hover search (of the main window or of the
// section window) for the length of a command.
class BusyCommand {
 public:
  // Which window is active is read once and kept, so the destructor undoes the same branch even if
  // the section window opens or closes while the command runs.
  explicit BusyCommand(bool prompt) : section_(InSectionWindow()) {
    View().SetBusyPointer(true);
    if (section_) {
      saved_ = gSurfSchnittPickFlags;
      gSurfSchnittPickFlags = 0;
      if (prompt) View().SetSurfSchnittStatusPrompt(LoadResText(texts::kPleaseWait));
    } else {
      GeometryView().SuspendHoverSearch();
      if (prompt) SetStatusPrompt(LoadResText(texts::kPleaseWait));
    }
  }
  ~BusyCommand() {
    if (section_) gSurfSchnittPickFlags = saved_;
    else GeometryView().ResumeHoverSearch();
    View().SetBusyPointer(false);
  }
  // A copy would run the destructor a second time and resume the hover search or restore the pick
  // flags too early.
  BusyCommand(const BusyCommand&) = delete;
  BusyCommand& operator=(const BusyCommand&) = delete;

 private:
  bool section_;
  int16_t saved_ = 0;
};

// Whole view after a replacing command or a roll-back, else only the new
// elements.
void RepaintAfterPass(bool whole) {
  if (InSectionWindow()) {
    if (whole) View().RedrawSurfSchnittView();
    else GeometryView().DrawNewSurfSchnittElements();
  } else if (whole) {
    View().RedrawDrawing();
  } else {
    GeometryView().PaintElementsFromIndex();
  }
}

// ---- The pass ----

bool Takes(const TransformOp& op, const ElementRecord& r) {
  // A state of 0 means not selected. The deleted flag then has to match what the command did
  // before the pass: a replacing rotation has its sources flagged undoable by then, a copying one
  // leaves them present, and a move accepts both. A mirror expects them present because the pass
  // flags them itself, after taking its copy of the block.
  if (r.state == 0) return false;
  switch (op.kind) {
    case TransformKind::kMirror: return r.deleted == kElementPresent;
    case TransformKind::kMove: return r.deleted != kElementDeletedFinal;
    case TransformKind::kRotate: return r.deleted == (op.copy ? kElementPresent : kElementDeletedUndoable);
  }
  return false;
}

// The zone routine a zone copy will call; nullptr for none.
const char* ZoneRoutineName(ZoneFollow f) {
  switch (f) {
    case ZoneFollow::kCopySection: return "CopyZoneSectionElements";
    case ZoneFollow::kCopySections: return "CopyPlasticZoneSections";
    case ZoneFollow::kShift: return "ShiftPlasticZoneSections";
    case ZoneFollow::kMirror: return "MirrorPlasticZoneSections";
    case ZoneFollow::kRotate: return "RotatePlasticZoneSections";
    default: return nullptr;
  }
}

void ShowTextStoreFull() {
  ShowMessageBox(LoadResText(texts::kTextStoreFull), kMbOk | kMbIconStop,
                 FormatResText1(texts::kErrorTitle, kProductName));
}

// A copy's own text slot; false when the text table is full (the copy is
// then dropped; AllocTextSlot has told the user once).
bool OwnText(ElementRecord& c, const ElementRecord& s, TransformOp& op) {
  if (gTextTableHasRoom == 0) return false;
  const int16_t slot = AllocTextSlot();
  // The allocation itself can use up the table, so the flag is read again before the slot is
  // trusted to belong to this copy.
  if (gTextTableHasRoom == 0) return false;
  const std::string text =
      s.refIndex >= 0 && static_cast<size_t>(s.refIndex) < gTextTable.size() ? gTextTable[static_cast<size_t>(s.refIndex)] : "";
  if (static_cast<size_t>(slot) < gTextTable.size()) gTextTable[static_cast<size_t>(slot)] = text;
  c.refIndex = slot;
  op.textSlots.push_back(slot);
  return true;
}

void ReleaseTextSlots(TransformOp& op) {
  // Slots are given back last to first, because gTextCount only shrinks when the slot is the
  // topmost one. With slots 5, 6, 7 and a count of 8, this order brings the count down to 5; the
  // other order would stop at 7.
  for (auto it = op.textSlots.rbegin(); it != op.textSlots.rend(); ++it) {
    const int16_t slot = *it;
    if (slot < 1 || static_cast<size_t>(slot) >= gTextTable.size()) continue;
    gTextTable[static_cast<size_t>(slot)].clear();
    if (slot == gTextCount - 1) --gTextCount;
  }
  if (!op.textSlots.empty()) gTextTableHasRoom = -1;
  op.textSlots.clear();
}

// Back to the command's undo point: copies and their texts gone, sources
// live again and no selection left.
void AbortPass(TransformOp& op) {
  // The texts go first, then the records. Afterwards nothing is selected and error is -1, which is
  // the value the callers test to choose a full repaint.
  ReleaseTextSlots(op);
  if (op.kind == TransformKind::kMirror && !op.copy) {
    // The selection counted every source as deleted; the roll-back counts
    // back the flagged ones, so the sources the walk had not reached yet are
    // flagged first.
    WalkPagedRecords(gElementStore, 1, gUndoMark - 1, [](ElementRecord& r, int32_t) {
      if (r.state == 0 || r.deleted != kElementPresent) return WalkStep::kNext;
      r.deleted = kElementDeletedUndoable;
      return WalkStep::kChanged;
    });
  }
  RollBackToUndoPoint();
  ResetAllElementStates();
  op.error = -1;
}

bool FollowZone(const TransformOp& op, const PendingCopy& p) {
  int16_t appended = 0, error = 0;
  // The zone routines get the flag as -1 for a copy and 0 for a replacement. An error from them
  // makes the result false, and the pass then rolls back the zone record that was already
  // appended.
  int16_t copy = op.copy ? -1 : 0;
  ZoneRoutines& z = Zones();
  switch (p.follow) {
    case ZoneFollow::kCopySection: z.CopyZoneSectionElements(p.zoneId, p.newZoneId, p.section, appended, error); break;
    case ZoneFollow::kCopySections:
      z.CopyPlasticZoneSections(p.zoneId, p.newZoneId, op.dx, op.dy, copy, appended, error);
      break;
    case ZoneFollow::kShift:
      z.ShiftPlasticZoneSections(p.axis, p.zoneId, p.newZoneId, p.offset, p.length, copy, appended, error);
      break;
    case ZoneFollow::kMirror:
      // Doubled in 64 bits and then clamped: 5000 gives 10000, while 1,500,000,000 gives
      // 2,147,483,647 instead of overflowing.
      z.MirrorPlasticZoneSections(p.axis, p.zoneId, p.newZoneId, Clamp32(2 * static_cast<int64_t>(op.c)), copy,
                                  appended, error);
      break;
    case ZoneFollow::kRotate: z.RotatePlasticZoneSections(p.zoneId, p.newZoneId, op.angle, copy, appended, error); break;
    default: break;
  }
  return error == 0;
}

}  // namespace

// Turns the selected records from .. to of one block into pending copies without appending
// anything to the store. The records are read from the caller's copy of the block. A false result
// means the whole command must be aborted; a single record that cannot be copied is merely left
// out.
bool TransformBlockRecords(TransformOp& op, const std::vector<ElementRecord>& block, int16_t from, int16_t to,
                           std::vector<PendingCopy>& out) {
  const TransformRuleTable& rules = TransformRulesOf(op.kind);
  const bool toSection = op.kind == TransformKind::kMove && gSurfSchnittOpen == -1;
  for (int16_t k = from; k <= to; ++k) {
    const ElementRecord& s = block[static_cast<size_t>(k)];
    if (!Takes(op, s)) continue;
    // The entry is created first and filled in place, so every path that gives up on the record
    // has to pop it again. The references p and c hold only until the next emplace_back.
    PendingCopy& p = out.emplace_back();
    ElementRecord& c = p.record;
    c = s;
    // A replaced source may already be flagged undoable at this point, and its copy must not
    // inherit that. The copy also starts unselected and visible.
    c.deleted = kElementPresent;
    c.state = 0;
    c.visible = -1;
    if (s.contourId > 0) op.konturCopied = true;
    if (toSection) c.zoneSection = gSurfSchnittSection;
    if (IsTextRefType(s.type)) {
      if (!op.copy && gTextTableHasRoom == 0) {
        // Replacing a text while the table is full would leave it without
        // its text until an undo: the command is refused.
        out.pop_back();
        ShowTextStoreFull();
        return false;
      }
      // Only a real copy needs a text of its own. A replacement keeps the refIndex of its source
      // and so shows the same text.
      if (op.copy && !OwnText(c, s, op)) {
        out.pop_back();
        continue;
      }
    }
    // The rule for the element type changes the copy and may request a zone routine through p.
    // When it refuses, the text slot just taken for this record, the last in the list, is emptied
    // and forgotten along with the entry.
    if (!rules[TypeSlot(s.type)](c, s, op, p)) {
      if (op.copy && IsTextRefType(s.type) && !op.textSlots.empty()) {
        gTextTable[static_cast<size_t>(op.textSlots.back())].clear();
        op.textSlots.pop_back();
      }
      out.pop_back();
      continue;
    }
  }
  return true;
}

// Walks the records below the undo mark block by block and appends their transformed copies.
// Copies land at or behind the mark, so the pass never meets its own output. The undo point must
// be set and the sources selected beforehand; any failure ends in AbortPass, leaving error at -1.
void RunCopyAppendPass(TransformOp& op) {
  op.error = 0;
  op.konturCopied = false;
  op.textSlots.clear();
  const int32_t mark = gUndoMark;
  // Records are numbered from 1, so a mark of 1 or less means there is nothing in front of it to
  // transform.
  if (mark <= 1) return;
  const int16_t length = gElementStore.blockLength;
  int16_t firstSlot = 0, firstBlock = 0, lastSlot = 0, lastBlock = 0;
  GetIndexBlock(1, length, firstSlot, firstBlock);
  GetIndexBlock(mark - 1, length, lastSlot, lastBlock);
  std::vector<ElementRecord> buffer;
  std::vector<PendingCopy> out;
  std::vector<std::string> asked;  // zone routines already agreed to
  const bool flagInBlock = op.kind == TransformKind::kMirror && !op.copy;
  for (int16_t b = firstBlock; b <= lastBlock; ++b) {
    const int16_t from = b == firstBlock ? firstSlot : int16_t{0};
    const int16_t to = b == lastBlock ? lastSlot : static_cast<int16_t>(length - 1);
    int16_t error = 0;
    if (SeekElement(GetGlobalIndex(from, b, length), error) == nullptr) return AbortPass(op);
    // The copy is taken before the flagging below, so Takes still sees the sources of a replacing
    // mirror as present. It also keeps the source data steady while AppendElement works on the
    // store.
    buffer.assign(gElementStore.records.begin(), gElementStore.records.end());
    if (flagInBlock) {
      bool changed = false;
      for (int16_t k = from; k <= to; ++k) {
        ElementRecord& r = gElementStore[k];
        if (r.deleted != kElementPresent || r.state == 0) continue;
        // gDeletedElementCount is left alone here because the mirror selection has already counted
        // these records.
        r.deleted = kElementDeletedUndoable;
        changed = true;
      }
      if (changed) gElementStore.MarkCurrentBlockChanged();
    }
    out.clear();
    if (!TransformBlockRecords(op, buffer, from, to, out)) return AbortPass(op);
    for (const PendingCopy& p : out) {
      // Each routine is asked for once per pass, however many zones need it; the names already
      // agreed to are kept in asked.
      if (const char* routine = ZoneRoutineName(p.follow);
          routine != nullptr && std::find(asked.begin(), asked.end(), routine) == asked.end()) {
        // Until the surface model answers, a zone stops the command before
        // its copy goes in; what was done goes back.
        if (!Zones().Available(routine)) return AbortPass(op);
        asked.emplace_back(routine);
      }
      if (gElementStoreHasRoom == 0) {
        ShowStoreFullMessage();
        return AbortPass(op);
      }
      if (!AppendElement(p.record, error)) return AbortPass(op);
      // The zone record goes in before its routine runs, since the routine is handed the new
      // zone's id and works on what belongs to it.
      if (p.follow != ZoneFollow::kNone && !FollowZone(op, p)) return AbortPass(op);
    }
  }
  // A rotation's callers number the contours of each step themselves.
  if (op.copy && op.konturCopied && op.kind != TransformKind::kRotate) RenumberKonturenInRange(mark, gElementCount - 1);
}

// ---- Mirror ----

namespace {

bool IsMirrorRunType(int16_t t) { return IsRunElementType(t); }

// Types a copying mirror leaves alone: they belong to their technology.
bool OnlyWhenReplacing(int16_t t) { return t == kElTechnology || t == kElAddTechnology; }
// This holds for records taken on their own. Members of a group or contour are not tested by it,
// as those are selected as a whole.
bool NeverSelected(int16_t t) { return t == kElWorkZeroPoint || t == kElUnclampPosition || t == kElZoneSection; }

// The reference point is not reflected: a mirror removes it, flagged deleted
// at once so that the pass passes it over, and the command's undo brings it
// back. The drawing has no reference point until then.
void RemoveReferencePoint(ElementRecord& r) {
  // The caller must see to it that the block is stored: the window walk returns kChanged, the
  // single pick marks the block itself. The deleted count rises by one here whatever the command's
  // step is, because the point goes even when the command copies.
  r.state = -1;
  r.deleted = kElementDeletedUndoable;
  ++gDeletedElementCount;
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~KindOf(kElReferencePoint).markerFlag);
  gReferencePointX = gReferencePointY = 0;
}

// Selects first and the records after it while more(record) holds; adds
// step to gDeletedElementCount per record. Returns the last index selected.
template <typename More>
int32_t SelectFrom(int32_t first, int16_t step, More more) {
  int32_t last = first;
  WalkPagedRecords(gElementStore, first, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    // The test is skipped for the first record, so a condition that is always false selects
    // exactly one. The record that ends the walk is left unchanged.
    if (i > first && !more(r)) return WalkStep::kStop;
    r.state = -1;
    gDeletedElementCount += step;
    last = i;
    return WalkStep::kChanged;
  });
  return last;
}

int32_t SelectGroupAt(int32_t index, int32_t groupSeq, int16_t step) {
  // Sequence numbers start at 1 and the members lie one after another, so the start can be
  // computed: index 40 with groupSeq 3 begins at 38. The selection then runs on until a record
  // with a groupSeq below 2, which is the next group or an ungrouped element.
  return SelectFrom(index - groupSeq + 1, step, [](const ElementRecord& r) { return r.groupSeq >= 2; });
}
int32_t SelectRunAt(int32_t index, int32_t runSeq, int16_t type, int16_t step) {
  // Same arithmetic as for groups, index 25 with runSeq 6 starting at 20. The type is compared as
  // well, so a run ends where another element type follows directly.
  return SelectFrom(index - runSeq + 1, step, [type](const ElementRecord& r) { return r.type == type && r.runSeq >= 2; });
}

}  // namespace

void SelectWindowForMirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t copy, int16_t axis) {
  (void)axis;
  // A window without width or height selects nothing, and it leaves the earlier selection and
  // gUndoKind as they were.
  if (x1 == x2 || y1 == y2) {
    View().SetBusyPointer(false);
    return;
  }
  View().SetBusyPointer(true);
  GeometryView().SuspendHoverSearch();
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  const int32_t xmin = cMinLong(x1, x2), xmax = cMaxLong(x1, x2);
  const int32_t ymin = cMinLong(y1, y2), ymax = cMaxLong(y1, y2);
  gUndoKind = copy == 0 ? kUndoDeletedAndAppended : kUndoAppended;
  // The undo kind doubles as the amount added to gDeletedElementCount per record. It is read here
  // and kept, because gUndoKind can still change below when a copy removes the reference point,
  // and the copied sources must not be counted differently for that.
  const int16_t step = gUndoKind;

  // What the window takes, found in one walk that clears every selection;
  // the groups, runs and contours are selected afterwards.
  enum class Take : uint8_t { kAlone, kGroup, kRun, kKontur };
  // seq is the groupSeq of the record that was hit, or 1 for a run, whose first point is always
  // the one hit. For contours and single elements it is 0 and not used.
  struct Found {
    Take take;
    int32_t index;
    int32_t seq;
    int16_t type;
  };
  // Selecting during the walk would not last: the walk sets state to 0 on every record it reaches,
  // including later members of a group selected a moment before.
  std::vector<Found> found;
  // A structure just taken: its following records are passed over.
  Take skipping = Take::kAlone;
  int16_t skipType = 0;
  int32_t skipKontur = 0;
  bool referenceRemoved = false;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    r.state = 0;
    if (skipping == Take::kGroup && r.groupSeq >= 2) return WalkStep::kChanged;
    if (skipping == Take::kRun && r.type == skipType && r.runSeq >= 2) return WalkStep::kChanged;
    if (skipping == Take::kKontur && r.contourId == skipKontur && r.contourSeq > 1) return WalkStep::kChanged;
    skipping = Take::kAlone;
    if (!LayerSelectable(r.layer) || r.deleted != kElementPresent || r.pickLock != 0 || r.visible == 0 ||
        r.section != gCurrentSection)
      return WalkStep::kChanged;
    // One point decides, not the extent of the element: x1 with y1, or x1 with y2 for an ellipse.
    // A point exactly on the window's edge counts as inside.
    const int32_t y = r.type == kElEllipse ? r.y2 : r.y1;
    if (r.x1 < xmin || r.x1 > xmax || y < ymin || y > ymax) return WalkStep::kChanged;
    if (r.groupSeq != 0) {
      // Within a group a run is judged by its first point alone, but any other member can bring in
      // the group. Its groupSeq is kept, so a hit on the third member still selects from the
      // first.
      if (IsMirrorRunType(r.type) && r.runSeq != 1) return WalkStep::kChanged;
      found.push_back({Take::kGroup, i, r.groupSeq, r.type});
      skipping = Take::kGroup;
    } else if (r.contourId >= 1) {
      found.push_back({Take::kKontur, i, 0, r.type});
      skipping = Take::kKontur;
      skipKontur = r.contourId;
    } else if (IsMirrorRunType(r.type)) {
      // A run outside a group is taken only if its first point lies in the window; later points
      // inside it do not count.
      if (r.runSeq != 1) return WalkStep::kChanged;
      found.push_back({Take::kRun, i, 1, r.type});
      skipping = Take::kRun;
      skipType = r.type;
    } else if (r.type == kElReferencePoint) {
      RemoveReferencePoint(r);
      referenceRemoved = true;
    } else if (!NeverSelected(r.type) && !(OnlyWhenReplacing(r.type) && copy != 0)) {
      found.push_back({Take::kAlone, i, 0, r.type});
    }
    return WalkStep::kChanged;
  });
  // A copy that removed the reference point has a source to restore: the
  // whole view is redrawn and the undo brings the point back.
  if (referenceRemoved && copy != 0) gUndoKind = kUndoDeletedAndAppended;
  for (const Found& f : found) {
    switch (f.take) {
      case Take::kGroup: SelectGroupAt(f.index, f.seq, step); break;
      case Take::kRun: SelectRunAt(f.index, f.seq, f.type, step); break;
      case Take::kKontur: {
        int32_t e = f.index;
        SelectKonturWithInseln(e, step);
        break;
      }
      case Take::kAlone: SelectFrom(f.index, step, [](const ElementRecord&) { return false; }); break;
    }
  }
  GeometryView().ResumeHoverSearch();
  View().SetBusyPointer(false);
}

void SelectPickedPartForMirror(int16_t copy, int16_t axis) {
  (void)axis;
  const bool section = InSectionWindow();
  BusyCommand busy(true);
  if (section) GeometryView().HighlightSurfSchnittSelection(0);
  else GeometryView().HighlightSelectedElement(0);
  const int32_t picked = section ? gSurfSchnittSelectedElement : GeometryView().SelectedElement();
  gUndoKind = copy != 0 ? kUndoAppended : kUndoDeletedAndAppended;
  const int16_t step = gUndoKind;
  int16_t error = 0;
  ElementRecord* r = SeekElement(picked, error);
  if (r == nullptr || picked < 1) return;
  // The pick is deselected before the tests, so an element on a locked layer or one already
  // deleted leaves nothing selected for the mirror.
  r->state = 0;
  gElementStore.MarkCurrentBlockChanged();
  if (!LayerSelectable(r->layer) || r->deleted != kElementPresent || r->visible == 0) return;
  // Worked on as a copy because the selection walks below page through the store, after which r
  // may no longer point at the picked record.
  const ElementRecord rec = *r;
  if (rec.groupSeq >= 1) {
    SelectGroupAt(picked, rec.groupSeq, step);
  } else if (rec.contourId >= 1) {
    int32_t e = picked;
    SelectKonturWithInseln(e, step);
  } else if (IsMirrorRunType(rec.type)) {
    // Any point of the run may be picked here, unlike in the window selection, since runSeq leads
    // back to the start.
    SelectRunAt(picked, rec.runSeq, rec.type, step);
  } else if (rec.type == kElReferencePoint) {
    RemoveReferencePoint(*r);
    gElementStore.MarkCurrentBlockChanged();
    if (copy != 0) gUndoKind = kUndoDeletedAndAppended;
  } else if (!NeverSelected(rec.type) && !(OnlyWhenReplacing(rec.type) && copy != 0)) {
    SelectFrom(picked, step, [](const ElementRecord&) { return false; });
  }
}

// Needs a finished selection, with gUndoKind and the deleted count already set by it. Error comes
// back as 0 or -1, and painting is left to the caller.
void MirrorSelectedElements(int16_t axis, int32_t c, int16_t& error, int16_t& copy) {
  TransformOp op;
  op.kind = TransformKind::kMirror;
  op.copy = copy != 0;
  op.axis = axis;
  op.c = c;
  RunCopyAppendPass(op);
  error = op.error;
}

void MirrorSelection(int16_t copy, int16_t axis, int32_t c) {
  BusyCommand busy(true);
  int16_t error = 0;
  MirrorSelectedElements(axis, c, error, copy);
  // gUndoKind comes from the selection step. It also asks for the whole view when a copy has
  // removed the reference point, which must vanish from the screen.
  RepaintAfterPass(gUndoKind == kUndoDeletedAndAppended || error != 0);
}

// ---- Move and copy ----

namespace {

// The selected live sources below the undo mark flagged deleted and counted.
void FlagSelectedSources() {
  // Must run before the pass of a replacing move or rotation. The count rises with each flag so
  // that a roll-back can take both back together. Zone sections are passed over and keep their
  // flag.
  WalkPagedRecords(gElementStore, 1, gUndoMark - 1, [](ElementRecord& r, int32_t) {
    if (r.state == 0 || r.deleted != kElementPresent || r.type == kElZoneSection) return WalkStep::kNext;
    r.deleted = kElementDeletedUndoable;
    ++gDeletedElementCount;
    return WalkStep::kChanged;
  });
}

}  // namespace

void MoveCopySelection(int32_t dx, int32_t dy, int16_t copy) {
  View().SetBusyPointer(true);
  gUndoKind = copy == 0 ? kUndoDeletedAndAppended : kUndoAppended;
  // Flagging first is fine for a move, as Takes accepts sources that are flagged undoable.
  if (copy == 0) FlagSelectedSources();
  TransformOp op;
  op.kind = TransformKind::kMove;
  op.copy = copy != 0;
  op.dx = dx;
  op.dy = dy;
  RunCopyAppendPass(op);
  RepaintAfterPass(gUndoKind == kUndoDeletedAndAppended || op.error != 0);
  View().SetBusyPointer(false);
}

// ---- Rotation and polar copy ----

namespace {

int16_t RotatePass(float angle, int16_t mode, bool* konturCopied = nullptr) {
  TransformOp op;
  op.kind = TransformKind::kRotate;
  op.copy = mode == 0;
  op.angle = angle;
  // Checked before the pass so that a full store is reported even if no record would be taken. The
  // abort matters for a replacing rotation, whose sources are already flagged deleted and have to
  // come back.
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    AbortPass(op);
    return op.error;
  }
  RunCopyAppendPass(op);
  if (konturCopied) *konturCopied = op.konturCopied;
  return op.error;
}

// 18000 is half a turn in 1/100 degree, so 9000 gives about 1.5708 and 36000 gives two pi.
float CentiDegreesToRadians(int32_t a) { return static_cast<float>(a) / 18000.0f * kPiSingle; }

}  // namespace

// With a mode other than 0 the selected sources must already be flagged undoable, otherwise the
// pass takes none of them.
void RotateSelection(float& angle, int16_t& mode) { RotatePass(angle, mode); }

void RotateSelectionByInput() {
  BusyCommand busy(false);
  gUndoKind = kUndoDeletedAndAppended;
  FlagSelectedSources();
  RotatePass(CentiDegreesToRadians(gRotateAngle), 1);
  // The replaced sources still carry their selection after the pass, so it is cleared before the
  // repaint.
  ResetAllElementStates();
  RepaintAfterPass(true);
}

void CopySelectionPolar() {
  BusyCommand busy(true);
  gUndoKind = kUndoAppended;
  // Limits the number of copies so that a step is at least 1/100 degree: 12 copies over an angle
  // of 5 become 5 copies. An angle or count below 1 gives no copies at all.
  const int32_t n = cMinLong(gRotateCopyCount, gRotateAngle);
  int16_t error = 0;
  if (n >= 1) {
    // 12 copies over 36000 make a step of 30 degrees and 11 passes; 3 copies over 9000 also make
    // 30 degrees, but all 3 passes run, at 30, 60 and 90.
    const float step = CentiDegreesToRadians(gRotateAngle) / static_cast<float>(n);
    // A full circle's last copy would lie on the sources.
    const int32_t steps = gRotateAngle == 36000 ? n - 1 : n;
    float current = step;
    int32_t first = gUndoMark;
    // Every pass turns the original sources by the grown angle, not the previous copies, so
    // rounding does not build up in the coordinates. If the store is full between two steps, the
    // loop ends and the finished steps stay; an error within a step rolls back all of them.
    for (int32_t k = 0; k < steps && gElementStoreHasRoom != 0 && error == 0; ++k) {
      bool kontur = false;
      error = RotatePass(current, 0, &kontur);
      if (error != 0) break;
      current = AddAnglesRad(current, step);
      // Each step's copies form contours of their own.
      if (kontur) RenumberKonturenInRange(first, gElementCount - 1);
      // The next step's copies start here, which keeps its contour numbering away from the copies
      // of earlier steps.
      first = gElementCount;
    }
  }
  if (error != 0) {
    RepaintAfterPass(true);
    return;
  }
  // The sources lose their highlight; the copies are painted.
  GeometryView().BeginCopyPaint();
  WalkPagedRecords(gElementStore, 1, gUndoMark - 1, [](ElementRecord& r, int32_t i) {
    if (r.state == 0) return WalkStep::kNext;
    // Cleared before drawing, so that the record is painted in its unselected look.
    r.state = 0;
    if (r.deleted == kElementPresent) GeometryView().DrawElementRecord(r, i, false);
    return WalkStep::kChanged;
  });
  GeometryView().EndCopyPaint();
  RepaintAfterPass(false);
}

// ---- Drawing scale ----

namespace {

using ScaleRule = void (*)(ElementRecord& c, float scale);
using ScaleTable = std::array<ScaleRule, kElementTypeSlots>;

// Ties round upwards, also below zero: at scale 0.5, 5 becomes 3 and -5 becomes -2. Results
// outside the int32 range are clamped.
int32_t Scale(int32_t v, float scale) {
  const float p = static_cast<float>(v) * scale;
  return Clamp32(static_cast<int64_t>(std::floor(static_cast<double>(p) + 0.5)));
}
float ScaleSingle(float v, float scale) {
  return static_cast<float>(std::floor(static_cast<double>(v * scale) + 0.5));
}

// ScaleDrawing scales x1 and y1 of every copy before it calls the rule, so elements with this rule
// still move with the drawing. The rules deal only with what goes beyond the first point.
void ScaleNothing(ElementRecord&, float) {}
void ScaleSecond(ElementRecord& c, float s) {
  c.x2 = Scale(c.x2, s);
  c.y2 = Scale(c.y2, s);
}
void ScaleSecondX(ElementRecord& c, float s) { c.x2 = Scale(c.x2, s); }
void ScaleDimension(ElementRecord& c, float s) {
  ScaleSecond(c, s);
  // In these dimensions angle1 is scaled like a length. The angular dimension uses ScaleSecond
  // instead and keeps its angle1 unchanged.
  c.angle1 = ScaleSingle(c.angle1, s);
}
void ScaleObliqueDimension(ElementRecord& c, float s) {
  ScaleDimension(c, s);
  c.angle2 = ScaleSingle(c.angle2, s);
}
void ScaleMultiLineText(ElementRecord& c, float s) {
  ScaleSecond(c, s);
  c.value104 = Scale(c.value104, s);
  c.value108 = Scale(c.value108, s);
}
// The visible window starts at minus the zero point and spans the table.
void ScaleZeroPoint(ElementRecord& c, float) {
  // c.x1 and c.y1 are already scaled here. With a zero point at x 2000 and a work area 100000
  // wide, the view runs from -2000 to 98000.
  gWorkpieceZeroX = c.x1;
  gWorkpieceZeroY = c.y1;
  float width = 0, height = 0;
  GeometryView().WorkAreaSize(width, height);
  gViewXMin = Clamp32(-static_cast<int64_t>(gWorkpieceZeroX));
  gViewXMax = Clamp32(static_cast<int64_t>(RoundEven(width)) + gViewXMin);
  gViewYMin = Clamp32(-static_cast<int64_t>(gWorkpieceZeroY));
  gViewYMax = Clamp32(static_cast<int64_t>(RoundEven(height)) + gViewYMin);
  View().ApplyDrawFrame();
}
void ScaleReferencePoint(ElementRecord& c, float) {
  gReferencePointX = c.x1;
  gReferencePointY = c.y1;
}

ScaleTable BuildScaleRules() {
  ScaleTable t{};
  // The default comes first and the lists below overwrite it, so a type that appears in none of
  // them has only its first point scaled.
  t.fill(ScaleNothing);
  for (const int16_t type : {kElLine, kElCircle, kElRectangle, kElPolygon, kElRichLabel, kElRichEngraving, kElArc,
                             kElCurveInterpolation, kElCurveApproximation, kElFreehand, kElSlot, kElEllipse, kElDimAngle,
                             kElTechnology, kElAddTechnology, kElEdgeContour, kElPicture, kElTrueTypeOnArc,
                             kEl3DPolygon, kEl3DInterpolation})
    t[TypeSlot(type)] = ScaleSecond;
  t[TypeSlot(kElDimHorizontal)] = t[TypeSlot(kElDimVertical)] = ScaleDimension;
  t[TypeSlot(kElDimAligned)] = ScaleObliqueDimension;
  for (const int16_t type : {kElDimRadius, kElStrokeLabel, kElStrokeEngraving}) t[TypeSlot(type)] = ScaleSecondX;
  for (const int16_t type : {kElStrokeLabelMulti, kElStrokeEngravingMulti, kElStrokeOnArc})
    t[TypeSlot(type)] = ScaleMultiLineText;
  t[TypeSlot(kElWorkZeroPoint)] = ScaleZeroPoint;
  t[TypeSlot(kElReferencePoint)] = ScaleReferencePoint;
  return t;
}

const ScaleTable kScaleRules = BuildScaleRules();

}  // namespace

void ScaleDrawing() {
  const float scale = GeometryView().DrawingScale();
  // Left before the undo point is set, so a drawing that is already at scale 1 keeps its previous
  // undo step.
  if (scale == 1.0f) return;
  View().SetBusyPointer(true);
  const std::string savedTitle = GetStatusPanelText(800), savedPrompt = GetStatusPanelText(801);
  SetStatusTitleAndPrompt(LoadResText(texts::kScaleTitle), LoadResText(texts::kPleaseWait));
  GeometryView().SuspendHoverSearch();
  SetUndoPoint();
  ResetAllElementStates();
  if (GeometryView().ViewIsZoomed()) GeometryView().RelayoutDrawFrame();
  gUndoKind = kUndoDeletedAndAppended;

  int16_t error = 0;
  bool told = false;  // the store's seek has shown the store-full message
  // Held fixed for the loop: the scaled copies are appended from here on and must not be scaled a
  // second time.
  const int32_t mark = gUndoMark;
  const int16_t length = gElementStore.blockLength;
  std::vector<ElementRecord> copies;
  for (int32_t i = 1; i < mark && error == 0;) {
    int16_t slot = 0, block = 0, seekError = 0;
    GetIndexBlock(i, length, slot, block);
    if (SeekElement(i, seekError) == nullptr) {
      error = kErrStoreFull;
      told = true;
      break;
    }
    // The last block is usually only partly covered by the sources, so the end is cut off at the
    // record before the mark.
    const int32_t blockLast = std::min<int32_t>(mark - 1, GetGlobalIndex(static_cast<int16_t>(length - 1), block, length));
    // Sources of this block flagged, their scaled copies gathered.
    copies.clear();
    bool changed = false;
    for (int32_t k = i; k <= blockLast; ++k) {
      ElementRecord& r = gElementStore[static_cast<int16_t>(slot + (k - i))];
      // Records that are deleted or locked against picking stay as they are, neither flagged nor
      // copied.
      if (r.deleted != kElementPresent || r.pickLock != 0) continue;
      // Copied before the source is flagged, so the copy goes in as a present element.
      ElementRecord c = r;
      MarkElementDeleted(r);
      changed = true;
      c.x1 = Scale(c.x1, scale);
      c.y1 = Scale(c.y1, scale);
      kScaleRules[TypeSlot(c.type)](c, scale);
      copies.push_back(c);
    }
    if (changed) {
      gDrawingModified = -1;
      gProgramOutdated = -1;
    }
    // Appending waits until the block is done, because it may bring another block into
    // gElementStore while the loop above still indexes the current one.
    for (const ElementRecord& c : copies) {
      if (gElementStoreHasRoom == 0) {
        error = kErrStoreFull;
        break;
      }
      if (!AppendElement(c, seekError)) {
        error = kErrStoreFull;
        told = true;
        break;
      }
    }
    i = blockLast + 1;
  }
  if (error == 0) {
    // The new size is now in the coordinates themselves, so the ratio returns to 1 and running the
    // command again does nothing.
    GeometryView().SetDrawingScale(1.0f);
    gMillScaleReal = gMillScaleDrawing = 1.0f;
  } else {
    // Nothing half-scaled stays: the drawing goes back to the undo point and
    // keeps its ratio, so the command can be repeated.
    RollBackToUndoPoint();
  }
  View().RedrawDrawing();
  // A failed seek or append has already shown its message; only the full store noticed before an
  // append is still to be reported.
  if (error != 0 && !told) ReportControllerError(error);
  GeometryView().ResumeHoverSearch();
  SetStatusTitleAndPrompt(savedTitle, savedPrompt);
  View().SetBusyPointer(false);
}
