// The record lists of the search and private-record windows: one line per
// record (material, tool kind, tool, diameter in mm, spindle, each followed
// by a tab), the record's id beside the line, and tab stops after the widest
// text of each column as the list's font measures it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/machining_db.h"

struct MachiningListLayout {
  std::vector<std::string> lines;
  std::vector<int32_t> ids;        // bID of each line
  std::vector<int32_t> tabStops;   // pixels from the left, one per column
  int32_t extent = 0;              // the width of the widest line
};

// textWidth measures a text in pixels; gap counts average character widths
// (averageWidth pixels) added to every column.
MachiningListLayout LayoutMachiningList(const std::vector<MachiningRecord>& records,
                                        const std::function<double(const std::string&)>& textWidth,
                                        double averageWidth, int32_t gap);

