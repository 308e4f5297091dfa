// Contours and islands: generation by chain search, dissolving, deletion,
// island links, highlighting and the renumbering of copies.
#include "cam/geometry/kontur.h"

#include <vector>

#include "cam/geometry/busy_command.h"
#include "cam/geometry/element_edit.h"
#include "cam/geometry/geometry_hooks.h"
#include "cam/geometry/state.h"
#include "core/services/error_report.h"
#include "core/services/view_hooks.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/state.h"

namespace {

// Builds, dissolves, deletes and highlights contours, whose records are linked by contourId,
// contourSeq and islandOf. Most changes mark the old record deleted and append an altered copy, so
// that a rollback to the undo point can restore the former state; RenumberKonturenInRange writes
// in place. GenerateKontur repeatedly looks for an element touching the open end, takes it and
// moves the end on until it meets the start. The copies of one contour are appended one after
// another, which lets FindKonturRange recover the whole contour from any member. Islands name
// their outer contour in islandOf, so dissolving or deleting the outer one must also release them.
bool IsChainRunType(int16_t type) {
  return type == kElPolygon || type == kElCurveInterpolation || type == kElCurveApproximation ||
         type == kElFreehand;
}

// Each of these is a closed contour by itself, so GenerateKontur takes the one record and skips
// the search.
bool IsClosedSingleType(int16_t type) {
  return type == kElCircle || type == kElRectangle || type == kElSlot || type == kElEllipse;
}

// Indices first .. last whose record passes keep, in order.
template <typename Pred>
std::vector<int32_t> CollectIndices(int32_t first, int32_t last, Pred keep) {
  // The list is complete before anything changes, since ReplaceByCopies appends to the same store
  // while it works through it. Deleted records are passed to keep as well, so the predicate has to
  // test for them.
  std::vector<int32_t> found;
  WalkPagedRecords(gElementStore, first, last, [&](ElementRecord& r, int32_t i) {
    if (keep(r)) found.push_back(i);
    return WalkStep::kNext;
  });
  return found;
}

// Copies every live record of indices with change applied to the copy, the
// old one deleted; stops (rolled back) at the first refused append.
template <typename Change>
bool ReplaceByCopies(const std::vector<int32_t>& indices, int16_t& error, Change change) {
  for (const int32_t i : indices) {
    ElementRecord* old = SeekElement(i, error);
    if (old == nullptr) {
      RollBackToUndoPoint();
      return false;
    }
    // A range may contain records deleted earlier; copying them would bring them back.
    if (old->deleted != kElementPresent) continue;
    // Copied before the mark is set, so the copy stays present while the old record counts as
    // deleted.
    ElementRecord copy = *old;
    MarkElementDeleted(*old);
    copy.state = 0;
    change(copy);
    if (!AppendCommandCopy(copy, error)) return false;
  }
  return true;
}

std::vector<int32_t> KonturIndices(int32_t element, int16_t& error) {
  int32_t first = 0, last = 0;
  // When the lookup fails, first and last are still 0 and the list holds index 0, so callers test
  // error before they use it.
  FindKonturRange(element, first, last, error);
  std::vector<int32_t> out;
  for (int32_t i = first; i <= last; ++i) out.push_back(i);
  return out;
}

// ---- Chain search of GenerateKontur ----

enum class TakeKind : uint8_t { kNone, kLine, kArc, kRun };

// reversed means that the open end met the element's second end, so the contour passes through it
// backwards.
struct Candidate {
  TakeKind kind = TakeKind::kNone;
  bool reversed = false;
  int32_t index = 0;    // the element, or the run's first record
  int32_t runLast = 0;  // a run's last record
};

// The first record below the undo mark, on layer, not deleted and not
// collected, that touches e: lowest index wins.
Candidate FindChainCandidate(int16_t layer, CurvePoint e) {
  // A run can be joined at its head or its tail. The head is tested at its first record, but the
  // tail is known only once a record outside the run turns up, so the run stays pending until
  // then. That next record is examined only if the tail did not fit, which keeps the lowest index
  // first.
  Candidate found;
  bool inRun = false, runEligible = false;
  int16_t runType = 0;
  int32_t runFirst = 0, runLast = 0;
  CurvePoint runEnd{};
  auto closeRun = [&]() {
    inRun = false;
    if (runEligible && PointsMeet(runEnd, e)) {
      found = {TakeKind::kRun, true, runFirst, runLast};
      return true;
    }
    return false;
  };
  // Stops below the undo mark so that the copies this command has appended are never found as
  // neighbours of their own contour.
  WalkPagedRecords(gElementStore, 1, gUndoMark - 1, [&](ElementRecord& r, int32_t i) {
    if (inRun) {
      if (r.type == runType && r.runSeq >= 2) {
        // A deleted member does not end the run; runEnd stays at the last live one.
        if (r.deleted == kElementPresent) {
          runEnd = {r.x2, r.y2};
          runLast = i;
        }
        return WalkStep::kNext;
      }
      if (closeRun()) return WalkStep::kStop;
    }
    // TakeIntoKontur marks a taken original deleted and sets its state to 255, so no element is
    // taken twice.
    if (r.deleted != kElementPresent || r.layer != layer || r.state != 0) return WalkStep::kNext;
    if (r.type == kElLine) {
      // With e = (100, 0), a line from (200, 0) to (100, 0) matches at its second point and is
      // found reversed; TakeCandidate then moves e to (200, 0).
      if (PointsMeet(r.x1, r.y1, e.x, e.y)) found = {TakeKind::kLine, false, i, i};
      else if (PointsMeet(r.x2, r.y2, e.x, e.y)) found = {TakeKind::kLine, true, i, i};
    } else if (r.type == kElArc) {
      // The far end has to be computed, because x2, y2 of an arc hold its centre.
      const CurvePoint a2 = ArcEndPoint(r);
      if (PointsMeet(r.x1, r.y1, e.x, e.y)) found = {TakeKind::kArc, false, i, i};
      else if (PointsMeet(a2, e)) found = {TakeKind::kArc, true, i, i};
    } else if (IsChainRunType(r.type) && r.runSeq == 1) {
      if (PointsMeet(r.x1, r.y1, e.x, e.y)) {
        found = {TakeKind::kRun, false, i, i};
      } else {
        inRun = true;
        runEligible = true;
        runType = r.type;
        runFirst = runLast = i;
        runEnd = {r.x2, r.y2};
      }
    }
    return found.kind == TakeKind::kNone ? WalkStep::kNext : WalkStep::kStop;
  });
  // A run that reaches the end of the walk has no record behind it to settle it, so its tail is
  // tested here.
  if (found.kind == TakeKind::kNone && inRun) closeRun();
  return found;
}

// The live members of the run starting at first (below the undo mark).
std::vector<int32_t> RunMembers(int32_t first, int16_t type) {
  std::vector<int32_t> members;
  WalkPagedRecords(gElementStore, first, gUndoMark - 1, [&](ElementRecord& r, int32_t i) {
    // A following run starts again at runSeq 1, so two neighbouring runs of one type stay apart.
    if (i > first && (r.type != type || r.runSeq < 2)) return WalkStep::kStop;
    if (r.deleted == kElementPresent) members.push_back(i);
    return WalkStep::kNext;
  });
  return members;
}

// Takes record i into the contour: the old one deleted and collected, the copy
// (adjusted by change) appended with the next contourSeq.
template <typename Change>
bool TakeIntoKontur(int32_t i, int32_t& seq, int16_t& error, Change change) {
  ElementRecord* old = SeekElement(i, error);
  if (old == nullptr) return false;
  ElementRecord copy = *old;
  MarkElementDeleted(*old);
  old->state = 255;
  copy.deleted = kElementPresent;
  copy.state = 0;
  copy.contourId = gMaxContourId;
  // gMaxContourId must already be raised for the new contour. seq starts at 0 in GenerateKontur,
  // so the copies get 1, 2, 3 in the order they are appended; FindKonturRange counts back by these
  // numbers.
  copy.contourSeq = ++seq;
  copy.islandOf = 0;
  change(copy);
  // A refused append is not rolled back here; GenerateKontur does that for the whole contour.
  return AppendElement(copy, error);
}

void NoChange(ElementRecord&) {}

// Meant for records whose second point is an end point. On an arc it would exchange start and
// centre.
void SwapPoints(ElementRecord& r) {
  std::swap(r.x1, r.x2);
  std::swap(r.y1, r.y2);
  std::swap(r.z1, r.z2);
}

// Takes a run forwards or reversed; e becomes the run's far end.
bool TakeRun(const std::vector<int32_t>& members, bool reversed, int32_t& seq, CurvePoint& e, int16_t& error) {
  if (members.empty()) return true;
  if (!reversed) {
    for (const int32_t i : members) {
      CurvePoint end{};
      if (!TakeIntoKontur(i, seq, error, [&](ElementRecord& c) { end = {c.x2, c.y2}; })) return false;
      e = end;
    }
    return true;
  }
  // Goes from the last member to the first, swaps each one's points and numbers them anew from 1,
  // so the copy is again a well-formed run. A-B, B-C becomes C-B with runSeq 1 and B-A with 2, and
  // e ends at A.
  int32_t runSeq = 0;
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    CurvePoint start{};
    if (!TakeIntoKontur(*it, seq, error, [&](ElementRecord& c) {
          start = {c.x1, c.y1};
          SwapPoints(c);
          c.runSeq = ++runSeq;
        }))
      return false;
    e = start;
  }
  return true;
}

bool TakeCandidate(const Candidate& c, int32_t& seq, CurvePoint& e, int16_t& error) {
  ElementRecord* r = SeekElement(c.index, error);
  if (r == nullptr) return false;
  const ElementRecord rec = *r;
  switch (c.kind) {
    case TakeKind::kLine:
      e = c.reversed ? CurvePoint{rec.x1, rec.y1} : CurvePoint{rec.x2, rec.y2};
      return TakeIntoKontur(c.index, seq, error, c.reversed ? SwapPoints : NoChange);
    case TakeKind::kArc:
      e = c.reversed ? CurvePoint{rec.x1, rec.y1} : ArcEndPoint(rec);
      // An arc is stored unchanged even when passed backwards; only e moves to its other end. The
      // direction of travel is therefore not visible in the record.
      return TakeIntoKontur(c.index, seq, error, NoChange);
    case TakeKind::kRun:
      return TakeRun(RunMembers(c.index, rec.type), c.reversed, seq, e, error);
    case TakeKind::kNone:
      break;
  }
  return true;
}

// Marks every record of kontur's range selected (and paints it).
void SelectRange(int32_t first, int32_t last, bool paint, int16_t step) {
  WalkPagedRecords(gElementStore, first, last, [&](ElementRecord& r, int32_t i) {
    r.state = -1;
    // step is 0 when only highlighting, so the count changes only for the selecting callers.
    gDeletedElementCount += step;
    if (paint) GeometryView().DrawElementRecord(r, i, true);
    return WalkStep::kChanged;
  });
}

void SelectInselnOf(int32_t kontur, bool paint, int16_t step) {
  // Islands may lie anywhere in the store, so all of it is searched, whereas one contour is a
  // single block of indices.
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    if (r.deleted != kElementPresent || r.islandOf != kontur) return WalkStep::kNext;
    r.state = -1;
    gDeletedElementCount += step;
    if (paint) GeometryView().DrawElementRecord(r, i, true);
    return WalkStep::kChanged;
  });
}

void SelectKonturGroup(int32_t& element, bool paint, int16_t step) {
  int16_t error = 0;
  const ElementRecord* r = SeekElement(element, error);
  // A contour that is already selected is left alone, so a call for another of its records adds
  // nothing to the count.
  if (r == nullptr || r->state == -1) return;
  const bool island = r->islandOf != 0;
  // group is the outer contour's number either way, so picking an island brings in its outer
  // contour and the sibling islands too.
  const int32_t group = island ? r->islandOf : r->contourId;
  int32_t first = 0, last = 0;
  FindKonturRange(element, first, last, error);
  SelectRange(first, last, paint, step);
  // Hands back the last record of the picked contour, so a caller stepping through the store can
  // go on behind it.
  element = last;
  if (island) {
    int32_t outer = 0;
    // Any live record of the outer contour will do, since FindKonturRange widens it to the full
    // range.
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& o, int32_t i) {
      if (o.deleted != kElementPresent || o.contourId != group) return WalkStep::kNext;
      outer = i;
      return WalkStep::kStop;
    });
    if (outer != 0) {
      FindKonturRange(outer, first, last, error);
      SelectRange(first, last, paint, step);
    }
  }
  SelectInselnOf(group, paint, step);
}

}  // namespace

void FindKonturRange(int32_t element, int32_t& first, int32_t& last, int16_t& error) {
  const ElementRecord* r = SeekElement(element, error);
  if (r == nullptr) return;
  const int32_t kontur = r->contourId;
  // element must belong to a contour. Index 57 with contourSeq 4 gives first = 54.
  first = element - r->contourSeq + 1;
  last = element;
  const WalkResult walk =
      WalkPagedRecords(gElementStore, element + 1, gElementCount - 1, [&](ElementRecord& o, int32_t i) {
        // The contourSeq test separates two adjacent contours that carry the same number.
        if (o.contourId != kontur || o.contourSeq <= 1) return WalkStep::kStop;
        last = i;
        return WalkStep::kNext;
      });
  if (walk.failed) error = -1;
}

// The undo mark must stand just behind the last existing record on entry: it limits the search,
// and the new contour is expected to start there.
void GenerateKontur(int32_t picked, int16_t& error) {
  error = 0;
  View().SetBusyPointer(true);
  // Needed before the search, which passes over records with a state other than 0.
  ResetAllElementStates();
  ElementRecord* p = SeekElement(picked, error);
  if (p == nullptr) {
    View().SetBusyPointer(false);
    return;
  }
  const ElementRecord pickedRec = *p;
  gUndoKind = 1;
  const int16_t layer = pickedRec.layer;
  int32_t seq = 0;
  CurvePoint s{}, e{};
  bool ok = true;
  bool chain = true;

  if (IsClosedSingleType(pickedRec.type)) {
    ++gMaxContourId;
    ok = TakeIntoKontur(picked, seq, error, NoChange);
    chain = false;
  } else if (IsChainRunType(pickedRec.type)) {
    int32_t first = 0, last = 0;
    // Any member of the run may have been picked; the whole run is taken, without its deleted
    // members.
    GetElementRunRange(picked, first, last, error);
    std::vector<int32_t> members;
    for (int32_t i = first; i <= last && error == 0; ++i) {
      const ElementRecord* m = SeekElement(i, error);
      if (m != nullptr && m->deleted == kElementPresent) members.push_back(i);
    }
    ok = error == 0 && !members.empty();
    if (ok) {
      const ElementRecord* f = SeekElement(members.front(), error);
      s = {f->x1, f->y1};
      const ElementRecord* l = SeekElement(members.back(), error);
      const CurvePoint lEnd{l->x2, l->y2};
      // A run whose ends coincide exactly is already a finished contour. Otherwise the search goes
      // on from its far end.
      chain = !(lEnd.x == s.x && lEnd.y == s.y);
      ++gMaxContourId;
      ok = TakeRun(members, false, seq, e, error);
    }
  } else if (pickedRec.type == kElLine || pickedRec.type == kElArc) {
    // s stays fixed as the point to come back to, while e is the open end that each taken element
    // moves on.
    s = {pickedRec.x1, pickedRec.y1};
    e = pickedRec.type == kElLine ? CurvePoint{pickedRec.x2, pickedRec.y2} : ArcEndPoint(pickedRec);
    ++gMaxContourId;
    ok = TakeIntoKontur(picked, seq, error, NoChange);
  } else {
    // Other types leave with error 0, no new contour number and nothing taken.
    View().SetBusyPointer(false);
    return;
  }
  // Gives a failure without a code the value -1, which ends the command without a report, since
  // only positive codes are reported below.
  if (!ok && error == 0) error = -1;

  // For a square picked at the line (0, 0) to (100, 0), e goes to (100, 100), (0, 100) and (0, 0),
  // where it meets s. Each round uses up at least one original, so the loop ends at the latest
  // when no neighbour is left.
  while (ok && chain) {
    const Candidate c = FindChainCandidate(layer, e);
    if (c.kind == TakeKind::kNone) {
      error = kErrOpenContour;
      ok = false;
      break;
    }
    if (!TakeCandidate(c, seq, e, error)) {
      ok = false;
      break;
    }
    if (PointsMeet(e, s)) break;
  }

  if (!ok) {
    // Nothing of a failed contour stays: copies dropped, originals back.
    RollBackToUndoPoint();
    if (error > 0) ReportControllerError(error);
  }
  // An element or run closed in itself keeps its geometry, so only a chained or failed contour is
  // redrawn.
  const bool repaint = ok ? chain : true;
  if (repaint) View().RedrawDrawing();
  ResetAllElementStates();
  if (ok && chain) {
    GeometryView().BeginCopyPaint();
    // The first copy lies at the undo mark, so that index stands for the new contour here and as
    // the picked element.
    MarkKonturWithInseln(gUndoMark, -1, 0);
    GeometryView().EndCopyPaint();
    GeometryView().SetSelectedElement(gUndoMark);
  }
  View().SetBusyPointer(false);
}

void DissolveKontur(int32_t picked, int16_t& error) {
  error = 0;
  BusyCommand busy(true);
  gUndoKind = 1;
  const ElementRecord* r = SeekElement(picked, error);
  if (r != nullptr) {
    // Number and island link are read now, before the records are replaced and r may no longer be
    // used.
    const int32_t kontur = r->contourId;
    const bool outer = r->islandOf == 0;
    const std::vector<int32_t> indices = KonturIndices(picked, error);
    const bool ok = error == 0 && ReplaceByCopies(indices, error, [](ElementRecord& c) {
                      c.contourId = c.contourSeq = c.islandOf = 0;
                    });
    // Only after the contour itself was replaced without error; after a rollback the islands must
    // keep their link.
    if (ok && outer) ReleaseInselnOfKontur(gUndoMark, kontur, error);
  }
  View().RedrawDrawing();
}

void DeleteKontur(int32_t element, int16_t& error) {
  error = 0;
  const ElementRecord* r = SeekElement(element, error);
  if (r == nullptr) return;
  const int32_t kontur = r->contourId;
  const bool outer = r->islandOf == 0;
  int32_t first = 0, last = 0;
  FindKonturRange(element, first, last, error);
  if (error != 0) return;
  // Records deleted before are left as they are, so an undo cannot bring them back.
  WalkPagedRecords(gElementStore, first, last, [](ElementRecord& o, int32_t) {
    if (o.deleted != kElementPresent) return WalkStep::kNext;
    // No copies are made here: the undoable mark alone lets an undo restore the records.
    o.deleted = kElementDeletedUndoable;
    ++gDeletedElementCount;
    return WalkStep::kChanged;
  });
  // The islands are not deleted with their outer contour but go on as contours of their own.
  if (outer) ReleaseInselnOfKontur(gUndoMark, kontur, error);
}

void ReleaseInselnOfKontur(int32_t limit, int32_t kontur, int16_t& error) {
  // limit keeps the search below the records the running command has appended.
  const std::vector<int32_t> islands = CollectIndices(1, limit - 1, [&](const ElementRecord& o) {
    return o.deleted == kElementPresent && o.islandOf == kontur;
  });
  ReplaceByCopies(islands, error, [](ElementRecord& c) { c.islandOf = 0; });
}

void AssignInsel(int32_t picked, int16_t& error) {
  error = 0;
  const ElementRecord* r = SeekElement(picked, error);
  // A contour that is already an island keeps its outer contour; it has to be dissolved as an
  // island before it can be assigned anew.
  if (r == nullptr || r->islandOf != 0) return;
  gUndoKind = 1;
  const std::vector<int32_t> indices = KonturIndices(picked, error);
  // gOuterKonturNo must have been set before the call, as it is taken over unchecked.
  if (error == 0) ReplaceByCopies(indices, error, [](ElementRecord& c) { c.islandOf = gOuterKonturNo; });
}

void DissolveInsel(int32_t picked, int16_t& error) {
  error = 0;
  BusyCommand busy(true);
  gUndoKind = 1;
  const ElementRecord* r = SeekElement(picked, error);
  if (r == nullptr || r->islandOf == 0) return;
  const std::vector<int32_t> indices = KonturIndices(picked, error);
  // Only the link is cleared, so the contour keeps its number and order and stays a contour.
  if (error == 0) ReplaceByCopies(indices, error, [](ElementRecord& c) { c.islandOf = 0; });
}

void HighlightKontur(int32_t& element) { SelectKonturGroup(element, true, 0); }

void HighlightInselnOfKontur(int32_t kontur) { SelectInselnOf(kontur, true, 0); }

void SelectKonturWithInseln(int32_t& element, int16_t step) { SelectKonturGroup(element, false, step); }

void SelectInselnOfKontur(int32_t kontur, int16_t step) { SelectInselnOf(kontur, false, step); }

// Only paints and leaves the state fields alone, unlike the Select and Highlight functions.
void MarkKonturWithInseln(int32_t element, int16_t selectionFlag, int16_t groupFlag) {
  int16_t error = 0;
  const ElementRecord* r = SeekElement(element, error);
  if (r == nullptr) return;
  const bool selected = selectionFlag != 0;
  int32_t kontur = r->contourId;
  if (groupFlag == -1) {
    // Starting from an island, the outer contour's number is used, so the same group is painted
    // whichever member was given.
    if (r->islandOf > 0) kontur = r->islandOf;
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& o, int32_t i) {
      if (o.deleted == kElementPresent && o.contourId > 0 && (o.contourId == kontur || o.islandOf == kontur))
        GeometryView().DrawElementRecord(o, i, selected);
      return WalkStep::kNext;
    });
    return;
  }
  // Counts back to contourSeq 1 and paints until the number changes, relying on the contour being
  // stored in one block.
  WalkPagedRecords(gElementStore, element - r->contourSeq + 1, gElementCount - 1, [&](ElementRecord& o, int32_t i) {
    if (o.contourId != kontur) return WalkStep::kStop;
    GeometryView().DrawElementRecord(o, i, selected);
    return WalkStep::kNext;
  });
}

void RenumberKonturenInRange(int32_t first, int32_t last) {
  int16_t error = 0;
  // Rewrites from index on while the records belong to contour old (a record
  // with contourSeq 1 or less after the first starts another contour).
  auto renumber = [&](int32_t index, int32_t old, int32_t fresh, int32_t outer, bool setOuter) {
    int32_t i = index;
    for (; i <= last; ++i) {
      ElementRecord* o = SeekElement(i, error);
      if (o == nullptr || o->contourId != old || (i > index && o->contourSeq <= 1)) break;
      o->contourId = fresh;
      if (setOuter) o->islandOf = outer;
      // Set right after the write, while this record's block is still the current one.
      gElementStore.MarkCurrentBlockChanged();
    }
    return i - 1;
  };
  for (int32_t i = first; i <= last; ++i) {
    const ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) return;
    const int32_t old = r->contourId;
    // Islands are passed over here, because the inner loop renumbers them together with their
    // outer contour.
    if (old <= 0 || r->islandOf != 0) continue;
    const int32_t fresh = ++gMaxContourId;
    const int32_t end = renumber(i, old, fresh, 0, false);
    for (int32_t k = first; k <= last; ++k) {
      const ElementRecord* isl = SeekElement(k, error);
      if (isl == nullptr) return;
      if (isl->islandOf != old) continue;
      const int32_t islandNo = isl->contourId;
      // The island gets its own new number and the outer contour's new one as link. With
      // gMaxContourId at 10, outer contour 3 and its island 4 become 11 and 12, and the island's
      // islandOf becomes 11. k moves to the island's last record, so the loop goes on behind it.
      k = renumber(k, islandNo, ++gMaxContourId, fresh, true);
    }
    i = end;
  }
}
