// The HPGL import: command splitting and numbers, the pen state, arcs,
// circles and points, the joining of lines into runs, labels and the
// commands it leaves alone.
#include "files/hpgl/hpgl_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "core/records/byte_io.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/hpgl/hpgl_pipeline.h"
#include "files/hpgl/hpgl_plot_bytes.h"
#include "files/hpgl/hpgl_plotter.h"
#include "import_fixture.h"
#include "platform/system_figures.h"
#include "startup/state.h"

namespace {

using Lines = std::vector<std::string>;

class HpglImportTest : public ImportTest {
 protected:
  HpglImportTest() { gHpglImportInch = 0; }
  Lines Import(const std::string& plot) {
    FreshDrawing();
    ImportHpglFile(folders.WriteFile("p.plt", plot), 1);
    return Dump();
  }
};

TEST_F(HpglImportTest, CommandsAndTheirNumbers) {
  const std::pair<const char*, const char*> normalized[] = {
      {" PA10 20 30 40 ", "PA10,20,30,40"}, {"PR10-20+30-40", "PR10,-20,+30,-40"}, {"PD10,20-30", "PD10,20-30"},
      {"PD 1 , 2 ,", "PD1,2"},              {"PU", "PU"},                           {"PA10  20", "PA10,,20"},
      // Beside a comma a blank between two numbers still separates them.
      {"PA 1500,3000 3000,3000", "PA1500,3000,3000,3000"}, {"PA1, 2  3 ,4", "PA1,2,3,4"},
      {"PR-1 -2,3 +4", "PR-1,-2,3,+4"},     {"PA1.5 .5,2", "PA1.5,.5,2"},
  };
  for (const auto& [in, out] : normalized) EXPECT_EQ(NormalizeHpglCommand(in), out) << in;
  std::string params = "10,20,30";
  int32_t x = 0, y = 0;
  int16_t n = 0;
  ReadHpglCoordPair(params, x, y, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(x, 1000);
  EXPECT_EQ(params, "30");
  ReadHpglCoordPair(params, x, y, n);
  EXPECT_EQ(n, 1);
  params = "99999999999,1";
  ReadHpglCoordPair(params, x, y, n);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(params.empty());
  gHpglImportInch = -1;
  params = "1,3";
  ReadHpglCoordPair(params, x, y, n);
  EXPECT_EQ(x, 2);  // 2.5 to even
  EXPECT_EQ(y, 8);  // 7.5 to even
}

// A number or a point beyond the drawing's 32-bit range (a number too
// large, a relative move, a scale origin, an arc's end point or a circle's
// radius added on) is a damaged file: the plot adds nothing, not even what
// came before the fault, the drawing stays unmodified and the message names
// the file. The largest coordinates that fit, both signs, still load.
TEST_F(HpglImportTest, APointBeyondTheDrawingsRangeRefusesThePlot) {
  struct Case {
    std::string plot;
    bool plotterUnits;
    bool refused;
  };
  const Case cases[] = {
      {"inAA5,577777777,577", false, true},
      {"inAA5,577777777,577", true, true},
      {"IN;PA2000000000,0;PD;PR2000000000,0;PR2000000000,0;PU;", false, true},
      {"IN;PA2000000000,0;PD;PR2000000000,0;PR2000000000,0;PU;", true, true},
      {"IN;PA20000000,0;PD;PR20000000,0;PR20000000,0;PU;", false, true},
      {"IN;PA800000000,0;PD;PR800000000,0;PR800000000,0;PU;", true, true},
      {"IN;PU0,0;PD10,0;PD21474836.48,0;PU;", false, true},
      {"IN;PU0,0;PD10,0;PD0,-21474836.49;PU;", false, true},
      {"IN;PA0,0;AA0,15000000,180;", false, true},
      {"IN;PA-15000000,0;AA15000000,0,90;", false, true},
      {"IN;PU21474836,0;CI1;", false, true},
      {"IN;PU0,0;PD21474836.47,-21474836.48;PU;", false, false},
      {"IN;PU-858993459.2,858993458.8;PD858993458.8,-858993459.2;PU;", true, false},
      {"IN;PA0,0;AA0,10000000,180;", false, false},
      // A window narrower than double precision's smallest step: its factor
      // is infinite and the origin infinity times zero.
      {"IN;IP0,0,4000,4000;SC0,0." + std::string(309, '0') + "1,0,10;PU0,0;PD1,1;", true, true},
      // Scale points on one column: x scales by nothing, so an arc's radius
      // in user units is infinite and its corners no numbers.
      {"IN;IP0,10,0,100;SC0,100,0,100;SP1;PA20,20;PD;AA2,20,90;PU;", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plot + (c.plotterUnits ? " in plotter units" : " in mm"));
    FreshDrawing();
    ElementRecord kept;
    kept.type = kElPoint;
    kept.layer = 1;
    AppendElement(kept);
    gDrawingModified = 0;
    ui.boxes.clear();
    gHpglImportInch = c.plotterUnits ? -1 : 0;
    const std::string path = folders.WriteFile("weit.plt", c.plot);
    ImportHpglFile(path, 1);
    if (c.refused) {
      EXPECT_EQ(gElementCount, 2);
      EXPECT_EQ(gDrawingModified, 0);
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].prompt, "Datei\n\n" + path + "\n\nkann nicht geladen werden!");
    } else {
      EXPECT_GT(gElementCount, 2);
      EXPECT_TRUE(ui.boxes.empty());
    }
  }
  gHpglImportInch = 0;
  FreshDrawing();
  EXPECT_EQ(Import("IN;PU0,0;PD21474836.47,-21474836.48;PU;"),
            Lines{"type 1 layer 1 (0,0) (2147483647,-2147483648) dash FFFF"});
}

TEST_F(HpglImportTest, PlotsBecomeElements) {
  struct Case {
    const char* name;
    const char* plot;
    Lines expected;
  };
  const Case cases[] = {
      {"two lines on pen 2, not joined", "IN;SP2;PU10,10;PD20,10,20,20;PU;",
       {"type 1 layer 2 (1000,1000) (2000,1000) dash FFFF", "type 1 layer 2 (2000,1000) (2000,2000) dash FFFF"}},
      {"three join into a run", "IN;SP2;PU10,10;PD20,10,20,20;PD10,20;PU;",
       {"type 4 layer 2 (1000,1000) (2000,1000) dash FFFF run 1",
        "type 4 layer 2 (2000,1000) (2000,2000) dash FFFF run 2",
        "type 4 layer 2 (2000,2000) (1000,2000) dash FFFF run 3"}},
      {"blank-separated pairs", "IN;PA10 20 30 40;PD;PA50,60;",
       {"type 1 layer 1 (3000,4000) (5000,6000) dash FFFF"}},
      {"a bare pen-down leaves a point", "IN;PA100,100;PD;PU;", {"type 8 layer 1 (10000,10000) dash FFFF"}},
      {"sign-separated", "IN;PU0,0;PD;PR10-20+30-40;", {"type 1 layer 1 (0,0) (1000,-2000) dash FFFF",
                                                        "type 1 layer 1 (1000,-2000) (4000,-6000) dash FFFF"}},
      {"no separators", "INSP3PA0,0PD10,0", {"type 1 layer 3 (0,0) (1000,0) dash FFFF"}},
      {"pens 9 and 0 are layer 1", "IN;SP9;PD0,0,1,0;SP0;PD2,0;",
       {"type 1 layer 1 (0,0) (100,0) dash FFFF", "type 1 layer 1 (100,0) (200,0) dash FFFF"}},
      {"arc counter-clockwise", "IN;PU10,0;AA0,0,90;",
       {"type 7 layer 1 (0,1000) (0,0) a 1.570796 0.000000 dash FFFF"}},
      {"arc clockwise", "IN;PU10,0;AA0,0,-90;",
       {"type 7 layer 1 (1000,0) (0,0) a 0.000000 4.712389 dash FFFF"}},
      {"full turn is a circle", "IN;PU10,0;AA0,0,360;", {"type 2 layer 1 (1000,0) (0,0) dash FFFF"}},
      {"circle with the pen up", "IN;PU10,10;CI5;", {"type 2 layer 1 (1500,1000) (1000,1000) dash FFFF"}},
      {"scale origin", "IN;SC10,100,20,200;PU;PD;PA10,20;PU;", {"type 8 layer 1 (0,0) dash FFFF"}},
      {"label text is skipped", "IN;PU5,5;LBPD9,9\x03;PD;PU;", {"type 8 layer 1 (500,500) dash FFFF"}},
      {"label terminator set by DT", "IN;DT*;PU5,5;LBPD9,9*PD;PU;", {"type 8 layer 1 (500,500) dash FFFF"}},
      {"a letter terminator ends the label in either case", "in;dta;pu5,5;lbpd9,9Apd;pu;",
       {"type 8 layer 1 (500,500) dash FFFF"}},
      // The very character DT names ends the label, whatever case it is in.
      {"a lower-case letter terminator ends the label", "IN;DTz;PU5,5;LBPD9,9zPD;PU;",
       {"type 8 layer 1 (500,500) dash FFFF"}},
      {"a PJL line in lower case", "@pjl enter language=hpgl2\nIN;PD0,0,1,0;", {"type 1 layer 1 (0,0) (100,0) dash FFFF"}},
      {"printer escapes before the plot, IN beyond 64 KB", nullptr, {"type 1 layer 4 (0,0) (100,0) dash FFFF"}},
      {"last command without a terminator", "IN;PD0,0,7,0", {"type 1 layer 1 (0,0) (700,0) dash FFFF"}},
      {"a zero line alone is a point", "IN;PD1,1,1,1;", {"type 8 layer 1 (100,100) dash FFFF"}},
      {"after IN the pen stands at 0,0", "IN;PU;PD5,0;", {"type 1 layer 1 (0,0) (500,0) dash FFFF"}},
      {"no IN: read from the start", "PD0,0,1,1;", {"type 1 layer 1 (0,0) (100,100) dash FFFF"}},
      {"no IN, pen and moves", "SP2;PU5,0;PD10,0;", {"type 1 layer 2 (500,0) (1000,0) dash FFFF"}},
      {"blanks between commands", "IN;  SP2; PU 5,0; CI1;\n PD 10,0;",
       {"type 2 layer 2 (600,0) (500,0) dash FFFF", "type 1 layer 2 (500,0) (1000,0) dash FFFF"}},
      {"IN inside a comment's word is no command", "SP3;CO linewidths;PU0,0;PD1,0;",
       {"type 1 layer 3 (0,0) (100,0) dash FFFF"}},
      {"a quoted comment is passed over", "CO\"IN;SP3;PD9,9\";PU0,0;PD1,0;",
       {"type 1 layer 1 (0,0) (100,0) dash FFFF"}},
      {"an encoded polyline's characters are no commands", "PU0,0;PE<=PD5,5;PD1,0;",
       {"type 1 layer 1 (0,0) (100,0) dash FFFF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string plot = c.plot ? c.plot : "\x1b.(PJL;PA0,0;" + std::string(70000, 'x') + "IN;SP4;PD0,0,1,0;";
    EXPECT_EQ(Import(plot), c.expected);
  }
}

// The reader holds a window of the file and moves it on as it goes: what
// crosses the window's end at any byte (a command and its numbers in either
// form, a label, a comment, printer language) or is longer than the window
// reads as it does at the start of a file.
TEST_F(HpglImportTest, WhatCrossesTheReadersWindowReadsAsAtTheStart) {
  const size_t window = hpgl_detail::PlotBytes::kWindowBytes;
  std::string longRun = "PU0,0;PD";
  for (int i = 0; longRun.size() < window * 3 / 2; ++i) longRun += std::to_string(i % 977) + "," + std::to_string(i % 13) + ",";
  longRun += "0,0;PU;";
  const std::string pieces[] = {
      "SP2;PU10,10;PD20,10,20,20;PD10,20;PU;CI5;",
      "PA10 20 30 40;PD;PR10-20+30-40;PU;",
      "\x1b.(;\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\nPU5,5;LBa label PD9,9\x03PD;PU;",
      "CO\"IN;SP3;PD9,9\";DT*;LBPD9,9*PU0,0;PE<=PD5,5;PD1,0;PU;",
  };
  for (const std::string& piece : pieces) {
    const Lines expected = Import(piece);
    ASSERT_FALSE(expected.empty()) << piece;
    for (size_t offset = window - 64; offset <= window + 4; ++offset)
      ASSERT_EQ(Import(std::string(offset, ';') + piece), expected) << piece << " after " << offset << " bytes";
  }
  const Lines expected = Import(longRun);
  EXPECT_GT(expected.size(), 1000u);
  EXPECT_EQ(Import(std::string(window - 5, ';') + longRun), expected);
}

// A plot larger than the reader's window is cut into commands on a second
// thread: the elements, the commands left alone, a damaged plot, the store's
// refusal and every progress step come out as with the cursor and the pen
// taking turns on one thread.
TEST_F(HpglImportTest, TheSecondThreadMakesWhatOneThreadMakes) {
  std::string plot = "IN;SP1;";
  for (int i = 0; plot.size() < hpgl_detail::PlotBytes::kWindowBytes * 5 / 2; ++i) {
    const std::string x = std::to_string(i % 3000), y = std::to_string(i / 3000);
    switch (i % 6) {
      case 0: plot += "SP" + std::to_string(i % 9) + ";PU" + x + "," + y + ";PD" + y + "," + x + "," + x + "," + x + ";"; break;
      case 1: plot += "PA" + x + " " + y + ";PR-5+5;PU;"; break;
      case 2: plot += "LBrow " + y + "\x03PD;PA" + x + ",0,"; break;
      case 3: plot += "CI" + std::to_string(i % 50) + ";AA" + x + "," + y + ",45;PW1;"; break;
      case 4: plot += "pd1,1,2,2;DT*;LB*SC0,10,0,10;PA1,1;SC;"; break;
      default: plot += "PU" + x + ".5," + y + ",;CO\"x\";PD;PU;"; break;
    }
  }
  const struct {
    const char* name;
    std::string plot;
    int growths;  // the store may grow this often, -1 always
  } cases[] = {
      {"a mixed plot", plot, -1},
      {"damaged near its end", plot + "PA0,0;PR2000000000,0;PR2000000000,0;PD5,5;", -1},
      {"the store stops growing", plot, 3},
  };
  using Outcome = std::tuple<Lines, std::vector<int16_t>, std::vector<std::string>, bool, std::map<std::string, int32_t>>;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folders.WriteFile("two.plt", c.plot);
    const auto run = [&](bool twoThreads) {
      FreshDrawing();
      CloseElementStore();
      gElementStore.blockLength = 512;
      OpenElementStore();
      int growths = 0;
      if (c.growths >= 0)
        CurrentSystemFigures().diskAllocation = [&growths, &c](const std::string&, DiskAllocation& a) {
          a.bytesPerCluster = 4096;
          a.freeClusters = growths++ < c.growths ? 1 << 20 : 0;
          return true;
        };
      ui.boxes.clear();
      ui.progressSteps.clear();
      hpgl_detail::HpglPlotter plotter(1, gElementCount);
      hpgl_detail::PlotBytes bytes;
      EXPECT_TRUE(bytes.Open(path));
      EXPECT_FALSE(bytes.AtEnd());
      plotter.Run('I', 'N', {});
      if (twoThreads) EXPECT_TRUE(hpgl_detail::RunPlotOnTwoThreads(bytes, plotter, true));
      else hpgl_detail::RunPlotOnOneThread(bytes, plotter, true);
      plotter.Finish();
      ResetSystemFigures();
      return Outcome{Dump(true), ui.progressSteps, Prompts(), plotter.damaged(), plotter.ignored()};
    };
    const Outcome one = run(false);
    EXPECT_GT(std::get<0>(one).size(), c.growths < 0 ? 10000u : 1000u);
    EXPECT_EQ(std::get<1>(one).size(), 100u);
    EXPECT_EQ(run(true), one);
  }
}

TEST_F(HpglImportTest, PlotterUnitsNumberingUndoAndIgnoredCommands) {
  gHpglImportInch = -1;
  EXPECT_EQ(Import("IN;PU10,10;PD20,10;"), Lines{"type 1 layer 1 (25,25) (50,25) dash FFFF"});
  EXPECT_EQ(Element(1).groupSeq, 1);
  gHpglImportInch = 0;

  // Into a drawing that holds an element: the undo drops only the import.
  FreshDrawing();
  ElementRecord kept;
  kept.type = kElPoint;
  kept.layer = 1;
  AppendElement(kept);
  ImportHpglFile(folders.WriteFile("q.plt", "IN;IP0,0,10,10;RO90;IP;PW1;PD0,0,1,0,2,0;"), 2);
  ASSERT_EQ(gElementCount, 4);
  EXPECT_EQ(Element(2).groupSeq, 2);
  EXPECT_EQ(Element(3).groupSeq, 4);
  EXPECT_EQ(ui.panels[kPanelPrompt], FormatResText1(texts::kHpglIgnoredCommands, "PW (1), RO (1)"));
  RestoreUndoPoint();
  EXPECT_EQ(Dump(), Lines{"type 8 layer 1 (0,0) dash 0000"});
}

// The import writes its records over what an undone import left beyond the
// drawing's end as over the blank slots of a new block: whole, with nothing
// of the old records in them.
TEST_F(HpglImportTest, RecordsOverUndoneOnesAreWhole) {
  const auto bytes = [this] {
    std::vector<std::string> out;
    for (const ElementRecord& r : Elements()) {
      uint8_t b[ElementRecord::kSize];
      EncodeRecord(r, b);
      out.emplace_back(reinterpret_cast<const char*>(b), sizeof b);
    }
    return out;
  };
  const std::string before = "IN;SP3;PU0,0;PD5,5,9,9,12,3;AA0,0,90;CI7;PU1,1;PD1,1;PU;SP2;PR4,4,5,5;";
  const std::string after = "IN;PU1,2;PD3,4;PU;PD;PU;CI2;PA5,5;PD6,6;";
  FreshDrawing();
  ImportHpglFile(folders.WriteFile("fresh.plt", after), 1);
  const std::vector<std::string> fresh = bytes();
  ASSERT_GT(fresh.size(), 3u);
  for (const int16_t blockLength : {int16_t{4}, int16_t{256}}) {
    SCOPED_TRACE(blockLength);
    FreshDrawing();
    CloseElementStore();
    gElementStore.blockLength = blockLength;
    OpenElementStore();
    ImportHpglFile(folders.WriteFile("before.plt", before), 1);
    RestoreUndoPoint();
    ASSERT_EQ(gElementCount, 1);
    ImportHpglFile(folders.WriteFile("after.plt", after), 1);
    EXPECT_EQ(bytes(), fresh);
  }
}

// The elements go into the store block by block: a run joins across a
// block's end (its first record in the block before), a lone zero line in a
// block's last slot still becomes a point, and a store that cannot grow keeps
// what it holds, with the run ended where the store ended, and says so once.
TEST_F(HpglImportTest, RunsAcrossBlocksAndAStoreThatStopsGrowing) {
  const char* const plot =
      "IN;SP1;PU0,0;PD1,0,2,0,3,0,4,0,5,0,6,0;"  // 1..6, one run
      "PU9,9;PD9,9;CI1;"                         // 7: a zero line, the last slot of block 0
      "CI1;CI2;CI3;CI4;CI5;CI6;"                 // 9..14
      "PU20,20;PD21,20;PD22,20,23,20;PU;";       // 15: the run's first, the last slot of block 1
  Lines run;
  for (int i = 0; i < 6; ++i)
    run.push_back("type 4 layer 1 (" + std::to_string(i * 100) + ",0) (" + std::to_string(i * 100 + 100) +
                  ",0) dash FFFF run " + std::to_string(i + 1));
  Lines middle = {"type 8 layer 1 (900,900) dash FFFF", "type 2 layer 1 (1000,900) (900,900) dash FFFF"};
  for (int r = 1; r <= 6; ++r)
    middle.push_back("type 2 layer 1 (" + std::to_string(900 + r * 100) + ",900) (900,900) dash FFFF");
  struct Case {
    const char* name;
    int growths;  // the store may grow this often, -1 always
    Lines tail;
  };
  const Case cases[] = {
      {"the store grows", -1,
       {"type 4 layer 1 (2000,2000) (2100,2000) dash FFFF run 1", "type 4 layer 1 (2100,2000) (2200,2000) dash FFFF run 2",
        "type 4 layer 1 (2200,2000) (2300,2000) dash FFFF run 3"}},
      {"the store stops after two blocks", 1, {"type 1 layer 1 (2000,2000) (2100,2000) dash FFFF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDrawing();
    CloseElementStore();
    gElementStore.blockLength = 8;
    OpenElementStore();
    int growths = 0;
    CurrentSystemFigures().diskAllocation = [&growths, &c](const std::string&, DiskAllocation& a) {
      a.bytesPerCluster = 4096;
      a.freeClusters = c.growths < 0 || growths++ < c.growths ? 1 << 20 : 0;
      return true;
    };
    ui.boxes.clear();
    ImportHpglFile(folders.WriteFile("b.plt", plot), 1);
    ResetSystemFigures();
    Lines expected = run;
    expected.insert(expected.end(), middle.begin(), middle.end());
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(Dump(), expected);
    if (c.growths < 0) {
      EXPECT_TRUE(ui.boxes.empty());
    } else {
      EXPECT_EQ(Prompts(), std::vector<std::string>{"Zeichnungsteilspeicher voll !!"});
    }
  }
}

// The progress window follows the reader through the file: every percentage
// once while it reads command by command, a jump where a label's text is
// passed over, nothing while the main window is minimized. The first 0 is the
// window's own, as it opens.
TEST_F(HpglImportTest, ProgressFollowsTheReader) {
  std::string commands = "IN;SP1;";
  while (commands.size() < 1000) commands += "PA1,1;";
  commands.resize(1000);
  std::vector<int16_t> every = {0};
  for (int16_t p = 0; p < 100; ++p) every.push_back(p);
  const struct {
    const char* name;
    std::string plot;
    bool minimized;
    std::vector<int16_t> steps;
  } cases[] = {
      {"commands", commands, false, every},
      {"a label to the end", "IN;LB" + std::string(995, 'x'), false, {0, 0, 100}},
      {"minimized", commands, true, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hooks.minimized = c.minimized;
    ui.progressSteps.clear();
    Import(c.plot);
    EXPECT_EQ(ui.progressSteps, c.steps);
  }
  hooks.minimized = false;
}

// User units mapped onto the scaling points as HPGL defines it; in plotter
// units of 0.025 mm, so 1000 units are 2500 hundredths.
TEST_F(HpglImportTest, UserUnitsMapOntoTheScalingPoints) {
  struct Case {
    const char* name;
    const char* plot;
    Lines expected;
  };
  const Case cases[] = {
      {"window on P1 and P2", "IN;IP0,0,4000,4000;SC0,10,0,10;PU1,6;PD9,6;",
       {"type 1 layer 1 (1000,6000) (9000,6000) dash FFFF"}},
      {"isotropic, centred", "IN;IP0,0,7000,5000;SC0,100,0,100,1;PU0,0;PD100,100;",
       {"type 1 layer 1 (2500,0) (15000,12500) dash FFFF"}},
      {"isotropic, left and top", "IN;IP0,0,7000,5000;SC0,100,0,100,1,0,100;PU0,0;PD100,100;",
       {"type 1 layer 1 (0,0) (12500,12500) dash FFFF"}},
      {"isotropic, turned window", "IN;IP0,0,7000,5000;SC100,0,0,100,1;PU100,0;PD0,100;",
       {"type 1 layer 1 (2500,0) (15000,12500) dash FFFF"}},
      {"point factors", "IN;IP0,0,1000,2000;SC0,2,0,3,2;PU0,0;PD100,100;",
       {"type 1 layer 1 (0,0) (500,750) dash FFFF"}},
      {"two numbers move P2 along", "IN;IP0,0,1000,1000;IP500,500;SC0,10,0,10;PU0,0;PD10,10;",
       {"type 1 layer 1 (1250,1250) (3750,3750) dash FFFF"}},
      {"IP after SC scales anew", "IN;SC0,10,0,10;IP0,0,1000,1000;PU0,0;PD10,10;",
       {"type 1 layer 1 (0,0) (2500,2500) dash FFFF"}},
      {"SC without numbers ends the scaling", "IN;IP0,0,1000,1000;SC0,10,0,10;SC;PU0,0;PD10,10;",
       {"type 1 layer 1 (0,0) (25,25) dash FFFF"}},
      {"relative moves by the factor only", "IN;IP1000,1000,2000,2000;SC0,10,0,10;PU0,0;PR1,1;PD;PR1,0;",
       {"type 1 layer 1 (2750,2750) (3000,2750) dash FFFF"}},
      {"radius in user units", "IN;IP0,0,1000,1000;SC0,10,0,10;PU5,5;CI1;",
       {"type 2 layer 1 (1500,1250) (1250,1250) dash FFFF"}},
      // 840 x 1188 mm: 33600 x 47520 plotter units.
      {"without IP the window fills the largest sheet", "IN;SC-50,100,10,100;PU-50,10;PD100,100;",
       {"type 1 layer 1 (0,0) (84000,118800) dash FFFF"}},
      {"an instrument's screen plot", "IN;SC0,639,0,479;PU0,0;PD639,0;",
       {"type 1 layer 1 (0,0) (84000,0) dash FFFF"}},
      {"so also isotropic, centred on it", "IN;SC0,100,0,50,1;PU0,0;PD100,50;",
       {"type 1 layer 1 (0,38400) (84000,80400) dash FFFF"}},
      {"after PS on that sheet", "IN;PS4000,2000;SC0,10,0,10;PU0,0;PD10,10;",
       {"type 1 layer 1 (0,0) (10000,5000) dash FFFF"}},
      {"IP with two numbers on the largest sheet", "IN;IP100,100;SC0,10,0,10;PU0,0;PD10,10;",
       {"type 1 layer 1 (250,250) (84250,119050) dash FFFF"}},
      {"PS sets the sheet", "IN;PS7000,5000;SC0,100,0,100,1;PU0,0;PD100,100;",
       {"type 1 layer 1 (2500,0) (15000,12500) dash FFFF"}},
      {"IN ends the scaling", "IN;IP0,0,1000,1000;SC0,10,0,10;IN;PU0,0;PD10,10;",
       {"type 1 layer 1 (0,0) (25,25) dash FFFF"}},
      {"a window of no width is refused", "IN;SC0,0,0,10;PU0,0;PD10,10;", {"type 1 layer 1 (0,0) (25,25) dash FFFF"}},
      {"a type beyond any integer is refused", "IN;IP0,0,4000,4000;SC0,10,0,10,12000051615;PU0,0;PD10,10;",
       {"type 1 layer 1 (0,0) (25,25) dash FFFF"}},
      {"so is a type of 3, -1 or 1.5",
       "IN;IP0,0,4000,4000;SC0,10,0,10,3;SC0,10,0,10,-1;SC0,10,0,10,1.5;PU0,0;PD10,10;",
       {"type 1 layer 1 (0,0) (25,25) dash FFFF"}},
      {"a refused SC keeps the scaling before it", "IN;IP0,0,4000,4000;SC0,10,0,10;SC0,1,0,1,7;PU0,0;PD1,1;",
       {"type 1 layer 1 (0,0) (1000,1000) dash FFFF"}},
      {"type 1 written with a point", "IN;IP0,0,7000,5000;SC0,100,0,100,1.0;PU0,0;PD100,100;",
       {"type 1 layer 1 (2500,0) (15000,12500) dash FFFF"}},
  };
  gHpglImportInch = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Import(c.plot), c.expected);
  }
}

// An arc turns as its angle says in user units, whichever axes IP and SC
// mirror: the imported arc's two ends are the plot's start and end, and its
// middle (counter-clockwise from its second angle) is the plot's middle, so
// a half circle that bulges the wrong way fails too. The expected points come
// from the definition: user units to plotter units by the window's ends.
TEST_F(HpglImportTest, ArcsTurnAsInUserUnitsUnderEveryMirror) {
  struct Window {
    double p1x, p1y, p2x, p2y;  // IP
    double x0, x1, y0, y1;      // SC
  };
  const double kIp[][4] = {{0, 0, 4000, 4000}, {4000, 0, 0, 4000}, {0, 4000, 4000, 0}, {4000, 4000, 0, 0}};
  const double kSc[][4] = {{0, 10, 0, 10}, {10, 0, 0, 10}, {0, 10, 10, 0}, {10, 0, 10, 0}};
  constexpr double kPi = 3.14159265358979323846;
  gHpglImportInch = -1;  // 0.025 mm per plotter unit
  for (const auto& ip : kIp) {
    for (const auto& sc : kSc) {
      const Window w{ip[0], ip[1], ip[2], ip[3], sc[0], sc[1], sc[2], sc[3]};
      // User units to hundredths of a millimetre.
      const auto map = [&](double ux, double uy) {
        return std::pair{(w.p1x + (ux - w.x0) * (w.p2x - w.p1x) / (w.x1 - w.x0)) * 2.5,
                         (w.p1y + (uy - w.y0) * (w.p2y - w.p1y) / (w.y1 - w.y0)) * 2.5};
      };
      for (const bool relative : {false, true}) {
        for (const int sweep : {90, -90, 180, -180, 270, -45}) {
          char plot[200];
          std::snprintf(plot, sizeof plot, "IN;IP%g,%g,%g,%g;SC%g,%g,%g,%g;PA6,2;PD;%s,%d;PU;", w.p1x, w.p1y,
                        w.p2x, w.p2y, w.x0, w.x1, w.y0, w.y1, relative ? "AR-1,3" : "AA5,5", sweep);
          SCOPED_TRACE(plot);
          FreshDrawing();
          ImportHpglFile(folders.WriteFile("arc.plt", plot), 1);
          const std::vector<ElementRecord> made = Elements();
          ASSERT_EQ(made.size(), 1u);
          const ElementRecord& a = made[0];
          ASSERT_EQ(a.type, kElArc);
          // The plot's arc around (5,5) from (6,2), in user units.
          const double r = std::hypot(1.0, 3.0), a0 = std::atan2(-3.0, 1.0);
          const auto at = [&](double t) {
            const double phi = a0 + t * sweep * kPi / 180;
            return map(5 + r * std::cos(phi), 5 + r * std::sin(phi));
          };
          const auto [sx, sy] = at(0);
          const auto [ex, ey] = at(1);
          const auto [mx, my] = at(0.5);
          // The element's arc, counter-clockwise from its second angle.
          const double rr = std::hypot(static_cast<double>(a.x1) - a.x2, static_cast<double>(a.y1) - a.y2);
          double span = double{a.angle1} - a.angle2;
          if (span <= 0) span += 2 * kPi;
          const auto on = [&](double phi) { return std::pair{a.x2 + rr * std::cos(phi), a.y2 + rr * std::sin(phi)}; };
          const auto [bx, by] = on(a.angle2);
          const auto [fx, fy] = on(a.angle2 + span);
          const auto [cx, cy] = on(a.angle2 + span / 2);
          const bool forward = std::hypot(bx - sx, by - sy) < std::hypot(bx - ex, by - ey);
          EXPECT_NEAR(forward ? bx : fx, sx, 2) << "start";
          EXPECT_NEAR(forward ? by : fy, sy, 2) << "start";
          EXPECT_NEAR(forward ? fx : bx, ex, 2) << "end";
          EXPECT_NEAR(forward ? fy : by, ey, 2) << "end";
          EXPECT_NEAR(cx, mx, 2) << "middle";
          EXPECT_NEAR(cy, my, 2) << "middle";
        }
      }
    }
  }
  // y mirrored by IP: from (50,90) to (90,50) mm around (50,50), clockwise
  // on the sheet through the upper right.
  EXPECT_EQ(Import("IN;IP0,4000,4000,0;SC0,10,0,10;PA5,1;PD;AA5,5,90;PU;"),
            Lines{"type 7 layer 1 (5000,9000) (5000,5000) a 1.570796 6.283185 dash FFFF"});
}

// Where the scaling stretches one axis more than the other, a circle in user
// units is an ellipse on the sheet: AA, AR and CI become their chords within
// the chord tolerance, joined into one run. IP0,0,8000,4000 with SC0,10,0,10
// makes a user unit 20 mm across and 10 mm up.
TEST_F(HpglImportTest, ArcsUnderUnequalScalesAreElliptic) {
  gHpglImportInch = -1;
  const struct {
    const char* plot;
    double cx, cy, a, b;  // the ellipse, hundredths
    int32_t x0, y0, x1, y1;
  } cases[] = {
      // A half ellipse 200 x 50 mm from (10,5) counter-clockwise over the top.
      {"IN;IP0,0,8000,4000;SC0,10,0,10;PU10,5;PD;AA5,5,180;PU;", 10000, 5000, 10000, 5000, 0, 5000, 20000, 10000},
      // Relative centre, clockwise: under it.
      {"IN;IP0,0,8000,4000;SC0,10,0,10;PU10,5;PD;AR-5,0,-180;PU;", 10000, 5000, 10000, 5000, 0, 0, 20000, 5000},
      // The y axis mirrored: counter-clockwise in user units is clockwise on
      // the sheet, still over the user's top, now the sheet's bottom.
      {"IN;IP0,4000,8000,0;SC0,10,0,10;PU10,5;PD;AA5,5,180;PU;", 10000, 5000, 10000, 5000, 0, 0, 20000, 5000},
      {"IN;IP0,0,8000,4000;SC0,10,0,10;PU5,5;CI2;", 10000, 5000, 4000, 2000, 6000, 3000, 14000, 7000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plot);
    FreshDrawing();
    ImportHpglFile(folders.WriteFile("e.plt", c.plot), 1);
    const std::vector<ElementRecord> made = Elements();
    ASSERT_GT(made.size(), 16u);
    int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    double worst = 0;
    for (const ElementRecord& r : made) {
      EXPECT_EQ(r.type, kElPolygon);
      for (const auto& [x, y] : {std::pair{r.x1, r.y1}, std::pair{r.x2, r.y2}}) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        worst = std::max(worst, std::fabs(std::hypot((x - c.cx) / c.a, (y - c.cy) / c.b) - 1));
      }
      // A chord's middle is inside the curve by no more than the tolerance.
      const double mx = (r.x1 + r.x2) / 2.0, my = (r.y1 + r.y2) / 2.0;
      EXPECT_LE((1 - std::hypot((mx - c.cx) / c.a, (my - c.cy) / c.b)) * c.b, 2.0);
    }
    EXPECT_LT(worst, 0.001);
    EXPECT_NEAR(x0, c.x0, 1);
    EXPECT_NEAR(y0, c.y0, 1);
    EXPECT_NEAR(x1, c.x1, 1);
    EXPECT_NEAR(y1, c.y1, 1);
  }
  // Equal factors keep the arc.
  EXPECT_EQ(Import("IN;IP0,0,4000,4000;SC0,10,0,10;PU10,5;PD;AA5,5,180;PU;").size(), 1u);
}

// Factors that differ in their last digits, as fig2dev writes SC with four
// decimals, make ellipses no drawing can tell from circles: where the axes
// of the ellipse differ by no more than the chord tolerance (0.01 mm), the
// arc or circle stays one, ending where the plot's arc ends; past it the
// ellipse's chords come in. The expected points come from the HPGL
// definition: user units to plotter units by the window's ends.
TEST_F(HpglImportTest, FactorsThatDifferByRoundingKeepArcsAndCircles) {
  gHpglImportInch = -1;  // 0.025 mm per plotter unit
  constexpr double kPi = 3.14159265358979323846;
  const char* const kFig2dev = "IP0,8396,11881,0;SC-4.6597,7.0347,-2.8803,5.3836;";
  const struct {
    const char* name;
    const char* window;  // IP and SC
    double p1x, p1y, p2x, p2y, x0, x1, y0, y1;
    double cx, cy, sx, sy;  // centre and start, user units
    int sweep;              // degrees; 360: CI of the start's distance
    bool chords;
  } cases[] = {
      // 1015.96 and 1015.98 plotter units per inch: 0.05 hundredths apart on
      // an arc of an inch, y turned over by IP.
      {"fig2dev's SC, an arc", kFig2dev, 0, 8396, 11881, 0, -4.6597, 7.0347, -2.8803, 5.3836, 0, 1, 1, 1, 90, false},
      {"fig2dev's SC, clockwise", kFig2dev, 0, 8396, 11881, 0, -4.6597, 7.0347, -2.8803, 5.3836, 2, 2, 2, 0.5, -135,
       false},
      {"fig2dev's SC, a circle", kFig2dev, 0, 8396, 11881, 0, -4.6597, 7.0347, -2.8803, 5.3836, 1, 1, 3, 1, 360, false},
      // The same factors on an arc of 30 inches: 1.5 hundredths apart.
      {"fig2dev's SC, an arc of 30 inches", kFig2dev, 0, 8396, 11881, 0, -4.6597, 7.0347, -2.8803, 5.3836, 0, 0, 30, 0,
       90, true},
      {"the last digit of SC", "IP0,0,4000,4000;SC0,10,0,10.0002;", 0, 0, 4000, 4000, 0, 10, 0, 10.0002, 5, 5, 5, 1,
       90, false},
      {"0.8 hundredths apart", "IP0,0,4000,4000;SC0,10,0,10.002;", 0, 0, 4000, 4000, 0, 10, 0, 10.002, 5, 5, 5, 1, 90,
       false},
      {"1.2 hundredths apart", "IP0,0,4000,4000;SC0,10,0,10.003;", 0, 0, 4000, 4000, 0, 10, 0, 10.003, 5, 5, 5, 1, 90,
       true},
      {"a circle 1.2 hundredths apart", "IP0,0,4000,4000;SC0,10,0,10.003;", 0, 0, 4000, 4000, 0, 10, 0, 10.003, 5, 5,
       9, 5, 360, true},
      {"clearly unequal", "IP0,0,4000,4000;SC0,10,0,10.5;", 0, 0, 4000, 4000, 0, 10, 0, 10.5, 5, 5, 5, 1, 90, true},
      {"equal", "IP0,0,4000,4000;SC0,10,0,10;", 0, 0, 4000, 4000, 0, 10, 0, 10, 5, 5, 5, 1, 90, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double fx = (c.p2x - c.p1x) / (c.x1 - c.x0) * 2.5, fy = (c.p2y - c.p1y) / (c.y1 - c.y0) * 2.5;
    const auto map = [&](double ux, double uy) {
      return std::pair{(c.p1x + (ux - c.x0) * (c.p2x - c.p1x) / (c.x1 - c.x0)) * 2.5,
                       (c.p1y + (uy - c.y0) * (c.p2y - c.p1y) / (c.y1 - c.y0)) * 2.5};
    };
    const double r = std::hypot(c.sx - c.cx, c.sy - c.cy), a0 = std::atan2(c.sy - c.cy, c.sx - c.cx);
    const auto at = [&](double t) {
      const double phi = a0 + t * c.sweep * kPi / 180;
      return map(c.cx + r * std::cos(phi), c.cy + r * std::sin(phi));
    };
    char plot[200];
    if (c.sweep == 360)
      std::snprintf(plot, sizeof plot, "IN;%sPA%g,%g;CI%g;", c.window, c.cx, c.cy, r);
    else
      std::snprintf(plot, sizeof plot, "IN;%sPA%g,%g;PD;AA%g,%g,%d;PU;", c.window, c.sx, c.sy, c.cx, c.cy, c.sweep);
    SCOPED_TRACE(plot);
    FreshDrawing();
    ImportHpglFile(folders.WriteFile("round.plt", plot), 1);
    const std::vector<ElementRecord> made = Elements();
    const auto [mx, my] = map(c.cx, c.cy);
    if (c.chords) {
      // The ellipse's chords, every corner on it.
      ASSERT_GT(made.size(), 4u);
      const double a = r * std::fabs(fx), b = r * std::fabs(fy);
      for (const ElementRecord& e : made) {
        EXPECT_EQ(e.type, kElPolygon);
        EXPECT_LE(std::fabs(std::hypot((e.x1 - mx) / a, (e.y1 - my) / b) - 1) * std::min(a, b), 1.0);
      }
      const auto [ex, ey] = at(1);
      EXPECT_NEAR(made.back().x2, ex, 1);
      EXPECT_NEAR(made.back().y2, ey, 1);
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    const ElementRecord& e = made[0];
    EXPECT_NEAR(e.x2, mx, 1) << "centre";
    EXPECT_NEAR(e.y2, my, 1) << "centre";
    const double rr = std::hypot(static_cast<double>(e.x1) - e.x2, static_cast<double>(e.y1) - e.y2);
    if (c.sweep == 360) {
      ASSERT_EQ(e.type, kElCircle);
      // Within the tolerance (and a rounding) of the ellipse on both axes.
      EXPECT_NEAR(rr, r * std::fabs(fx), 1.5);
      EXPECT_NEAR(rr, r * std::fabs(fy), 1.5);
      continue;
    }
    ASSERT_EQ(e.type, kElArc);
    double span = double{e.angle1} - e.angle2;
    if (span <= 0) span += 2 * kPi;
    const auto on = [&](double phi) { return std::pair{e.x2 + rr * std::cos(phi), e.y2 + rr * std::sin(phi)}; };
    const auto [sx, sy] = at(0);
    const auto [ex, ey] = at(1);
    const auto [hx, hy] = at(0.5);
    const auto [bx, by] = on(e.angle2);
    const auto [fx2, fy2] = on(e.angle2 + span);
    const auto [kx, ky] = on(e.angle2 + span / 2);
    const bool forward = std::hypot(bx - sx, by - sy) < std::hypot(bx - ex, by - ey);
    EXPECT_NEAR(forward ? bx : fx2, sx, 2) << "start";
    EXPECT_NEAR(forward ? by : fy2, sy, 2) << "start";
    EXPECT_NEAR(forward ? fx2 : bx, ex, 2) << "end";
    EXPECT_NEAR(forward ? fy2 : by, ey, 2) << "end";
    EXPECT_NEAR(kx, hx, 2) << "middle";
    EXPECT_NEAR(ky, hy, 2) << "middle";
  }
}

// An arc of many turns is at most one turn, as the exact arc is at most one
// circle: its end angle is brought into one turn. Under unequal factors its
// chords cover the ellipse once at most and end where that angle puts the
// pen. IP0,0,100,100 with SC0,10,0,20 in millimetres makes a user unit 10 mm
// across and 5 mm up: the circle of radius 5 about (5,10) from (10,10) is
// the ellipse of half axes 50 and 25 mm about (50,50) mm, which needs 158
// chords a turn at 0.01 mm (a chord of it spans 2 acos(1 - 1/5000) radians
// at most).
TEST_F(HpglImportTest, ArcsOfManyTurnsAreAtMostOneTurn) {
  const std::string window = "IN;IP0,0,100,100;SC0,10,0,20;PU10,10;PD;";
  const struct {
    const char* name;
    const char* arc;
    const char* sameAs;  // the arc within one turn
    int32_t ex, ey;      // where the pen ends, hundredths
    bool quarter;        // counter-clockwise to the top: (50 + 50 cos 45, 50 + 25 sin 45) mm is a corner
  } cases[] = {
      {"a quarter after 25,000 turns", "AA5,10,9000090;", "AA5,10,90;", 5000, 7500, true},
      {"clockwise", "AA5,10,-9000090;", "AA5,10,-90;", 5000, 2500, false},
      {"25,000 turns: the whole ellipse once", "AA5,10,9000000;", "AA5,10,360;", 10000, 5000, false},
      {"relative centre, one and a half turns", "AR-5,0,540;", "AR-5,0,180;", 0, 5000, false},
      {"two turns back", "AR-5,0,-720;", "AR-5,0,-360;", 10000, 5000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines made = Import(window + c.arc + "PU;");
    EXPECT_EQ(made, Import(window + c.sameAs + "PU;"));
    const std::vector<ElementRecord> chords = Elements();
    ASSERT_GE(chords.size(), 2u);
    EXPECT_LE(chords.size(), 158u);
    bool corner45 = false;
    for (const ElementRecord& e : chords) {
      EXPECT_NEAR(std::hypot((e.x1 - 5000) / 5000.0, (e.y1 - 5000) / 2500.0), 1, 1.0 / 2500);
      corner45 = corner45 || (e.x1 == 8536 && e.y1 == 6768);
    }
    EXPECT_EQ(corner45, c.quarter);
    EXPECT_EQ(chords.front().x1, 10000);
    EXPECT_EQ(chords.front().y1, 5000);
    EXPECT_EQ(chords.back().x2, c.ex);
    EXPECT_EQ(chords.back().y2, c.ey);
  }
  // The pen goes on from the arc's end.
  const Lines after = Import(window + "AA5,10,9000090;PD0,0;PU;");
  EXPECT_EQ(after.back(), "type 4 layer 1 (5000,7500) (0,0) dash FFFF run " + std::to_string(after.size()));
  // Equal factors keep one arc, as before.
  EXPECT_EQ(Import("IN;IP0,0,100,100;SC0,10,0,10;PU10,10;PD;AA5,10,9000000;PU;").size(), 1u);
  // The plot the reader once drew 8,388,608 lines for: from the unknown
  // position far off, one turn of at most 4096 chords.
  EXPECT_LE(Import("SC0,1,0,2;AA1,1,9000000;").size(), 4096u);
}

// An elliptic arc whose chords the store could not take is not begun: the
// store counts as full, nothing after it is made, and the import's box says
// so (the store itself has said nothing, as it did not grow).
TEST_F(HpglImportTest, ArcChordsBeyondTheStoresRoomAreToldInTheImportsBox) {
  FreshDrawing();
  CloseElementStore();
  gElementStore.blockLength = 8;
  OpenElementStore();
  CurrentSystemFigures().diskAllocation = [](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = 0;
    return true;
  };
  ui.boxes.clear();
  ImportHpglFile(folders.WriteFile("full.plt", "IN;IP0,0,100,100;SC0,10,0,20;PU0,0;PD10,10;AA5,10,90;PD0,0;PU;"), 1);
  ResetSystemFigures();
  EXPECT_EQ(Dump(), Lines{"type 1 layer 1 (0,0) (10000,5000) dash FFFF"});
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zeichnungsteilspeicher voll !!");
  EXPECT_EQ(ui.boxes[0].title, LoadResText(texts::kHpglImportTitle));
  EXPECT_NE(gElementStoreHasRoom, 0);
  // The store's last block number is as far as it goes.
  gElementCount = (INT16_MAX + 1) * 8 - 4;
  EXPECT_TRUE(ElementStoreCanTake(4));
  EXPECT_FALSE(ElementStoreCanTake(5));
}

// A byte-order mark before the plot is passed over.
TEST_F(HpglImportTest, AByteOrderMarkBeforeThePlotIsPassedOver) {
  EXPECT_EQ(Import("\xEF\xBB\xBFIN;PU0,0;PD1,0;"), Lines{"type 1 layer 1 (0,0) (100,0) dash FFFF"});
}

// A plot that yields nothing says so; drawing commands the import leaves
// out are named with their counts, so are a turn and a clipping window that
// a stroke leaves, line types that strokes are drawn in and symbol mode at
// points plotted, which it does not follow; settings it ignores are not.
TEST_F(HpglImportTest, WhatIsLeftOutIsNamed) {
  const std::string nothing = FormatResText1(texts::kNothingRead, "p.plt");
  const struct {
    const char* name;
    const char* plot;
    std::string box;  // empty: no box
  } cases[] = {
      {"only labels", "IN;SP1;PU0,0;LBHELLO\x03;LBWORLD\x03;",
       nothing + "\n\n" + FormatResText1(texts::kNotTaken, "2 LB")},
      {"only wedges", "IN;PU0,0;EW10,0,90;WG10,90,90;EW5,0,45;",
       nothing + "\n\n" + FormatResText1(texts::kNotTaken, "2 EW, 1 WG")},
      {"settings only", "IN;SP1;PW0.3;LT2;", nothing},
      {"too short to hold a plot", "IN;", nothing},
      {"lines beside a label", "IN;PU0,0;PD1,0;LBA\x03;PW1;", FormatResText1(texts::kNotTaken, "1 LB")},
      {"lines only", "IN;PU0,0;PD1,0;PW1;", ""},
      {"a turn and the windows strokes leave",
       "IN;RO90;IW0,0,10,10;PU0,0;PD20,0,25,0;IW0,0,50,50;PD30,0;IW5,5,8,8;RO270;RO-90;IW0,0,9,9;CI10;",
       FormatResText1(texts::kNotTaken, "3 RO, 2 IW")},
      {"no turn and the window back to the sheet", "IN;RO0;RO;RO360;IW0,0,1,1;IW;PU0,0;PD1,0;", ""},
      {"a window round everything drawn", "IN;IW0,0,100,100;PU0,0;PD10,10;CI5;AA10,0,90;IN;PD200,0;", ""},
      {"an arc that bulges out of the window", "IN;IW0,0,100,80;PU10,50;PD;AA50,50,-180;",
       FormatResText1(texts::kNotTaken, "1 IW")},
      {"the same arc turning the other way stays inside", "IN;IW0,0,100,80;PU10,50;PD;AA50,50,180;", ""},
      // Line types and symbols change what is drawn: each LT that dashes a
      // stroke, each UL a dashed stroke may use, each SM that marks a point.
      {"dashed lines", "IN;LT2,4;PU0,0;PD10,0;LT;PD20,0;LT3;PD30,0;PD40,0;LT4;",
       FormatResText1(texts::kNotTaken, "2 LT")},
      {"a dashed arc and circle", "IN;PU10,0;LT1;AA0,0,90;LT2;CI5;", FormatResText1(texts::kNotTaken, "2 LT")},
      {"a user line type in use", "IN;UL5,20,10;LT5;PU0,0;PD10,0;UL6,5,5;PD20,0;",
       FormatResText1(texts::kNotTaken, "2 UL, 1 LT")},
      {"a user line type no stroke uses", "IN;UL5,20,10;PU0,0;PD10,0;LT5;", ""},
      {"symbols at the points", "IN;SM*;PU0,0;PD10,0,10,10;SM;PU20,20;PD30,30;SMx;PA1,1;",
       FormatResText1(texts::kNotTaken, "2 SM")},
      {"symbol mode set after the last point", "IN;PU0,0;PD1,0;SM*;", ""},
      {"DF and IN end line types and symbols", "IN;LT2;SM*;DF;PU0,0;PD10,0;LT2;SM*;IN;PU0,0;PD1,0;", ""},
      {"solid lines", "IN;LT;PU0,0;PD10,0;", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.boxes.clear();
    Import(c.plot);
    if (c.box.empty()) {
      EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.back().prompt;
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].prompt, c.box);
      EXPECT_EQ(ui.boxes[0].title, LoadResText(texts::kHpglImportTitle));
    }
  }
  ui.boxes.clear();
  FreshDrawing();
  ImportHpglFile(folders.root() + "/missing.plt", 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, FormatResText1(texts::kCannotLoadNamedFile, folders.root() + "/missing.plt"));
}

}  // namespace
