// The workpiece zero-point table as its two windows show and change it:
// the listed texts of the twenty rows (row 1 the base zero point in machine
// coordinates, rows 2..20 offsets from it), taking a row over as the active
// zero point, and the editor's working copy of one row with the lathe's
// diameter rule. Z is stored counted downward and shown upward; U is stored
// in motor steps and shown as steps times the U travel per step.
#pragma once
#include <cstdint>
#include <string>

#include "startup/state.h"

// ResetMachineState (machine/state.h) puts the row back as at program start.
// The row selected in the table window (1..20), 0 when none.
inline int16_t gZeroPointTableRow = 0;

// The texts of one listed row.
struct ZeroPointListRow {
  std::string nr, x, y, z, u, remark;
};
// Row n as the table lists it; row 1 always lists 0.00 and the base text.
ZeroPointListRow ListedZeroPointRow(int16_t n);
// A stored value of an axis (0 X, 1 Y, 2 Z, 3 U) as the windows show it.
std::string ZeroPointValueText(int axis, int32_t value);
// On a lathe the table shows Z as the diameter and hides Y and U.
bool ZeroPointTableIsLathe();

// What the editor needs typed into row n's field of axis (0 X, 1 Y, 2 Z) for
// the zero point the row gives to move by shift machine units: rows 2..20
// take the new offset (from the text listed now), row 1 the shift itself
// (from "0.00"). larger: a larger number typed moves it farther that way.
struct ZeroPointFieldChange {
  std::string from, to;
  bool larger = true;
};
ZeroPointFieldChange ZeroPointFieldForShift(int16_t n, int axis, int32_t shift);

// "OK" of the table: row n (1..20) becomes the active zero point, the
// manual-control window shows it and the change is published; false (and
// nothing changed) for any other n. The caller sends the link check.
bool TakeOverZeroPointRow(int16_t n);

// The editor frmWNPEdit: Load at every activation, Leave for each numeric
// field left (axis 0 X, 1 Y, 2 Z, 3 U; the text shown afterwards comes
// back), Apply for "Übernehmen" (the fifth axis stays).
class ZeroPointEditor {
 public:
  void Load(int16_t n);
  std::string FieldText(int axis) const;
  std::string Leave(int axis, const std::string& typed);
  void Apply() const;
  int16_t row = 0;
  ZeroPointRecord edit;
};
