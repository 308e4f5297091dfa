// Chord element writers.
#include "cam/geometry/chord_elements.h"

#include <vector>

#include "cam/geometry/element_edit.h"
#include "core/geometry/chord_points.h"
#include "core/stores/store_state.h"

namespace {

// Joins neighbouring points: A, B, C give the two chords A-B and B-C, numbered 1, 2 with an
// increment of 1 and 0, 0 with an increment of 0. Fewer than two points write nothing and leave
// error alone.
void WriteChords(const ElementRecord& tmpl, const std::vector<ChordPointRecord>& points, int32_t seqIncrement,
                 int16_t& error) {
  const ElementRecord local = tmpl;  // the template may lie in the slot the first chord takes
  const size_t chords = points.size() < 2 ? 0 : points.size() - 1;
  int32_t seq = 0;
  for (size_t i = 0; i < chords; ++i) {
    if (gElementStoreHasRoom == 0) {
      error = -1;
      return;
    }
    ElementRecord* slot = SeekElement(gElementCount, error);
    if (slot == nullptr) return;
    *slot = local;
    seq += seqIncrement;
    slot->runSeq = seq;
    slot->x1 = points[i].x;
    slot->y1 = points[i].y;
    slot->x2 = points[i + 1].x;
    slot->y2 = points[i + 1].y;
    // A lone chord becomes a plain line whatever the template's type; its runSeq still holds the
    // increment.
    if (chords == 1) slot->type = kElLine;
    gElementStore.MarkCurrentBlockChanged();
    // The next chord seeks gElementCount again, so without this commit it would land in the same
    // slot and overwrite this one.
    if (i + 1 < chords) CommitNewElement();
  }
}

}  // namespace

void ArcToChordElements(const ElementRecord& tmpl, int32_t seqIncrement, int16_t& error) {
  // An arc record holds its first point and its centre, not its end, so the end is worked out
  // here.
  const CurvePoint e = ArcEndPoint(tmpl);
  std::vector<ChordPointRecord> points;
  ArcToChordPoints(tmpl.x1, tmpl.y1, tmpl.x2, tmpl.y2, e.x, e.y, 0, points);
  WriteChords(tmpl, points, seqIncrement, error);
}

void CircleToChordElements(const ElementRecord& tmpl, int32_t seqIncrement, int16_t& error) {
  std::vector<ChordPointRecord> points;
  CircleToChordPoints(tmpl.x1, tmpl.y1, tmpl.x2, tmpl.y2, 0, points);
  WriteChords(tmpl, points, seqIncrement, error);
}

void EllipseToChordElements(const ElementRecord& tmpl, int32_t seqIncrement, int16_t& error) {
  std::vector<ChordPointRecord> points;
  EllipseToChordPoints(tmpl.x1, tmpl.y1, tmpl.x2, tmpl.y2, 0, points);
  WriteChords(tmpl, points, seqIncrement, error);
}
