// The file windows as a user reaches them from the default menus, clicked
// through the main window's dispatcher: "Parameter > Dateien > Import/Export"
// and "Parameter > CAD > Leiterplatte" opened as the program's entry-point
// table opens them, "Datei > Datei importieren > DXF-Datei" with its file
// dialog and the two layer windows over a small DXF file, and "Datei > Datei
// speichern unter" with the operator window before the file dialog. Each row
// reads what the window shows first, changes one field group, presses its
// button and looks at the effect where the user meets it: the settings file,
// the imported drawing, the drawing file written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTabBar>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/mode_state.h"
#include "core/paths_state.h"
#include "core/state.h"
#include "core/stores/store_state.h"
#include "drawing/mainwindow/entry_points.h"
#include "files/drawing_file.h"
#include "files/dxf/dxf_import.h"
#include "files/dxf/state.h"
#include "files/file_commands.h"
#include "files/ports.h"
#include "files/state.h"
#include "files/ui/frm_bearbeiter.h"
#include "files/ui/frm_dxf_windows.h"
#include "files/ui/frm_import_para.h"
#include "files/ui/frm_pcb_optionen.h"
#include "files_fixture.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/state.h"
#include "support/control_overlaps.h"
#include "support/menu_road.h"

namespace {

// The operator window before a save, shown as the program's file commands
// show it: modal, OK goes on to the file dialog.
class FileRoadCommands final : public FileCommandHooks {
 public:
  bool ShowSaveAsOperatorWindow() override {
    ++operatorWindows;
    frmBearbeiter window(gMainWindowMode);
    return window.exec() == QDialog::Accepted;
  }
  int operatorWindows = 0;
};

std::string FileRoadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

int32_t FileRoadI32(const std::string& bytes, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

std::string FileRoadText(const QString& s) { return s.toStdString(); }
std::string FileRoadChecked(const QAbstractButton* b) { return b->isChecked() ? "on" : "off"; }
std::string FileRoadEnabled(const QWidget* w) { return w->isEnabled() ? "enabled" : "disabled"; }

class FileWindowsRoadTest : public FilesTest {
 public:
  FileWindowsRoadTest() {
    ForeignImportPort().Install(&windows);
    FileCommandPort().Install(&commands);
    ResetDxfImportState();
    gDxfLayerAssignment = 0;
    gDxfLayerOrderFolder = folders.root();
    // The dispatcher's entry points as the program's table opens them.
    road.services.open = [](const std::string& name) {
      if (name == entry_point::kImportPara) ForeignImport().ShowImportPara();
      if (name == entry_point::kPcbOptionen) ForeignImport().ShowPcbOptionen();
    };
    // The one file dialog of the file commands and what runs after it.
    road.services.fileDialog = [](int16_t kind, int16_t save) {
      std::string path;
      int16_t result = 0;
      ::ShowFileDialogAndDispatch(kind, save, path, result);
    };
  }
  ~FileWindowsRoadTest() override {
    FileCommandPort().Install(&DefaultTestPorts().fileCommands);
    ForeignImportPort().Install(&DefaultTestPorts().foreignImport);
    ResetDxfImportState();
    ResetFileCommandsState();
    gMainWindowMode = 0;
  }

  // A DXF file of LINE entities: layer, x1, y1, x2, y2 in drawing units.
  std::string WriteLines(const std::string& name, const std::vector<std::vector<std::string>>& lines) {
    std::string text = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    for (const auto& l : lines)
      text += "0\r\nLINE\r\n8\r\n" + l[0] + "\r\n10\r\n" + l[1] + "\r\n20\r\n" + l[2] + "\r\n11\r\n" + l[3] +
              "\r\n21\r\n" + l[4] + "\r\n";
    text += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    return folders.WriteFile(name, text);
  }
  std::string At(const std::string& name) const { return Path(name); }
  std::vector<ElementRecord> Imported() {
    std::vector<ElementRecord> out;
    for (int32_t i = 1; i < gElementCount; ++i) out.push_back(Element(i));
    return out;
  }

  QtForeignImportHost windows;
  FileRoadCommands commands;
  MenuRoad road;
};

// ---- The option windows of the Parameter menu

struct OptionRoadRow {
  const char* name;
  std::vector<std::string> captions;
  const char* opens;
  // Reads what the window shows first into preset, changes one field group
  // and presses its button.
  std::function<void(QWidget*, std::vector<std::string>& preset)> drive;
  std::vector<std::string> preset;
  std::function<void(FileWindowsRoadTest&, const std::string& iniBefore)> check;
};

TEST_F(FileWindowsRoadTest, OptionWindowsShowTheirValuesAndKeepWhatTheirButtonSays) {
  const OptionRoadRow rows[] = {
      {"helix plunge saved",
       {"Parameter", "Dateien", "Import/Export"},
       "frmImportPara",
       [](QWidget* w, std::vector<std::string>& preset) {
         auto* d = dynamic_cast<frmImportPara*>(w);
         ASSERT_NE(d, nullptr);
         preset = {FileRoadText(d->windowTitle()), FileRoadChecked(d->Option1[0]), FileRoadChecked(d->Option2[1]),
                   FileRoadChecked(d->Check1),     FileRoadChecked(d->Check2),  FileRoadChecked(d->Check3),
                   FileRoadText(d->silgEdit1->text())};
         d->Check3->click();
         d->silgEdit1->setText("40");
         d->Command1[1]->click();  // Speichern
       },
       // The program list kept with drawings (export bit 0), no compression;
       // the overlap shown is 100 minus the helix radius percent of 75.
       {"Datei-Import-Export", "on", "on", "on", "off", "off", "25"},
       [](FileWindowsRoadTest&, const std::string&) {
         EXPECT_EQ(gHelixAutoAdd, -1);
         EXPECT_EQ(gHelixRadiusPercent, 60);
         const std::string ini = FileRoadBytes(gCommonIniPath);
         EXPECT_NE(ini.find("HelixInUse=-1\r\n"), std::string::npos) << ini;
         EXPECT_NE(ini.find("HelixRadius= 60\r\n"), std::string::npos) << ini;
       }},
      {"DXF in inches for this run",
       {"Parameter", "Dateien", "Import/Export"},
       "frmImportPara",
       [](QWidget* w, std::vector<std::string>& preset) {
         auto* d = dynamic_cast<frmImportPara*>(w);
         ASSERT_NE(d, nullptr);
         preset = {FileRoadChecked(d->Option1[0]), FileRoadChecked(d->Option1[1])};
         d->Option1[1]->click();  // Zoll
         d->Command1[0]->click();  // OK
       },
       {"on", "off"},
       [](FileWindowsRoadTest& t, const std::string& iniBefore) {
         // OK is for this run only: the settings file stays as it was.
         EXPECT_EQ(FileRoadBytes(gCommonIniPath), iniBefore);
         // The next DXF import reads inches: 1 by 2 inches are 2540 by 5080
         // hundredths of a millimetre (its type window confirmed unchanged).
         ForeignImportPort().Install(&DefaultTestPorts().foreignImport);
         ImportDxfFile(t.WriteLines("zoll.dxf", {{"0", "0", "0", "1", "2"}}));
         ForeignImportPort().Install(&t.windows);
         const std::vector<ElementRecord> els = t.Imported();
         ASSERT_EQ(els.size(), 1u);
         EXPECT_EQ(els[0].x2 - els[0].x1, 2540);
         EXPECT_EQ(els[0].y2 - els[0].y1, 5080);
       }},
      {"HPGL unit cancelled",
       {"Parameter", "Dateien", "Import/Export"},
       "frmImportPara",
       [](QWidget* w, std::vector<std::string>& preset) {
         auto* d = dynamic_cast<frmImportPara*>(w);
         ASSERT_NE(d, nullptr);
         preset = {FileRoadChecked(d->Option2[0]), FileRoadChecked(d->Option2[1])};
         d->Option2[0]->click();
         d->Command1[2]->click();  // Abbrechen
       },
       {"off", "on"},
       [](FileWindowsRoadTest&, const std::string& iniBefore) {
         EXPECT_EQ(gHpglImportInch, -1);
         EXPECT_EQ(FileRoadBytes(gCommonIniPath), iniBefore);
       }},
      {"board pad of layer 4",
       {"Parameter", "CAD", "Leiterplatte"},
       "frmPcbOptionen",
       [](QWidget* w, std::vector<std::string>& preset) {
         auto* d = dynamic_cast<frmPcbOptionen*>(w);
         ASSERT_NE(d, nullptr);
         preset = {FileRoadText(d->windowTitle()), FileRoadText(d->sidbEdit1[0]->text()),
                   FileRoadText(d->sidbEdit1[1]->text()), FileRoadText(d->sidbEdit1[4]->text()),
                   FileRoadText(d->sidbEdit1[13]->text())};
         d->sidbEdit1[4]->setText("4");
         emit d->sidbEdit1[4]->editingFinished();  // leaving the pad field sets its track
         preset.push_back(FileRoadText(d->sidbEdit1[5]->text()));
         d->Command2->click();  // OK
       },
       // Layer 2 {300, 124}, layer 4 {500, 207}, layer 8 {199, 82}; after the
       // pad of 4 mm the track is 400 / 2.414214 = 165.69 -> 1.66.
       {"Leiterplatte - Optionen", "3.000", "1.240", "5.000", "0.820", "1.660"},
       [](FileWindowsRoadTest& t, const std::string&) {
         EXPECT_EQ(gPcbLayerOptions[4].value1, 400);
         EXPECT_EQ(gPcbLayerOptions[4].value2, 166);
         EXPECT_EQ(gPcbLayerOptions[2].value1, 300);
         // A drawing saved now carries them: the last block holds the pad
         // and track of layers 2..8 in turn, layer 4 at bytes 16 and 20.
         const std::string path = t.At("platine.cad");
         SaveCadDrawingFile(path, 0);
         const std::string file = FileRoadBytes(path);
         ASSERT_GE(file.size(), 128u);
         const size_t block = file.size() - 128;
         EXPECT_EQ(FileRoadI32(file, block + 0), 300);
         EXPECT_EQ(FileRoadI32(file, block + 16), 400);
         EXPECT_EQ(FileRoadI32(file, block + 20), 166);
         EXPECT_EQ(FileRoadI32(file, block + 52), 82);
       }},
      {"board sizes back to the factory's",
       {"Parameter", "CAD", "Leiterplatte"},
       "frmPcbOptionen",
       [](QWidget* w, std::vector<std::string>& preset) {
         auto* d = dynamic_cast<frmPcbOptionen*>(w);
         ASSERT_NE(d, nullptr);
         preset = {FileRoadText(d->sidbEdit1[0]->text()), FileRoadText(d->sidbEdit1[4]->text())};
         d->Command1->click();  // Standard: the fields only
         preset.insert(preset.end(), {FileRoadText(d->sidbEdit1[0]->text()), FileRoadText(d->sidbEdit1[4]->text()),
                                      std::to_string(gPcbLayerOptions[2].value1)});
         d->Command2->click();
       },
       {"3.000", "5.000", "2.520", "5.020", "300"},
       [](FileWindowsRoadTest&, const std::string&) {
         const std::pair<int32_t, int32_t> factory[9] = {{252, 104}, {252, 104}, {252, 104}, {376, 156}, {502, 208},
                                                         {178, 74},  {252, 104}, {252, 104}, {252, 104}};
         for (size_t layer = 2; layer <= 8; ++layer) {
           EXPECT_EQ(gPcbLayerOptions[layer].value1, factory[layer].first) << layer;
           EXPECT_EQ(gPcbLayerOptions[layer].value2, factory[layer].second) << layer;
         }
       }},
      // Abbrechen closes the window and keeps nothing of what was typed:
      // not the pad, not the track its leaving set, not on the next opening.
      {"board sizes typed and cancelled",
       {"Parameter", "CAD", "Leiterplatte"},
       "frmPcbOptionen",
       [](QWidget* w, std::vector<std::string>& preset) {
         auto* d = dynamic_cast<frmPcbOptionen*>(w);
         ASSERT_NE(d, nullptr);
         preset = {FileRoadText(d->sidbEdit1[4]->text()), FileRoadText(d->sidbEdit1[5]->text()),
                   FileRoadText(d->sidbEdit1[12]->text())};
         d->sidbEdit1[4]->setText("4");
         emit d->sidbEdit1[4]->editingFinished();
         d->sidbEdit1[12]->setText("1.5");
         d->Command3->click();  // Abbrechen
       },
       {"5.000", "2.070", "1.990"},
       [](FileWindowsRoadTest& t, const std::string& iniBefore) {
         EXPECT_EQ(gPcbLayerOptions[4].value1, 500);
         EXPECT_EQ(gPcbLayerOptions[4].value2, 207);
         EXPECT_EQ(gPcbLayerOptions[8].value1, 199);
         EXPECT_EQ(FileRoadBytes(gCommonIniPath), iniBefore);
         std::vector<std::string> again;
         WhenModal reopened([&](QWidget* w) {
           auto* d = dynamic_cast<frmPcbOptionen*>(w);
           ASSERT_NE(d, nullptr);
           again = {FileRoadText(d->sidbEdit1[4]->text()), FileRoadText(d->sidbEdit1[5]->text()),
                    FileRoadText(d->sidbEdit1[12]->text())};
           d->Command3->click();
         });
         t.road.Click({"Parameter", "CAD", "Leiterplatte"});
         ASSERT_TRUE(reopened.Ran());
         EXPECT_EQ(again, (std::vector<std::string>{"5.000", "2.070", "1.990"}));
       }},
  };
  for (const OptionRoadRow& row : rows) {
    SCOPED_TRACE(row.name);
    gDxfImportInch = 0;
    gHpglImportInch = -1;
    gExportFlags = 1;
    gExportCompressed = 2;  // only bit 0 is the flag
    gHelixAutoAdd = 0;
    gHelixRadiusPercent = 75;
    for (size_t layer = 0; layer < gPcbLayerOptions.size(); ++layer) gPcbLayerOptions[layer] = {252, 104};
    gPcbLayerOptions[2] = {300, 124};
    gPcbLayerOptions[4] = {500, 207};
    gPcbLayerOptions[8] = {199, 82};
    road.services.opened.clear();
    const std::string iniBefore = FileRoadBytes(gCommonIniPath);
    std::vector<std::string> preset;
    bool reached = false, stillOpen = false;
    WhenModal answer([&](QWidget* w) {
      reached = w != nullptr;
      if (w == nullptr) return;
      row.drive(w, preset);
      stillOpen = w->isVisible();
    });
    road.Click(row.captions);
    ASSERT_TRUE(reached);
    // Every row ends on a button that closes the window by itself.
    EXPECT_FALSE(stillOpen) << "the window stays open after its button";
    EXPECT_EQ(road.services.opened, std::vector<std::string>{row.opens});
    EXPECT_EQ(preset, row.preset);
    row.check(*this, iniBefore);
  }
}

// ---- The DXF import

TEST_F(FileWindowsRoadTest, DxfImportByHandPutsEachLayerNameWhereTheUserSaid) {
  const std::string dxf = WriteLines("haus.dxf", {{"WAND", "0", "0", "10", "0"},
                                                  {"TUER", "0", "5", "10", "5"},
                                                  {"WAND", "0", "10", "10", "10"}});
  ui.ScriptFiles({dxf});
  gFileSettings.miscellaneous.dxfLayerAssignment = 0;
  std::vector<std::string> typePreset, orderPreset;
  WhenModal type(
      [&](QWidget* w) {
        auto* d = dynamic_cast<frmSelDxfImpType*>(w);
        ASSERT_NE(d, nullptr) << "no layer assignment window";
        typePreset = {FileRoadText(d->windowTitle()), FileRoadChecked(d->Option1[0]), FileRoadChecked(d->Option2[0]),
                      FileRoadEnabled(d->Option2[0])};
        d->Option1[2]->click();  // "Zuordnung erfolgt manuell"
        EXPECT_TRUE(d->Option2[0]->isEnabled());
        // No ".cxf" file in the folder: only a new assignment can be made.
        EXPECT_FALSE(d->Option2[1]->isEnabled());
        d->Command1[0]->click();
      },
      "frmSelDxfImpType");
  WhenModal order(
      [&](QWidget* w) {
        auto* d = dynamic_cast<frmDxfLayerOrder*>(w);
        ASSERT_NE(d, nullptr) << "no layer order window";
        orderPreset = {FileRoadText(d->windowTitle()), FileRoadText(d->cboLaySelect->currentText()),
                       FileRoadEnabled(d->cmdAddLayer), FileRoadEnabled(d->cmdRemoveLayer)};
        for (int i = 0; i < d->lstSourceLayer->count(); ++i)
          orderPreset.push_back(FileRoadText(d->lstSourceLayer->item(i)->text()));
        // WAND onto layer 3, TUER left out.
        d->cboLaySelect->setCurrentIndex(3);
        emit d->cboLaySelect->activated(3);
        d->lstSourceLayer->item(0)->setSelected(true);
        emit d->lstSourceLayer->itemClicked(d->lstSourceLayer->item(0));
        d->cmdAddLayer->click();
        d->cboLaySelect->setCurrentIndex(0);
        emit d->cboLaySelect->activated(0);
        d->lstSourceLayer->item(0)->setSelected(true);
        emit d->lstSourceLayer->itemClicked(d->lstSourceLayer->item(0));
        d->cmdAddLayer->click();
        d->Command1[0]->click();  // OK
        EXPECT_FALSE(d->isVisible()) << "OK with every name placed closes the window";
      },
      "frmDxfLayerOrder");
  road.Click({"Datei", "Datei importieren", "DXF-Datei"});
  ASSERT_TRUE(type.Ran());
  ASSERT_TRUE(order.Ran());
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_FALSE(ui.fileDialogs[0].save);
  EXPECT_NE(ui.fileDialogs[0].filter.find("*.dxf"), std::string::npos) << ui.fileDialogs[0].filter;
  EXPECT_EQ(typePreset, (std::vector<std::string>{"Art der Layerzuordnung", "on", "on", "disabled"}));
  EXPECT_EQ(orderPreset,
            (std::vector<std::string>{"Layer zuordnen", "Nicht importieren", "disabled", "disabled", "WAND", "TUER"}));
  // Kind 2 (by hand) with a new assignment: 2 + 8 * 0, for this run only;
  // the settings the import writes (its recent file) keep the saved kind.
  EXPECT_EQ(gDxfLayerAssignment, 2);
  const std::string ini = FileRoadBytes(gCommonIniPath);
  EXPECT_NE(ini.find("DxfImportType= 0\r\n"), std::string::npos) << ini;
  const std::vector<ElementRecord> els = Imported();
  ASSERT_EQ(els.size(), 3u);
  for (size_t i : {size_t{0}, size_t{2}}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(els[i].deleted, 0);
    EXPECT_EQ(els[i].layer, 3);
    EXPECT_EQ(els[i].color, gLayerColors[3]);
  }
  EXPECT_NE(els[1].deleted, 0) << "TUER was not to be imported";
  EXPECT_EQ(gDeletedElementCount, 1);
}

// The import and export options as the Parameter menu opens them: on each
// page of its tab strip every control shown lies inside the window and clear
// of the others.
TEST_F(FileWindowsRoadTest, ImportOptionsWindowLaysOutEachPageClear) {
  std::vector<std::string> problems;
  int pages = 0;
  WhenModal options(
      [&](QWidget* w) {
        auto* d = dynamic_cast<frmImportPara*>(w);
        ASSERT_NE(d, nullptr);
        pages = d->TabStrip1->count();
        for (int i = 0; i < pages; ++i) {
          d->TabStrip1->setCurrentIndex(i);
          QApplication::processEvents();
          for (const std::string& p : ControlOverlapProblems(*d)) problems.push_back(std::to_string(i) + ": " + p);
        }
        d->Command1[2]->click();  // Abbrechen
      },
      "frmImportPara");
  road.Click({"Parameter", "Dateien", "Import/Export"});
  ASSERT_TRUE(options.Ran());
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// The layer window's own controls, laid out clear: the colour of the chosen layer beside the
// list, the arrow buttons after a move, a double click that sends a name back,
// and the frame's close button, which gives the whole import up.
TEST_F(FileWindowsRoadTest, DxfLayerWindowShowsTheLayerColourAndItsFrameGivesTheImportUp) {
  const std::string dxf = WriteLines("hof.dxf", {{"WAND", "0", "0", "10", "0"}, {"TUER", "0", "5", "10", "5"}});
  ui.ScriptFiles({dxf});
  gFileSettings.miscellaneous.dxfLayerAssignment = 0;
  const auto savedColour = gLayerColors[1];
  gLayerColors[1] = 0x0000FF;  // stored blue-green-red: pure red
  WhenModal type(
      [&](QWidget* w) {
        auto* d = dynamic_cast<frmSelDxfImpType*>(w);
        ASSERT_NE(d, nullptr);
        d->Option1[2]->click();  // by hand
        d->Command1[0]->click();
      },
      "frmSelDxfImpType");
  std::vector<std::string> seen;
  WhenModal order(
      [&](QWidget* w) {
        auto* d = dynamic_cast<frmDxfLayerOrder*>(w);
        ASSERT_NE(d, nullptr);
        const std::vector<std::string> problems = ControlOverlapProblems(*d);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        const auto swatch = [d] { return d->lblLayColor->palette().color(QPalette::Window); };
        EXPECT_EQ(swatch(), d->palette().color(QPalette::Button)) << "\"Nicht importieren\" has no colour";
        d->cboLaySelect->setCurrentIndex(1);
        emit d->cboLaySelect->activated(1);
        EXPECT_EQ(swatch(), QColor(Qt::red)) << "layer 1's colour";
        d->lstSourceLayer->item(1)->setSelected(true);
        emit d->lstSourceLayer->itemClicked(d->lstSourceLayer->item(1));
        seen.push_back(FileRoadEnabled(d->cmdAddLayer));
        d->cmdAddLayer->click();
        seen.push_back(FileRoadEnabled(d->cmdAddLayer));
        ASSERT_EQ(d->lstDestLayer[1]->count(), 1);
        seen.push_back(FileRoadText(d->lstDestLayer[1]->item(0)->text()));
        // The first (and only) name of the layer goes back by a double click
        // (its first click turns the back arrow on, the double click off).
        d->lstDestLayer[1]->setCurrentRow(0);
        emit d->lstDestLayer[1]->itemClicked(d->lstDestLayer[1]->item(0));
        seen.push_back(FileRoadEnabled(d->cmdRemoveLayer));
        emit d->lstDestLayer[1]->itemDoubleClicked(d->lstDestLayer[1]->item(0));
        seen.push_back(std::to_string(d->lstDestLayer[1]->count()));
        seen.push_back(FileRoadEnabled(d->cmdRemoveLayer));
        for (int i = 0; i < d->lstSourceLayer->count(); ++i)
          seen.push_back(FileRoadText(d->lstSourceLayer->item(i)->text()));
        d->close();  // the frame's close button
      },
      "frmDxfLayerOrder");
  road.Click({"Datei", "Datei importieren", "DXF-Datei"});
  gLayerColors[1] = savedColour;
  ASSERT_TRUE(type.Ran());
  ASSERT_TRUE(order.Ran());
  EXPECT_EQ(seen, (std::vector<std::string>{"enabled", "disabled", "TUER", "enabled", "0", "disabled", "WAND",
                                            "TUER"}));
  EXPECT_TRUE(Imported().empty()) << "closed by its frame, the layer window gives the import up";
}

// A hand assignment kept with "Speichern" in both layer windows, then taken
// by the next import from the one file in the folder without asking again.
TEST_F(FileWindowsRoadTest, DxfAssignmentSavedOnceIsTakenByTheNextImport) {
  const std::string dxf = WriteLines("haus.dxf", {{"WAND", "0", "0", "10", "0"}, {"TUER", "0", "5", "10", "5"}});
  const std::string cxf = At("haus.cxf");
  gDxfLayerAssignment = 2;  // by hand, a new assignment
  gFileSettings.miscellaneous.dxfLayerAssignment = 0;
  ui.ScriptFiles({dxf, cxf});
  std::vector<std::string> typePreset;
  {
    WhenModal type(
        [&](QWidget* w) {
          auto* d = dynamic_cast<frmSelDxfImpType*>(w);
          ASSERT_NE(d, nullptr);
          typePreset = {FileRoadChecked(d->Option1[2]), FileRoadChecked(d->Option2[0]),
                        FileRoadEnabled(d->Option2[1]), FileRoadEnabled(d->Option2[2])};
          d->Command1[1]->click();  // Speichern: the kind unchanged, kept
        },
        "frmSelDxfImpType");
    WhenModal order(
        [&](QWidget* w) {
          auto* d = dynamic_cast<frmDxfLayerOrder*>(w);
          ASSERT_NE(d, nullptr);
          // WAND onto layer 5 and TUER onto layer 2, by double clicks.
          for (int layer : {5, 2}) {
            d->cboLaySelect->setCurrentIndex(layer);
            emit d->cboLaySelect->activated(layer);
            d->lstSourceLayer->setCurrentRow(0);
            emit d->lstSourceLayer->itemDoubleClicked(d->lstSourceLayer->item(0));
          }
          d->Command1[1]->click();  // Speichern
        },
        "frmDxfLayerOrder");
    road.Click({"Datei", "Datei importieren", "DXF-Datei"});
    ASSERT_TRUE(type.Ran());
    ASSERT_TRUE(order.Ran());
  }
  // No ".cxf" file yet: only a new assignment can be made.
  EXPECT_EQ(typePreset, (std::vector<std::string>{"on", "on", "disabled", "disabled"}));
  const std::string ini = FileRoadBytes(gCommonIniPath);
  EXPECT_NE(ini.find("DxfImportType= 2\r\n"), std::string::npos) << ini;
  ASSERT_EQ(ui.fileDialogs.size(), 2u);
  EXPECT_TRUE(ui.fileDialogs[1].save);
  EXPECT_EQ(ui.fileDialogs[1].defaultExtension, "cxf");
  // The count 1 (entries 0 and 1), then key, target, name length, name.
  const std::string expected("\x01\x00"
                             "\xff\xff\x05\x00\x04\x00WAND"
                             "\xfe\xff\x02\x00\x04\x00TUER",
                             22);
  EXPECT_EQ(FileRoadBytes(cxf), expected);

  // The next import: the one file of the folder, no layer window.
  const int32_t first = gElementCount;
  ui.ScriptFiles({dxf});
  ui.fileDialogs.clear();
  typePreset.clear();
  bool orderShown = false;
  {
    WhenModal type(
        [&](QWidget* w) {
          auto* d = dynamic_cast<frmSelDxfImpType*>(w);
          ASSERT_NE(d, nullptr);
          typePreset = {FileRoadChecked(d->Option2[0]), FileRoadEnabled(d->Option2[1]),
                        FileRoadEnabled(d->Option2[2])};
          d->Option2[2]->click();  // "Einzige bestehende Zuordnung verwenden"
          d->Command1[0]->click();
        },
        "frmSelDxfImpType");
    WhenModal order([&](QWidget* w) { orderShown = w != nullptr; }, "frmDxfLayerOrder");
    road.Click({"Datei", "Datei importieren", "DXF-Datei"});
    ASSERT_TRUE(type.Ran());
  }
  EXPECT_FALSE(orderShown) << "the layer window asked again";
  EXPECT_EQ(typePreset, (std::vector<std::string>{"on", "enabled", "enabled"}));
  EXPECT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(gDxfLayerAssignment, 2 + 8 * 2);
  std::vector<std::pair<int16_t, int32_t>> layers;
  for (int32_t i = first; i < gElementCount; ++i) {
    const ElementRecord r = Element(i);
    if (r.deleted == 0) layers.push_back({r.layer, r.color});
  }
  EXPECT_EQ(layers, (std::vector<std::pair<int16_t, int32_t>>{{5, gLayerColors[5]}, {2, gLayerColors[2]}}));
}

// ---- Save as: the operator window, then the file dialog

struct SaveAsRoadRow {
  const char* name;
  int16_t mode;                // 1 drawing, 2 the CNC editor's DIN program
  std::string operatorBefore;  // the drawing's operator when the user saves
  std::function<void(frmBearbeiter*, std::vector<std::string>& preset)> drive;
  std::vector<std::string> preset;
  bool written;
  std::vector<std::string> inFile;  // texts the written file holds
  std::string fileStart;             // the file's first bytes, when given
};

TEST_F(FileWindowsRoadTest, SaveAsAsksTheOperatorFirstAndWritesItIntoTheDrawing) {
  const std::string today = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
  const auto presetOf = [](frmBearbeiter* d) {
    return std::vector<std::string>{FileRoadText(d->windowTitle()),
                                    FileRoadEnabled(d->Frame1[0]),
                                    FileRoadEnabled(d->Frame1[1]),
                                    FileRoadText(d->sitxBearbeiter->text()),
                                    FileRoadText(d->sitxBearbeiter->placeholderText()),
                                    FileRoadText(d->sitxDatum->text()),
                                    FileRoadText(d->sitxLetzteAnderung->text())};
  };
  const SaveAsRoadRow rows[] = {
      {"new drawing",
       1,
       "BEARBEITER",
       [presetOf](frmBearbeiter* d, std::vector<std::string>& preset) {
         preset = presetOf(d);
         d->sitxBearbeiter->setText("Erika Muster");
         d->Command1[0]->click();
       },
       {"Speichern unter", "enabled", "disabled", "", "BEARBEITER", today, "01.02.2020"},
       true,
       {"Erika Muster"},
       ""},
      {"loaded drawing",
       1,
       "Hans Alt",
       [presetOf](frmBearbeiter* d, std::vector<std::string>& preset) {
         preset = presetOf(d);
         d->sitx2Bearbeiter->setText("Erika Muster");
         d->Command1[0]->click();
       },
       // The change date becomes today; the created pair stays as loaded.
       {"Speichern unter", "disabled", "enabled", "Hans Alt", "BEARBEITER", "01.01.2020", today},
       true,
       {"Hans Alt", "Erika Muster", "01.01.2020"},
       ""},
      // A DIN program is always new: the created pair, whatever the drawing
      // held; the file starts with the date and the operator, one line each.
      {"DIN program",
       2,
       "Hans Alt",
       [presetOf](frmBearbeiter* d, std::vector<std::string>& preset) {
         preset = presetOf(d);
         d->sitxBearbeiter->setText("Erika Muster");
         d->Command1[0]->click();
       },
       {"Speichern unter", "enabled", "disabled", "Hans Alt", "BEARBEITER", today, "01.02.2020"},
       true,
       {},
       today + "\r\nErika Muster\r\nG00 X10\r\n"},
      {"cancelled",
       1,
       "BEARBEITER",
       [](frmBearbeiter* d, std::vector<std::string>& preset) {
         preset = {FileRoadEnabled(d->Frame1[0])};
         d->sitxBearbeiter->setText("Erika Muster");
         d->Command1[1]->click();  // Abbrechen
       },
       {"enabled"},
       false,
       {},
       ""},
  };
  int saved = 0;
  for (const SaveAsRoadRow& row : rows) {
    SCOPED_TRACE(row.name);
    gMainWindowMode = row.mode;
    hooks.mainWindowMode = row.mode;
    hooks.SetCncEditorText("G00 X10\r\n");
    gInfoOperator = row.operatorBefore;
    gInfoCreatedDate = "01.01.2020";
    gInfoChangeOperator = "BEARBEITER LETZTE ÄNDERUNG";
    gInfoChangedDate = "01.02.2020";
    gCurrentFileName = "Welle.cad";
    ui.fileDialogs.clear();
    const std::string extension = row.mode == 1 ? ".cad" : ".znc";
    const std::string path = Path("welle" + std::to_string(++saved) + extension);
    ui.ScriptFiles({path});
    commands.operatorWindows = 0;
    std::vector<std::string> preset;
    WhenModal answer(
        [&](QWidget* w) {
          auto* d = dynamic_cast<frmBearbeiter*>(w);
          ASSERT_NE(d, nullptr) << "no operator window";
          row.drive(d, preset);
        },
        "frmBearbeiter");
    road.Click({"Datei", "Datei speichern unter"});
    ASSERT_TRUE(answer.Ran());
    EXPECT_EQ(commands.operatorWindows, 1);
    EXPECT_EQ(preset, row.preset);
    if (!row.written) {
      EXPECT_TRUE(ui.fileDialogs.empty()) << "the file dialog followed Abbrechen";
      EXPECT_TRUE(FileRoadBytes(path).empty());
      EXPECT_EQ(gInfoOperator, row.operatorBefore);
      continue;
    }
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(ui.fileDialogs[0].save);
    EXPECT_EQ(ui.fileDialogs[0].fileName, "Welle" + extension);
    const std::string file = FileRoadBytes(path);
    ASSERT_FALSE(file.empty()) << "no drawing written";
    for (const std::string& text : row.inFile) EXPECT_NE(file.find(text), std::string::npos) << text;
    if (!row.fileStart.empty()) {
      EXPECT_EQ(file.substr(0, row.fileStart.size()), row.fileStart);
    }
  }
}

}  // namespace
