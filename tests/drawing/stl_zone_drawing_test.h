// Drawing tests on STL zones: the command script, zones of one triangle of
// their own, picking a part for the technology command and reopening a
// marker. The fixture that derives makes the script in its SetUp.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "command_script.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/stores/stores.h"
#include "drawing_fixture.h"

class StlZoneDrawingTest : public DrawingTest {
 protected:
  void Run(std::initializer_list<std::string> lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) ASSERT_TRUE(script->Step(line, out)) << line;
  }
  void PlaceOn(int32_t part) {
    Run({"move 100 100", "hover", "pick " + std::to_string(part) + " 100 100", "click 100 100", "click 800 800"});
  }
  // An STL zone of one triangle of its own.
  void AppendZone(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int16_t slot = 0, block = 0, full = 0;
    SeekTriangleRecord(gTriangleCount, slot, block, -1, full);
    gTriangleStore[slot] = TriangleRecord{};
    gTriangleStore.MarkCurrentBlockChanged();
    const int32_t triangle = gTriangleCount++;
    Run({"append 44 " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
         std::to_string(y2)});
    SeekElementRecord(gElementCount - 1, slot, block, -1, full);
    gElementStore[slot].triFirst = gElementStore[slot].triLast = triangle;
    gElementStore.MarkCurrentBlockChanged();
  }
  void Reopen(int32_t marker) { Run({"pick " + std::to_string(marker) + " 800 800", "click 800 800"}); }

  std::unique_ptr<CommandScript> script;
};
