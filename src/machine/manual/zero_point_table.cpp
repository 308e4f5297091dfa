// The zero-point table's texts, take-over and editor.
#include "machine/manual/zero_point_table.h"

#include <cmath>

#include "core/mode_state.h"
#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/manual/zero_points.h"
#include "machine/settings_names.h"

namespace {

// Translates between the stored zero-point table and the numbers the two windows show, and hands a
// chosen row to SelectWorkZeroPoint. The list, the shift calculation and the editor share
// ZeroPointValueText, so the Z sign and the lathe's diameter rule agree among them.
// ZeroPointEditor works on a copy: Load fills it, Leave converts a typed field into it, and Apply
// writes it back to gZeroPointTable.
bool Valid(int16_t n) { return n >= 1 && n <= kZeroPointCount; }

int32_t& Field(ZeroPointRecord& r, int axis) {
  switch (axis) {
    case 0: return r.x;
    case 1: return r.y;
    case 2: return r.z;
    default: return r.u;
  }
}

float UStep() { return gAxisTravelPerStep[3]; }

int32_t ShownU(int32_t steps) {
  // Result in hundredths: 400 steps at 4.5 per step show as 1800, that is 18.00.
  return static_cast<int32_t>(std::floor(static_cast<float>(steps) * UStep() + 0.5f));
}

std::string Mm(double hundredths) { return FormatFixed2(static_cast<float>(hundredths / 100.0)); }

}  // namespace

bool ZeroPointTableIsLathe() { return gMachineIsLathe != 0; }

std::string ZeroPointValueText(int axis, int32_t value) {
  switch (axis) {
    // A stored Z of -1250 is listed as 12.50, or as the diameter 25.00 on a lathe.
    case 2: return Mm(-static_cast<double>(value) * (ZeroPointTableIsLathe() ? 2 : 1));
    case 3: return Mm(ShownU(value));
    default: return Mm(value);
  }
}

ZeroPointFieldChange ZeroPointFieldForShift(int16_t n, int axis, int32_t shift) {
  ZeroPointFieldChange c;
  if (!Valid(n) || n == 1) {
    // Row 1 lists 0.00 and adds what is typed to the base, Z without a sign
    // change, the lathe's Z as a diameter.
    const int32_t typed = axis == 2 && ZeroPointTableIsLathe() ? 2 * shift : shift;
    c.from = "0.00";
    c.to = Mm(typed);
    c.larger = typed >= 0;
    return c;
  }
  ZeroPointRecord& e = gZeroPointTable[static_cast<size_t>(n)];
  const int32_t stored = Field(e, axis);
  c.from = ZeroPointValueText(axis, stored);
  // The shift is added to the stored value before conversion, so for U it counts in motor steps.
  c.to = ZeroPointValueText(axis, stored + shift);
  // Z is listed upward, stored downward.
  c.larger = axis == 2 ? shift <= 0 : shift >= 0;
  return c;
}

ZeroPointListRow ListedZeroPointRow(int16_t n) {
  ZeroPointListRow r;
  r.nr = std::to_string(n);
  if (n == 1 || !Valid(n)) {
    r.x = r.y = r.z = r.u = "0.00";
    r.remark = LoadResText(texts::kBaseZeroPoint);
    return r;
  }
  ZeroPointRecord& e = gZeroPointTable[static_cast<size_t>(n)];
  r.x = ZeroPointValueText(0, e.x);
  r.y = ZeroPointValueText(1, e.y);
  r.z = ZeroPointValueText(2, e.z);
  r.u = ZeroPointValueText(3, e.u);
  r.remark = e.remark;
  return r;
}

bool TakeOverZeroPointRow(int16_t n) {
  if (!Valid(n)) return false;
  int16_t err = 0;
  SelectWorkZeroPoint(n, false, err);
  return true;
}

void ZeroPointEditor::Load(int16_t n) {
  // A number outside the table falls back to row 1, and Apply then writes to the base zero point.
  row = Valid(n) ? n : 1;
  const ZeroPointRecord& e = gZeroPointTable[static_cast<size_t>(row)];
  edit = e;
}

std::string ZeroPointEditor::FieldText(int axis) const {
  if (row == 1) return "0.00";
  // Field needs a record it may modify, which the member is not in a const method.
  ZeroPointRecord copy = edit;
  return ZeroPointValueText(axis, Field(copy, axis));
}

std::string ZeroPointEditor::Leave(int axis, const std::string& typed) {
  const double v = TypedNumber(typed);
  ZeroPointRecord& base = gZeroPointTable[1];
  int32_t a = 0;
  std::string shown;
  if (axis == 3) {
    // The inverse of ShownU: 18.00 typed at 4.5 per step gives 400 steps. The returned text comes
    // from the rounded steps and may differ from the typing.
    a = static_cast<int32_t>(std::floor(static_cast<float>(v * 100) / UStep() + 0.5));
    shown = Mm(ShownU(a));
  } else if (axis == 2 && ZeroPointTableIsLathe()) {
    // A diameter typed, the radius stored.
    a = SaturateToInt32(std::floor(v * 100 / 2));
    // Built from the stored radius, so 25.01 typed is kept as 1250 and comes back as 25.00.
    shown = Mm(static_cast<double>(a) * 2);
  } else {
    a = SaturateToInt32(RoundHalfEven(v * 100));
    shown = Mm(a);
  }
  // The sum starts from the table's base, not from the working copy, so leaving the field twice
  // does not add the entry twice, and an entry of 0 restores the base.
  if (row == 1) {
    // The base zero point moves by the entry, in machine terms.
    Field(edit, axis) = Field(base, axis) + a;
    return "0.00";
  }
  Field(edit, axis) = axis == 2 ? -a : a;
  return shown;
}

void ZeroPointEditor::Apply() const {
  // Row is 0 until Load has run; Apply then changes nothing.
  if (!Valid(row)) return;
  ZeroPointRecord& e = gZeroPointTable[static_cast<size_t>(row)];
  e.x = edit.x, e.y = edit.y, e.z = edit.z, e.u = edit.u;
  e.remark = edit.remark;
}
