// Pictures of the tool windows for looking at: the editor with the milling,
// turning and drill previews, the magazine with a tool selected, and the
// correction memory. Written only when ZARN_TOOL_SCREENSHOTS names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "files/legacy/state.h"
#include "tools/ui/frm_tool_change.h"
#include "tools/ui/frm_tool_desc.h"
#include "tools/ui/frm_tool_magazine.h"
#include "tools_fixture.h"

namespace {

// One test fills the tool windows with sample values and stores a PNG of each state in the folder
// that the environment variable names; without it the test is skipped. It judges no picture, only
// whether saving worked. The steps build on each other, as the editor keeps its fields from one
// picture to the next.
class ToolScreenshotTest : public ToolsTest {};

TEST_F(ToolScreenshotTest, WritesTheWindowsWhenAskedTo) {
  const char* dir = std::getenv("ZARN_TOOL_SCREENSHOTS");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_TOOL_SCREENSHOTS names no folder";
  const QString folder = QString::fromUtf8(dir) + "/";
  // Pending events run first so that layout and repainting are done before the grab. A failed
  // save, such as into a folder that does not exist, is reported and the next window still
  // follows.
  auto save = [&](QWidget& w, const char* name) {
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + name + ".png")) << name;
  };
  frmToolDesc desc(nullptr);
  desc.show();
  desc.txtMillToolName->setText("VHM Schaftfräser");
  desc.sidbDiameter->setText("6");
  desc.sidbTipDiameter->setText("6");
  desc.sidbShankDiameter->setText("6");
  desc.sidbLength->setText("50");
  desc.sidbGripLength->setText("30");
  desc.sidbFreeLength->setText("20");
  desc.sidbCuttingLength->setText("12");
  desc.cmdRedraw->click();
  save(desc, "tool_desc_milling");
  // The tip of 0.2 against the diameter of 6 makes the pointed cutter; the other sizes stay from
  // above.
  desc.sidbAngle->setText("90");
  desc.sidbTipDiameter->setText("0.2");
  desc.cmdRedraw->click();
  save(desc, "tool_desc_v_cutter");
  desc.TabStrip1->setCurrentIndex(1);
  save(desc, "tool_desc_turning");
  desc.chkDrillTool->click();
  save(desc, "tool_desc_drill");

  gMillingTools[1].name = "Fräser 6";
  gMillingTools[1].diameter = gMillingTools[1].tipDiameter = gMillingTools[1].shankDiameter = 6;
  gMillingTools[1].length = 50;
  gMillingTools[1].clampLength = 30;
  gMillingTools[1].freeLength = 20;
  gMillingTools[1].cuttingLength = 12;
  frmToolMagazine magazine(nullptr);
  magazine.show();
  magazine.ListView1_ItemClick(0, 1);
  save(magazine, "tool_magazine");

  frmToolChange table(nullptr);
  table.show();
  save(table, "tool_change");
}

}  // namespace
