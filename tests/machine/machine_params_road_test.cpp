// The machine parameter windows as a user reaches them: "Parameter >
// Maschine > …" and "Ansicht > Koordinaten-Anzeige" clicked through the main
// window's dispatcher, the window opened as the program opens that name;
// what it shows first, one field group changed, its button pressed, and the
// effect where the user meets it next: the working values, the settings
// files read again at the next start, the coordinate boxes of the status line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "core/drawing_state.h"
#include "machine/params/coordinate_boxes.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "machine/params/params_state.h"
#include "machine/settings_names.h"
#include "machine/ui/frm_param_window.h"
#include "machine/ui/frm_zarn_para.h"
#include "machine/ui/frm_zarn_para_notices.h"
#include "params_fixture.h"
#include "startup/state.h"
#include "support/menu_road.h"

namespace {

class MachineParamsRoadTest : public ZarnParaTest {
 protected:
  MachineParamsRoadTest() {
    // The program's table of windows by name, for these names.
    road.services.open = [this](const std::string& name) {
      if (name == "frmWarningEdit") {
        zarnPara.InitFormZarnPara();
        frmWarningEdit notice(zarnPara, nullptr);
        notice.exec();
      } else if (name == "frmZarnPara") {
        zarnPara.InitFormZarnPara();
        zarnPara.DisableEditZarnPara();
        zarnPara.exec();
      } else if (name == "frmHinweisLoadParams") {
        frmHinweisLoadParams notice(zarnPara, nullptr);
        notice.exec();
      } else {
        ShowParamWindow(name, false, nullptr);
      }
    };
    road.services.fileDialog = [](int16_t kind, int16_t save) {
      std::string path;
      int16_t result = 0;
      ShowFileDialogAndDispatch(kind, save, path, result);
    };
  }
  ~MachineParamsRoadTest() override { ResetFilesState(); }

  template <class T>
  static T* Child(QWidget* w, const char* name) {
    T* found = w == nullptr ? nullptr : w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static std::string Text(QWidget* w, const char* name) {
    if (auto* e = Child<QLineEdit>(w, name)) return e->text().toStdString();
    return "?";
  }
  static std::string Checked(QWidget* w, const char* name) {
    auto* b = w == nullptr ? nullptr : w->findChild<QAbstractButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b != nullptr && b->isChecked() ? "on" : "off";
  }
  static void Type(QWidget* w, const char* name, const QString& text) {
    auto* e = Child<QLineEdit>(w, name);
    if (e == nullptr) return;
    e->setFocus();
    e->setText(text);
    emit e->textEdited(text);
    emit e->editingFinished();
  }
  static void Click(QWidget* w, const char* name) {
    auto* b = w == nullptr ? nullptr : w->findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }
  static void Choose(QWidget* w, const char* name, int row) {
    auto* c = Child<QComboBox>(w, name);
    if (c == nullptr) return;
    c->setCurrentIndex(row);
    emit c->activated(row);
  }


 public:
  using ZarnParaTest::host;
  using ZarnParaTest::ui;
  MenuRoad road;
  frmZarnPara zarnPara;  // loaded once and kept, as the program keeps it
};

struct MachineRoadRow {
  std::vector<std::string> captions;
  std::vector<std::string> opens;  // the names the command asks for, in order
  std::function<void(MachineParamsRoadTest&)> before;
  // The steps on each modal window in turn; a step reads what the window shows
  // first into shown.
  std::vector<std::pair<const char*, std::function<void(QWidget*, std::vector<std::string>& shown)>>> windows;
  std::vector<std::string> shown;
  std::function<void(MachineParamsRoadTest&)> check;
};

TEST_F(MachineParamsRoadTest, EachWindowShowsTheWorkingValuesAndKeepsWhatItsButtonSays) {
  const std::string param = folders.WriteFile("program/param.ini", "[Coordinates]\r\nTablePara= 3 70 40 20\r\n");
  const MachineRoadRow rows[] = {
      // Edit: the safety notice first, its OK leads into the dialog; the
      // standard format chosen and saved.
      {{"Parameter", "Maschine", "Parameter editieren"},
       {"frmWarningEdit"},
       [](MachineParamsRoadTest&) {
         gSpecialTableFormat = -1;
         gTableTravel[0] = 30000;
         gTableTravel[1] = 40000;
         gTableTravel[2] = 8000;
       },
       {{"frmWarningEdit",
         [](QWidget* w, std::vector<std::string>& shown) {
           shown.push_back(w->windowTitle().toStdString());
           Click(w, "cmdOK");
         }},
        {"frmZarnPara",
         [](QWidget* w, std::vector<std::string>& shown) {
           shown.push_back(Checked(w, "Option1(1)"));
           shown.push_back(Text(w, "sidbEdit1(0)"));
           shown.push_back(Text(w, "sidbEdit1(1)"));
           shown.push_back(Text(w, "sidbEdit1(2)"));
           Click(w, "Option1(0)");  // "Standardformate"
           Choose(w, "Combo1", 5);
           Choose(w, "Combo2", 3);
           Click(w, "Command2(1)");  // Speichern
         }}},
       {"WARNUNG!", "on", "300.00", "400.00", "80.00"},
       [](MachineParamsRoadTest& t) {
         EXPECT_FALSE(t.zarnPara.isVisible());
         EXPECT_EQ(gTableTravel[0], 92000);
         EXPECT_EQ(gTableTravel[1], 128000);
         EXPECT_EQ(gTableTravel[2], 10800);
         MachineParamsRoadTest::Restart();  // the next start reads the files
         EXPECT_EQ(gSpecialTableFormat, 0);
         EXPECT_EQ(gTableTravel[0], 92000);
         EXPECT_EQ(gTableTravel[1], 128000);
         EXPECT_EQ(gTableTravel[2], 10800);
       }},
      // Check: the same dialog, every page shown but nothing to change, OK only.
      {{"Parameter", "Maschine", "Parameter prüfen"},
       {"frmZarnPara"},
       [](MachineParamsRoadTest&) {
         gSpecialTableFormat = -1;
         gTableTravel[0] = 12345;
       },
       {{"frmZarnPara",
         [](QWidget* w, std::vector<std::string>& shown) {
           auto* d = static_cast<frmZarnPara*>(w);
           shown.push_back(d->windowTitle().toStdString());
           shown.push_back(Text(w, "sidbEdit1(0)"));
           shown.push_back(d->Command2[1]->isVisible() || d->Command2[2]->isVisible() ? "can save" : "OK only");
           shown.push_back(d->fraTabStrip1[0]->isEnabled() ? "editable" : "read-only");
           d->Command2[0]->click();
         }}},
       {"ZARN - NUR PRÜFEN! KEIN EDITIEREN!", "123.45", "OK only", "read-only"},
       [](MachineParamsRoadTest& t) {
         EXPECT_FALSE(t.zarnPara.isVisible());
         EXPECT_EQ(gTableTravel[0], 12345);
         MachineParamsRoadTest::Restart();
         EXPECT_NE(gTableTravel[0], 12345);
       }},
      // Special: the copies of a workpiece, saved.
      {{"Parameter", "Maschine", "Besonderes"},
       {"frmMachinePara"},
       [](MachineParamsRoadTest&) {
         gWorkpieceCopies = {2, 4};
         gWorkpieceCopyOffset = {1050, 0};
       },
       {{"frmMachinePara",
         [](QWidget* w, std::vector<std::string>& shown) {
           shown.push_back(w->windowTitle().toStdString());
           shown.push_back(Text(w, "silgEdit1(0)"));
           shown.push_back(Text(w, "sidbEdit1(0)"));
           shown.push_back(Text(w, "silgEdit1(1)"));
           Type(w, "silgEdit1(0)", "3");
           Type(w, "sidbEdit1(0)", "20,5");
           Click(w, "Command1(1)");  // Speichern
         }}},
       {"Besonderes", "2", "10.50", "4"},
       [](MachineParamsRoadTest&) {
         EXPECT_EQ(gWorkpieceCopies[0], 3);
         EXPECT_EQ(gWorkpieceCopyOffset[0], 2050);
         MachineParamsRoadTest::Restart();
         EXPECT_EQ(gWorkpieceCopies[0], 3);
         EXPECT_EQ(gWorkpieceCopyOffset[0], 2050);
         EXPECT_EQ(gWorkpieceCopies[1], 4);
       }},
      // Load: the file chosen is taken over and saved, then the notice names
      // the settings file.
      {{"Parameter", "Maschine", "Parameter laden"},
       {"frmHinweisLoadParams"},
       [param](MachineParamsRoadTest& t) { t.ui.ScriptFiles({param}); },
       {{"frmHinweisLoadParams",
         [](QWidget* w, std::vector<std::string>& shown) {
           const std::string notice = Child<QLabel>(w, "lblHinweisLoadParams")->text().toStdString();
           shown.push_back(notice.find("\r\n" + gCommonIniPath + "\r\n") != std::string::npos ? "names the file"
                                                                                                 : notice);
           Click(w, "cmdOK");
         }}},
       {"names the file"},
       [](MachineParamsRoadTest&) {
         EXPECT_EQ(gSerialPort, 3);
         EXPECT_EQ(gParamsLoadedNotice, 0);
         MachineParamsRoadTest::Restart();
         EXPECT_EQ(gSerialPort, 3);
       }},
      // Load, the file dialog cancelled: nothing loaded, no notice.
      {{"Parameter", "Maschine", "Parameter laden"},
       {},
       [](MachineParamsRoadTest& t) {
         t.ui.ScriptFiles({""});
         gSerialPort = 2;
       },
       {},
       {},
       [](MachineParamsRoadTest&) { EXPECT_EQ(gSerialPort, 2); }},
      // The coordinate display: polar coordinates left out, for this run.
      {{"Ansicht", "Koordinaten-Anzeige"},
       {"frmAnzeigeWahl"},
       [](MachineParamsRoadTest&) { gCoordinateModeMask = 15; },
       {{"frmAnzeigeWahl",
         [](QWidget* w, std::vector<std::string>& shown) {
           shown.push_back(w->windowTitle().toStdString());
           for (const char* box : {"chk3dAnzeige(0)", "chk3dAnzeige(1)", "chk3dAnzeige(2)", "chk3dAnzeige(3)"})
             shown.push_back(Checked(w, box));
           Click(w, "chk3dAnzeige(3)");
           Click(w, "Command3D1(0)");  // OK
         }}},
       {"Koordinaten-Anzeige", "on", "on", "on", "on"},
       [](MachineParamsRoadTest& t) {
         EXPECT_EQ(gCoordinateModeMask, 7);
         EXPECT_EQ(t.host.calls.back(), "InitCoordinateBoxes");
         // The status line shows the cartesian boxes only.
         std::vector<std::string> boxes;
         for (const CoordinateBox& b : InitCoordinateBoxes())
           if (b.visible) boxes.push_back(b.label);
         EXPECT_EQ(boxes, (std::vector<std::string>{"KA :", "KR :"}));
         MachineParamsRoadTest::Restart();  // OK does not save
         EXPECT_EQ(gCoordinateModeMask, 15);
       }},
      // Abbrechen keeps the display as it was.
      {{"Ansicht", "Koordinaten-Anzeige"},
       {"frmAnzeigeWahl"},
       [](MachineParamsRoadTest&) { gCoordinateModeMask = 5; },
       {{"frmAnzeigeWahl",
         [](QWidget* w, std::vector<std::string>& shown) {
           for (const char* box : {"chk3dAnzeige(0)", "chk3dAnzeige(1)", "chk3dAnzeige(2)", "chk3dAnzeige(3)"})
             shown.push_back(Checked(w, box));
           Click(w, "chk3dAnzeige(1)");
           Click(w, "Command3D1(2)");  // Abbrechen
         }}},
       {"on", "off", "on", "off"},
       [](MachineParamsRoadTest& t) {
         EXPECT_EQ(gCoordinateModeMask, 5);
         EXPECT_TRUE(t.host.calls.empty());
       }},
  };
  for (const MachineRoadRow& row : rows) {
    SCOPED_TRACE(MenuRoad::Joined(row.captions));
    Restart();
    road.services.opened.clear();
    host.calls.clear();
    row.before(*this);
    std::vector<std::string> shown;
    std::vector<std::unique_ptr<WhenModal>> answers;
    std::vector<bool> reached(row.windows.size(), false);
    for (size_t i = 0; i < row.windows.size(); ++i)
      answers.push_back(std::make_unique<WhenModal>(
          [&, i](QWidget* w) {
            reached[i] = w != nullptr;
            if (w != nullptr) row.windows[i].second(w, shown);
          },
          row.windows[i].first));
    road.Click(row.captions);
    for (size_t i = 0; i < row.windows.size(); ++i) EXPECT_TRUE(reached[i]) << row.windows[i].first;
    EXPECT_EQ(road.services.opened, row.opens);
    EXPECT_EQ(shown, row.shown);
    row.check(*this);
  }
}

}  // namespace
