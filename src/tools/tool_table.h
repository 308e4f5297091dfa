// The tool correction memory as its window shows it: tools 1 to 20 of
// gToolTable in millimetres, two fields per tool. In milling the left field
// is the diameter (radius / 50) and the right one the length; with lathe
// axes the fields are the two lathe lengths and may be negative.
#pragma once
#include <array>
#include <cstdint>

#include "startup/state.h"

// Per tool n the value of sidbEdit1 (item n - 1: radius) and of sidbEdit2
// (item n - 1: length), in mm with two decimals.
struct ToolTableFields {
  std::array<double, kToolCount> edit1{};
  std::array<double, kToolCount> edit2{};
};

// What differs between milling and lathe axes: the column headings, the
// field limits and whether the two field columns change places (the left
// column then holds sidbEdit2, the length).
struct ToolTableLayout {
  int32_t leftHeading = 0, rightHeading = 0;
  double edit1Minimum = 0, edit1Maximum = 0;
  double edit2Minimum = 0, edit2Maximum = 0;
  bool columnsSwapped = false;
};
ToolTableLayout ToolTableLayoutFor(bool latheAxes);

// The fields from gToolTable.
ToolTableFields ToolTableFieldsFromTable(bool latheAxes);
// The fields into radius and length of tools 1 to 20, rounded to 1/100 mm
// (halves to even); uPosition and entry 0 stay.
void StoreToolTableFields(bool latheAxes, const ToolTableFields& fields);
// Zeroes radius and length of tools 1 to 20 (uPosition stays) and the
// reference of manual tool selection, so that the next selection takes a
// new reference.
void ClearToolTable();
