// The record lists' lines and tab stops.
#include "tools/db/machining_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "tools/db/machining_texts.h"

namespace {

// Lays records out as tab-separated list lines and works out the tab stops that fit them. One pass
// builds the lines and widens each column to its widest text, then the widths are summed into
// stops from the left edge. Lines and ids grow together, so one index means the same record in
// both.
constexpr size_t kColumns = 5;

// Tool kinds 1..5 by name; any other code (0 for the private records) is "Privat".
std::string ListToolKind(int32_t code) {
  static constexpr int32_t kTexts[] = {4000, 4001, 4002, 1044, 3996};
  if (code < 1 || code > 5) return LoadResText(texts::kPrivate);
  return LoadResText(kTexts[code - 1]);
}

}  // namespace

MachiningListLayout LayoutMachiningList(const std::vector<MachiningRecord>& records,
                                        const std::function<double(const std::string&)>& textWidth,
                                        double averageWidth, int32_t gap) {
  MachiningListLayout out;
  const double g = std::nearbyint(averageWidth * gap);
  std::vector<double> widths(kColumns, 0);
  for (const MachiningRecord& r : records) {
    const std::string cells[kColumns] = {r.material, ListToolKind(r.toolKind), r.tool,
                                         FormatFixed2(static_cast<float>(r.d / 100.0)), SpindleTypeText(r.spindle)};
    std::string line;
    for (size_t i = 0; i < kColumns; ++i) {
      // The text width is rounded up before the gap is added: 40.2 pixels with a gap of 12 make
      // 53.
      widths[i] = std::max(widths[i], std::ceil(textWidth(cells[i])) + g);
      line += cells[i];
      line += '\t';
    }
    out.lines.push_back(std::move(line));
    out.ids.push_back(r.id);
  }
  double at = 0;
  for (double w : widths) {
    at += w;
    // Widths of 53 and 30 give stops at 53 and 83; the last stop equals the extent, and without
    // records all are 0.
    out.tabStops.push_back(static_cast<int32_t>(at));
  }
  out.extent = static_cast<int32_t>(at);
  return out;
}

