// The section window open offscreen over a zone (id 4, records 1 to 3: the
// zone and its sections 1 and 2) with section 1 shown, and the means to drive
// its commands: clicks, double clicks and undo in section coordinates, with
// the element the hover search would have found.
#pragma once
#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/stores/store_walk.h"
#include "drawing/state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "model3d/section/section_events.h"
#include "model3d/section/section_state.h"
#include "model3d/ui/frm_surface_schnitt.h"
#include "model3d/zones/surface_state.h"
#include "surface_fixture.h"

// Sets up one zone with two sections and an offscreen section window, and lets tests drive it by
// short calls. Select chooses a command, Click and DoubleClick write the cursor globals and run
// the window's own handlers, and Section or SectionPoints read the result back from the store. The
// state between clicks lives in globals, so SetUp fills them before the window loads and TearDown
// puts them back.
constexpr int32_t kZone = 4;

class SectionCommandsTest : public SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    ResetSurfSchnittState();
    // Taken before the three globals are changed, so that TearDown can keep the changes from
    // reaching later tests.
    saved_ = {gGridFlags, gMainWindowMode, gTableTravel[2]};
    gGridFlags = 0;
    gMainWindowMode = 1;
    gTableTravel[2] = 7000;
    zone = Add({"element 31 layer=2 color=255 visible=-1 zoneId=4 x1=0 y1=0 x2=10000 y2=4000",
                "element 34 layer=2 visible=-1 zoneId=4 zoneSection=1 x1=0 y1=1000 x2=10000 y2=1000",
                "element 34 layer=2 visible=-1 zoneId=4 zoneSection=2 x1=0 y1=3000 x2=10000 y2=3000"});
    gCurrentZoneElement = ElementAt(zone);
    gSurfSchnittSection = 1;
    // Each entry holds a section's record, number and y. Two entries make 1 the last index, and
    // the shown index 0 agrees with section 1 above.
    gZoneSections = {{zone + 1, 1, 1000, 0}, {zone + 2, 2, 3000, 0}};
    gZoneSectionLast = 1;
    gZoneSectionIndex = gZoneSectionShown = 0;
    window = std::make_unique<frmSurfaceSchnitt>(nullptr);
    window->noticesShown = false;
    window->setGeometry(100, 100, 600, 450);
    gSurfSchnittOpen = -1;
    window->Form_Load();
  }
  void TearDown() override {
    // The window must unload while it still exists and be destroyed before the globals it works on
    // are reset.
    window->Form_Unload();
    window.reset();
    gGridFlags = saved_.grid;
    gMainWindowMode = saved_.mode;
    gTableTravel[2] = saved_.travel;
    gSurfSchnittOpen = 0;
    ResetSurfSchnittState();
    SurfaceTest::TearDown();
  }

  // A record of the shown section.
  int32_t AddInSection(const std::string& fields, int32_t section = 1) {
    // fields begins with the type number, as in "1 x1=0". Section() filters on section -1, so a
    // record without it would not be read back.
    return Add({"element " + fields + " layer=2 visible=-1 section=-1 zoneId=4 zoneSection=" +
                std::to_string(section)});
  }
  int32_t AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return AddInSection("1 x1=" + std::to_string(x1) + " y1=" + std::to_string(y1) + " x2=" + std::to_string(x2) +
                        " y2=" + std::to_string(y2));
  }
  // A polygon run through the points.
  int32_t AddPolygon(const std::vector<std::pair<int32_t, int32_t>>& pts, int16_t type = 4) {
    const int32_t first = gElementCount;
    // n points give n - 1 records. Comparing k + 1 with the size also keeps an empty list from
    // appending, where size() - 1 would wrap round.
    for (size_t k = 0; k + 1 < pts.size(); ++k)
      AddInSection(std::to_string(type) + " runSeq=" + std::to_string(k + 1) + " x1=" + std::to_string(pts[k].first) +
                   " y1=" + std::to_string(pts[k].second) + " x2=" + std::to_string(pts[k + 1].first) +
                   " y2=" + std::to_string(pts[k + 1].second));
    return first;
  }

  void Select(int32_t id) {
    // Cleared first, so that the command is chosen anew even when it was the current one.
    gSurfSchnittFunction = 0;
    SelectSurfSchnittFunction(*window, id);
  }
  // A click at (x, y) with pick under the cursor (0 none).
  void Click(int32_t x, int32_t y, int32_t pick = 0) {
    gSurfSchnittCursorX = x;
    gSurfSchnittCursorY = y;
    // Written on every click, so the default 0 also clears an earlier pick.
    gSurfSchnittSelectedElement = pick;
    HandleSurfSchnittClick(*window);
  }
  void DoubleClick(int32_t x, int32_t y) {
    gSurfSchnittCursorX = x;
    gSurfSchnittCursorY = y;
    HandleSurfSchnittDoubleClickEvent(*window);
  }
  void Undo() { DispatchSurfSchnittTool(*window, 1005); }
  std::string Prompt() {
    const CommandTool* t = window->abSurfaceSchnitt.FindTool(801);
    // A missing prompt tool gives "?", which fails the comparison instead of reading through null.
    return t != nullptr ? t->caption : "?";
  }

  // The live records of the shown section, in store order.
  std::vector<ElementRecord> Section(int32_t section = 1) {
    std::vector<ElementRecord> out;
    // gElementCount is the next free index, so the last record lies one below it.
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
      if (r.deleted == kElementPresent && r.zoneId == kZone && r.zoneSection == section && r.section == -1)
        out.push_back(r);
      return WalkStep::kNext;
    });
    return out;
  }
  // The form is type:x1,y1-x2,y2#runSeq, so a negative x2 shows two signs, as in
  // "1:0,0--1000,0#0".
  static std::string Points(const ElementRecord& r) {
    return std::to_string(r.type) + ":" + std::to_string(r.x1) + "," + std::to_string(r.y1) + "-" +
           std::to_string(r.x2) + "," + std::to_string(r.y2) + "#" + std::to_string(r.runSeq);
  }
  std::vector<std::string> SectionPoints(int32_t section = 1) {
    std::vector<std::string> out;
    for (const ElementRecord& r : Section(section)) out.push_back(Points(r));
    return out;
  }

  struct Saved {
    int16_t grid, mode;
    int32_t travel;
  } saved_{};
  int32_t zone = 0;
  std::unique_ptr<frmSurfaceSchnitt> window;
};


