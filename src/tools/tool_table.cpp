// The tool correction memory's fields and the table behind them.
#include "tools/tool_table.h"

#include "core/text/number_format.h"
#include "core/text/text_ids.h"
#include "machine/toolchange/tool_change.h"

namespace {

constexpr double kEdit1Maximum = 99.99;
constexpr double kEdit2Maximum = 999.99;

// Milling shows the diameter: 1/100 mm of radius are 1/50 mm of diameter.
double RadiusScale(bool latheAxes) { return latheAxes ? 100.0 : 50.0; }

// Rounds before limiting, halves to even and the result held within int32, so 617.5 becomes 618
// and 616.5 becomes 616.
int32_t Hundredths(double value) { return SaturateToInt32(RoundHalfEven(value)); }

}  // namespace

// The headings, the lower limits and the column order depend on the axes: lathe lengths may be
// negative, so their minimum mirrors the maximum, while a milling diameter or length starts at 0.
ToolTableLayout ToolTableLayoutFor(bool latheAxes) {
  ToolTableLayout l;
  l.leftHeading = latheAxes ? texts::kLengthX : texts::kDiameter;
  l.rightHeading = latheAxes ? texts::kLengthZ : texts::kLength;
  l.edit1Maximum = kEdit1Maximum;
  l.edit2Maximum = kEdit2Maximum;
  l.edit1Minimum = latheAxes ? -kEdit1Maximum : 0;
  l.edit2Minimum = latheAxes ? -kEdit2Maximum : 0;
  l.columnsSwapped = latheAxes;
  return l;
}

ToolTableFields ToolTableFieldsFromTable(bool latheAxes) {
  ToolTableFields f;
  for (int n = 1; n <= kToolCount; ++n) {
    const ToolEntryRecord& t = gToolTable[static_cast<size_t>(n)];
    // Tool n sits at field index n - 1, entry 0 of the table is skipped. A stored radius of 250
    // shows as 5.00 (diameter) in milling and as 2.50 with lathe axes.
    f.edit1[static_cast<size_t>(n - 1)] = t.radius / RadiusScale(latheAxes);
    f.edit2[static_cast<size_t>(n - 1)] = t.length / 100.0;
  }
  return f;
}

void StoreToolTableFields(bool latheAxes, const ToolTableFields& fields) {
  for (int n = 1; n <= kToolCount; ++n) {
    ToolEntryRecord& t = gToolTable[static_cast<size_t>(n)];
    // Must use the same scale as the reading above, or an untouched field would change the table:
    // 5.00 * 50 gives 250 again.
    t.radius = Hundredths(fields.edit1[static_cast<size_t>(n - 1)] * RadiusScale(latheAxes));
    t.length = Hundredths(fields.edit2[static_cast<size_t>(n - 1)] * 100.0);
  }
}

void ClearToolTable() {
  for (int n = 1; n <= kToolCount; ++n) {
    gToolTable[static_cast<size_t>(n)].radius = 0;
    gToolTable[static_cast<size_t>(n)].length = 0;
  }
  gToolReferenceLength = 0;
  gToolReferencePending = -1;
  gCurrentToolWidth = 0;
  // The lathe's X reference of the tool change goes with it.
  gToolOffsetXActive = 0;
}
