// The tool-path parameter dialogs as a user reaches them: the command's tool
// of the default icon bars clicked through the main window's dispatcher, the
// drawing command started as the program starts it, its dialog opened by the
// command's set-up as the main window's host opens it; what the dialog shows
// first, a field changed, OK, and what the command then works with: the value
// it hands on and, for the contour tracing, the elements it draws.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cam/toolpaths/state.h"
#include "cam/ui/frm_bahn_korr.h"
#include "cam/ui/frm_ncs_flaeche.h"
#include "cam/ui/frm_ncs_kontur.h"
#include "cam/ui/frm_ncs_verduennen.h"
#include "cam/ui/frm_runden_fasen.h"
#include "command_script.h"
#include "core/services/ui_services.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/state.h"
#include "drawing_fixture.h"
#include "platform_qt/controls/numeric_edit.h"
#include "support/menu_road.h"

namespace {

// The dialogs as the main window's command host opens them: made once,
// modeless, each hiding itself on its buttons.
class PathDialogHost final : public CommandHost {
 public:
  void ShowFormBahnKorr() override { Show(bahnKorr)->ShowFormBahnKorr(); }
  void ShowFormNcsFlaeche() override { Show(flaeche)->ShowFormNcsFlaeche(); }
  void ShowFormNcsKontur() override { Show(kontur)->ShowFormNcsKontur(); }
  void ShowFormNcsVerduennen() override { Show(verduennen)->ShowFormNcsVerduennen(); }
  void ShowFormRundenFasen() override { Show(runden)->ShowFormRundenFasen(gCadFunction); }

  std::unique_ptr<frmBahnKorr> bahnKorr;
  std::unique_ptr<frmNcsFlaeche> flaeche;
  std::unique_ptr<frmNcsKontur> kontur;
  std::unique_ptr<frmNcsVerduennen> verduennen;
  std::unique_ptr<frmRundenFasen> runden;
  std::vector<std::string> shown;

 private:
  template <class T>
  T* Show(std::unique_ptr<T>& dialog) {
    if (!dialog) dialog = std::make_unique<T>(nullptr, ParameterDialogHooks{[] { ReturnToPreviousCommand(); }, [] {}});
    shown.push_back(dialog->objectName().toStdString());
    return dialog.get();
  }
};

class PathDialogsRoadTest : public DrawingTest {
 public:
  static void TypeInto(NumericEdit* field, const QString& text) {
    field->setFocus();
    field->setText(text);
    field->TakeText();
  }
  // The number the field shows, as the user must see it.
  static std::string Shown(NumericEdit* field) { return QString::number(field->Value()).toStdString(); }

  std::unique_ptr<CommandScript> script;
  std::unique_ptr<PathDialogHost> host;
  std::unique_ptr<ScopedPort<CommandHost>> hostScope;
  std::unique_ptr<MenuRoad> road;
};

struct PathDialogRow {
  int32_t tool;
  const char* opens;
  std::vector<std::string> drawing;  // script lines before the tool
  // Reads what the dialog shows first, changes a field and presses OK.
  std::function<void(PathDialogHost&, std::vector<std::string>& shown)> answer;
  std::vector<std::string> shown;
  std::vector<std::string> after;  // script lines after OK
  std::function<void()> check;
};

TEST_F(PathDialogsRoadTest, EachDialogShowsItsValuesAndTheCommandWorksWithWhatOkTook) {
  folders.CopyProgramDataFile("talvo75.err");
  const PathDialogRow rows[] = {
      // Two loose lines whose ends lie 0.3 mm apart: the tracing joins them
      // only with a capture radius that reaches across the gap.
      {1078, "frmNcsKontur",
       {"append 1 100 100 500 100", "append 1 530 100 530 500"},
       [](PathDialogHost& h, std::vector<std::string>& shown) {
         shown = {h.kontur->windowTitle().toStdString(), Shown(h.kontur->sidbEdit1)};
         TypeInto(h.kontur->sidbEdit1, "0,5");
         h.kontur->Command1[0]->click();
       },
       {"Autom. Trimmen-Verlängern (Kontur-Verfolgen)", "0.02"},
       {"click 50 50", "click 1000 1000"},
       [] {
         EXPECT_FLOAT_EQ(gTraceCaptureRadius, 0.5f);
         // The two new lines meet at the corner.
         const ElementRecord a = CommandScript::Record(3), b = CommandScript::Record(4);
         EXPECT_EQ(a.deleted, 0);
         EXPECT_EQ(b.deleted, 0);
         EXPECT_EQ(CommandScript::Record(1).deleted, 1);
         EXPECT_EQ(CommandScript::Record(2).deleted, 1);
         // The first line is drawn on to the corner of the second.
         EXPECT_EQ((std::array<int32_t, 4>{a.x1, a.y1, a.x2, a.y2}), (std::array<int32_t, 4>{100, 100, 530, 100}));
         EXPECT_EQ((std::array<int32_t, 4>{b.x1, b.y1, b.x2, b.y2}), (std::array<int32_t, 4>{530, 100, 530, 500}));
       }},
      {1052, "frmBahnKorr", {},
       [](PathDialogHost& h, std::vector<std::string>& shown) {
         shown = {h.bahnKorr->Combo1->currentText().toStdString(), Shown(h.bahnKorr->sidbEdit1)};
         h.bahnKorr->Combo1->setCurrentIndex(1);
         TypeInto(h.bahnKorr->sidbEdit1, "6");
         h.bahnKorr->Command1[0]->click();
       },
       {"Innen/Links", "0"}, {},
       [] {
         EXPECT_EQ(gBahnKorrSide, 0);  // "Außen/Rechts"
         EXPECT_EQ(gBahnKorrToolRadius, 300);
       }},
      {1077, "frmNcsFlaeche", {},
       [](PathDialogHost& h, std::vector<std::string>& shown) {
         shown = {h.flaeche->Combo1->currentText().toStdString(), Shown(h.flaeche->sidbEdit1[0]),
                  Shown(h.flaeche->sidbEdit1[1]), h.flaeche->sidbEdit1[2]->isVisible() ? "angle" : "no angle"};
         TypeInto(h.flaeche->sidbEdit1[0], "4");
         TypeInto(h.flaeche->sidbEdit1[1], "30");
         h.flaeche->Command1[0]->click();
       },
       {"Konturparallel", "1", "50", "no angle"}, {},
       [] {
         EXPECT_EQ(gBahnKorrToolRadius, 200);
         EXPECT_FLOAT_EQ(gPocketOverlapPercent, 30);
         EXPECT_EQ(gPocketKind, -1);
       }},
      {1079, "frmNcsVerduennen", {},
       [](PathDialogHost& h, std::vector<std::string>& shown) {
         shown = {h.verduennen->Combo1->currentText().toStdString(), Shown(h.verduennen->sidbEdit1[0]),
                  h.verduennen->Check1->isChecked() ? "arcs resolved" : "arcs kept"};
         TypeInto(h.verduennen->sidbEdit1[0], "0,1");
         h.verduennen->Check1->setChecked(true);
         h.verduennen->Command1[0]->click();
       },
       {"Linienfolge", "0.02", "arcs kept"}, {},
       [] {
         EXPECT_FLOAT_EQ(gThinningParams.Tolerance, 0.1f);
         EXPECT_EQ(gThinningParams.ResolveArcs, 1);
       }},
      {1080, "frmRundenFasen", {},
       [](PathDialogHost& h, std::vector<std::string>& shown) {
         shown = {h.runden->windowTitle().toStdString(), Shown(h.runden->sidbEdit1)};
         TypeInto(h.runden->sidbEdit1, "1,5");
         h.runden->Command1[0]->click();
       },
       {"Abrunden", "3"}, {},
       [] { EXPECT_EQ(gFilletRadius, 150); }},
      // Abbrechen takes nothing and leaves the command.
      {1080, "frmRundenFasen", {},
       [](PathDialogHost& h, std::vector<std::string>& shown) {
         shown = {Shown(h.runden->sidbEdit1)};
         TypeInto(h.runden->sidbEdit1, "7");
         h.runden->Command1[1]->click();
       },
       {"3"}, {},
       [] {
         EXPECT_EQ(gFilletRadius, 300);
         EXPECT_EQ(gCadFunction, 0);
       }},
  };
  for (const PathDialogRow& row : rows) {
    SCOPED_TRACE(row.opens);
    // Fresh bars, script and dialogs for every row; the rows' drawings add up.
    ResetToolpathState();
    script = std::make_unique<CommandScript>(ui);
    host = std::make_unique<PathDialogHost>();
    hostScope = std::make_unique<ScopedPort<CommandHost>>(CommandHostPort(), host.get());
    road = std::make_unique<MenuRoad>();
    ASSERT_EQ(script->Run(row.drawing).find("??"), std::string::npos);

    // The tool's group of the icon bar opened by its header first.
    const int32_t header = row.tool == 1052 || row.tool == 1077 ? 900 : 912;
    CommandTool* headerTool = road->bar.FindTool(header);
    ASSERT_NE(headerTool, nullptr) << header;
    abMain_ToolClick(road->ctx, *headerTool);
    CommandTool* tool = road->bar.FindTool(row.tool);
    ASSERT_NE(tool, nullptr) << row.tool << " is not in the bars";
    ASSERT_TRUE(tool->visible && tool->enabled) << row.tool << " is hidden or greyed";
    abMain_ToolClick(road->ctx, *tool);
    ASSERT_EQ(road->log.calls, std::vector<std::string>{"DispatchDrawingTool(" + std::to_string(row.tool) + ")"});
    ASSERT_EQ(script->Run({"tool " + std::to_string(row.tool)}).find("??"), std::string::npos);
    ASSERT_EQ(host->shown, std::vector<std::string>{row.opens});

    std::vector<std::string> shown;
    row.answer(*host, shown);
    EXPECT_EQ(shown, row.shown);
    ASSERT_EQ(script->Run(row.after).find("??"), std::string::npos);
    row.check();
    hostScope.reset();
    host.reset();
    road.reset();
    script.reset();
  }
}

}  // namespace
