// Mirror, move, copy, rotate, polar copy and the drawing scale. They share
// one copy-and-append pass: the elements below the undo mark are read block
// by block into a buffer of their own (so the appends never disturb what is
// read), every element the operation takes is copied, turned by the
// operation's rule for its type and appended. Replacing operations flag
// their sources deleted (gUndoKind 1), copying ones keep them (gUndoKind 0).
// A store that refuses room part-way takes the drawing back to the command's
// undo point at once, with one message.
#pragma once
#include <cstdint>
#include <vector>

#include "core/records/element_record.h"

enum class TransformKind : uint8_t { kMirror, kMove, kRotate };

// How the zone sections follow a zone copy once it is committed.
enum class ZoneFollow : uint8_t { kNone, kCopySection, kCopySections, kShift, kMirror, kRotate };

// A turned copy waiting to be appended, with what must follow it.
struct PendingCopy {
  ElementRecord record;
  ZoneFollow follow = ZoneFollow::kNone;
  int32_t zoneId = 0;      // the source's zone
  int32_t newZoneId = 0;   // the zone counter the routine is given
  int32_t section = 0;     // its section index (CopyZoneSectionElements)
  int32_t offset = 0;      // the shift of ShiftPlasticZoneSections
  int32_t length = 0;      // the zone length of ShiftPlasticZoneSections
  int16_t axis = 0;        // 0 along x, else along y
};

struct TransformOp {
  TransformKind kind = TransformKind::kMove;
  // Copies are added beside the sources (mirror copy, copy, polar copy);
  // otherwise the sources are replaced.
  bool copy = false;
  // Mirror: axis 0 vertical (x = c), else horizontal (y = c).
  int16_t axis = 0;
  int32_t c = 0;
  // Move and copy offset, 1/100 mm.
  int32_t dx = 0;
  int32_t dy = 0;
  // Rotation about gRotateCentreX/Y, radians.
  float angle = 0;

  // What the pass found: a contour among the copies, the error that ended
  // it (0 none), the text slots the copies took.
  bool konturCopied = false;
  int16_t error = 0;
  std::vector<int16_t> textSlots;
};

// The pass over the elements 1 .. gUndoMark - 1. Mirror takes the selected
// live elements (flagging them deleted block by block when replacing), move
// and copy the selected ones not deleted before the undo point, rotate those
// whose deleted flag is 1 (replacing) or 0 (copying). Stops with op.error -1
// after rolling the drawing back when the store has no room.
void RunCopyAppendPass(TransformOp& op);
// The walk of one block copy (slots from .. to): every record the operation
// takes, turned by its rule, goes to out; dropped copies do not. The pass
// appends out after each block. False when the operation must stop (a
// replacing pass meeting a full text table).
bool TransformBlockRecords(TransformOp& op, const std::vector<ElementRecord>& block, int16_t from, int16_t to,
                           std::vector<PendingCopy>& out);

// ---- Mirror (tools 1042 to 1045) ----
// copy: 0 replace, non-zero copy; axis: not used by the selection.
void SelectWindowForMirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t copy, int16_t axis);
void SelectPickedPartForMirror(int16_t copy, int16_t axis);
// copy -1 copy, 0 replace; axis 0 vertical, else horizontal; c the axis.
void MirrorSelection(int16_t copy, int16_t axis, int32_t c);
void MirrorSelectedElements(int16_t axis, int32_t c, int16_t& error, int16_t& copy);

// ---- Move (1006, copy 0) and copy (1023, copy -1) ----
void MoveCopySelection(int32_t dx, int32_t dy, int16_t copy);

// ---- Rotation (1022) and polar copy (1046) ----
// mode 1: the sources are already flagged deleted and are replaced; 0:
// copies are added.
void RotateSelection(float& angle, int16_t& mode);
// Turns the selection by gRotateAngle about gRotateCentreX/Y.
void RotateSelectionByInput();
// gRotateCopyCount copies over gRotateAngle in equal steps.
void CopySelectionPolar();

// ---- Drawing scale (1049) ----
// Multiplies the drawing about (0, 0) by the drawing scale and sets the
// ratio back to 1:1.
void ScaleDrawing();
