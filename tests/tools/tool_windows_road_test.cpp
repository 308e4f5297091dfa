// The tool windows as a user reaches them: "Parameter > CAM > Werkzeug-…"
// clicked through the main window's dispatcher, the window opened by the
// program's own table of tool windows; what it shows first, one field group
// changed, its button pressed, and the effect where the user meets it (the
// tool table and the settings, the tool file, the magazine).
#include <gtest/gtest.h>

#include <QImage>
#include <QTreeWidget>
#include <functional>

#include "core/state.h"
#include "files/legacy/state.h"
#include "machine/settings_names.h"
#include "platform/codepage.h"
#include "startup/state.h"
#include "support/menu_road.h"
#include "tools/ui/frm_tool_change.h"
#include "tools/ui/frm_tool_desc.h"
#include "tools/ui/frm_tool_magazine.h"
#include "tools/ui/tool_sketch.h"
#include "tools/ui/tool_windows.h"
#include "tools_fixture.h"

namespace {

class ToolWindowsRoadTest : public ToolsTest {
 public:
  ToolWindowsRoadTest() {
    road.services.open = [](const std::string& name) { ShowToolWindow(name, nullptr); };
  }
  MenuRoad road;
  std::string toolKeyBefore;  // "Tool 1" of the settings before the opening
};

struct ToolRoadRow {
  const char* caption;  // under "Parameter > CAM"
  const char* opens;
  // Reads what the window shows first into preset, changes one group and
  // presses the button.
  std::function<void(QWidget*, ToolWindowsRoadTest&, RecordingUi&, std::vector<std::string>& preset)> drive;
  std::vector<std::string> preset;
  std::function<void(ToolWindowsRoadTest&)> check;
};

std::string Text(const QString& s) { return s.toStdString(); }

// The milling frame's sketch as the user sees it: its size, whether it stands
// whole inside its frame and clear of the frame's fields and labels, and
// whether lines are drawn on it.
std::vector<std::string> MillingSketchSeen(const frmToolDesc& d) {
  ToolSketch* sketch = d.imgToolDesc[0];
  const QWidget* frame = d.Frame1[0];
  const QRect area(sketch->mapTo(frame, QPoint(0, 0)), sketch->size());
  bool clear = sketch->isVisible() && !area.isEmpty() && frame->rect().contains(area);
  for (const QObject* child : frame->children()) {
    const auto* w = qobject_cast<const QWidget*>(child);
    if (w != nullptr && w != sketch && w->isVisible() && w->geometry().intersects(area)) clear = false;
  }
  int dark = 0;
  const QImage image = sketch->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  return {std::to_string(sketch->width()) + "x" + std::to_string(sketch->height()),
          clear ? "beside the fields" : "covered or cut off", dark > 100 ? "lines drawn" : "blank"};
}

TEST_F(ToolWindowsRoadTest, EachToolWindowShowsItsValuesAndKeepsWhatItsButtonSays) {
  const std::string millFolder = MillingFolder();
  const std::string f6 =
      folders.WriteFile("Tools/Milling/F6.tol", Utf8ToAnsi("[Tool]\r\nName=Fräser 6\r\nDiameter=6\r\nLength=50\r\n"));
  const ToolRoadRow rows[] = {
      {"Werkzeug-Speicher", "frmToolChange",
       [](QWidget* w, ToolWindowsRoadTest&, RecordingUi&, std::vector<std::string>& preset) {
         auto* d = dynamic_cast<frmToolChange*>(w);
         ASSERT_NE(d, nullptr);
         preset = {Text(d->sidbEdit1[0]->text()), Text(d->sidbEdit2[0]->text()), Text(d->sidbEdit1[19]->text())};
         d->sidbEdit1[0]->setText("6.00");
         d->sidbEdit2[0]->setText("41.5");
         d->Command1[0]->click();  // Speichern
       },
       {"5.00", "40.00", "0.00"},
       [](ToolWindowsRoadTest&) {
         // The diameter is kept as the radius in hundredths.
         EXPECT_EQ(gToolTable[1].radius, 300);
         EXPECT_EQ(gToolTable[1].length, 4150);
         EXPECT_EQ(ToolsTest::SettingsKey("ToolChanger", "Tool 1"), "300");
         EXPECT_EQ(ToolsTest::SettingsKey("ToolChanger", "ToolLength 1"), "4150");
       }},
      {"Werkzeug-Speicher", "frmToolChange",
       [](QWidget* w, ToolWindowsRoadTest&, RecordingUi&, std::vector<std::string>& preset) {
         auto* d = dynamic_cast<frmToolChange*>(w);
         ASSERT_NE(d, nullptr);
         preset = {Text(d->sidbEdit1[0]->text())};
         d->sidbEdit1[0]->setText("9");
         d->Command1[1]->click();  // Abbrechen
       },
       {"5.00"},
       [](ToolWindowsRoadTest& t) {
         EXPECT_EQ(gToolTable[1].radius, 250);
         EXPECT_EQ(ToolsTest::SettingsKey("ToolChanger", "Tool 1"), t.toolKeyBefore);
       }},
      {"Werkzeug-Beschreibung", "frmToolDesc",
       [millFolder](QWidget* w, ToolWindowsRoadTest&, RecordingUi& ui, std::vector<std::string>& preset) {
         auto* d = dynamic_cast<frmToolDesc*>(w);
         ASSERT_NE(d, nullptr);
         preset = {Text(d->windowTitle()), Text(d->sidbDiameter->text()), Text(d->sidbLength->text())};
         for (const std::string& seen : MillingSketchSeen(*d)) preset.push_back(seen);
         d->txtMillToolName->setText("Fräser 3");
         d->sidbDiameter->setText("3");
         d->sidbLength->setText("38");
         ui.ScriptFiles({millFolder + "/F3.tol"});
         d->Command1[1]->click();  // Speichern, into the file chosen
         d->Command1[2]->click();
       },
       // The sketch picture is 160 by 296 pixels.
       {"Werkzeug-Geometrie", "0.80", "40.00", "160x296", "beside the fields", "lines drawn"},
       [millFolder](ToolWindowsRoadTest&) {
         const std::string text = ToolsTest::FileText(millFolder + "/F3.tol");
         EXPECT_NE(text.find("Name=Fräser 3\r\n"), std::string::npos) << text;
         EXPECT_NE(text.find("Diameter=3\r\n"), std::string::npos) << text;
         EXPECT_NE(text.find("Length=38\r\n"), std::string::npos) << text;
       }},
      {"Werkzeug-Magazine", "frmToolMagazine",
       [f6](QWidget* w, ToolWindowsRoadTest&, RecordingUi& ui, std::vector<std::string>& preset) {
         auto* d = dynamic_cast<frmToolMagazine*>(w);
         ASSERT_NE(d, nullptr);
         preset = {Text(d->windowTitle()), Text(d->ListView1[0]->topLevelItem(2)->text(1)),
                   d->cmdLoadTool[0]->isEnabled() ? "load on" : "load off"};
         d->ListView1_ItemClick(0, 3);
         ui.ScriptFiles({f6});
         d->cmdLoadTool[0]->click();
         d->Command1[1]->click();  // OK
       },
       {"Werkzeug-Magazine", "unbenutzt", "load off"},
       [](ToolWindowsRoadTest&) {
         EXPECT_EQ(gMillingTools[3].name, "Fräser 6");
         EXPECT_TRUE(gMillingTools[1].name.empty());
       }},
  };
  for (const ToolRoadRow& row : rows) {
    SCOPED_TRACE(row.caption);
    gToolTable = {};
    gToolTable[1].radius = 250;
    gToolTable[1].length = 4000;
    gMillingTools = {};
    road.services.opened.clear();
    toolKeyBefore = SettingsKey("ToolChanger", "Tool 1");
    std::vector<std::string> preset;
    bool reached = false;
    WhenModal answer([&](QWidget* w) {
      reached = w != nullptr;
      row.drive(w, *this, ui, preset);
    });
    road.Click({"Parameter", "CAM", row.caption});
    ASSERT_TRUE(reached);
    EXPECT_EQ(road.services.opened, std::vector<std::string>{row.opens});
    EXPECT_EQ(preset, row.preset);
    row.check(*this);
  }
}

}  // namespace
