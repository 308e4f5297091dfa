// The File menu's drawing entries as a user takes them: the entry clicked
// through the main window's dispatcher, the central file dialog as the
// program shows it (what it proposes read first: title, filter, folder,
// name), a file chosen, and the effect where the user finds it: the file on
// disk, the name in the caption, the drawing read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/mainwindow/state.h"
#include "files/drawing_file.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "files_fixture.h"
#include "support/menu_road.h"
#include "ui/state.h"

namespace {

class FileMenuRoadsTest : public FilesTest {
 protected:
  FileMenuRoadsTest() {
    ResetFileCommandsState();
    // The dispatcher's file dialog runs as the program runs it.
    road.services.fileDialog = [](int16_t kind, int16_t save) {
      std::string path;
      int16_t result = 0;
      ShowFileDialogAndDispatch(kind, save, path, result);
    };
    gDrawingFolder = folders.root() + "/";
    gCurrentFileName = "KeinName.cad";
  }
  ~FileMenuRoadsTest() override { ResetFileCommandsState(); }

  // A drawing of one line from (10, 20) to (110, 70) mm.
  void OneLine() {
    ElementRecord r{};
    r.type = 1;
    r.layer = 1;
    r.visible = -1;
    r.x1 = 1000;
    r.y1 = 2000;
    r.x2 = 11000;
    r.y2 = 7000;
    AppendElement(r);
    gDrawingModified = -1;
  }
  std::vector<ElementRecord> LiveElements() {
    std::vector<ElementRecord> out;
    for (int32_t i = 1; i < gElementCount; ++i) {
      const ElementRecord r = Element(i);
      if (r.state != kElementDeletedFinal && r.type != 0) out.push_back(r);
    }
    return out;
  }
  MenuRoad road;
};

TEST_F(FileMenuRoadsTest, SaveAsProposesTheDrawingsNameAndWritesWhereTheUserChose) {
  OneLine();
  std::filesystem::create_directories(folders.root() + "/teile");
  const std::string chosen = folders.root() + "/teile/Welle.cad";
  ui.ScriptFiles({chosen});
  road.Click({"Datei", "Datei speichern unter"});
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  const FileDialogRequest& asked = ui.fileDialogs[0];
  EXPECT_EQ(asked.title, "CAD-/CAM-Zeichnung Speichern");
  EXPECT_EQ(asked.filter, "CAD-/CAM-Zeichnungen (*.cad)|*.cad");
  EXPECT_EQ(asked.initialFolder, folders.root() + "/");
  EXPECT_EQ(asked.fileName, "KeinName.cad");
  EXPECT_TRUE(asked.save);
  EXPECT_TRUE(std::filesystem::exists(chosen));
  EXPECT_EQ(gCurrentFileName, "Welle.cad");
  EXPECT_EQ(gDrawingFolder, folders.root() + "/teile/");
  EXPECT_EQ(gDrawingModified, 0);
}

TEST_F(FileMenuRoadsTest, OpenReadsTheChosenDrawingBack) {
  OneLine();
  const std::string saved = folders.root() + "/Welle.cad";
  SaveCadDrawingFile(saved, 0);
  // The drawing changed since: a second line, saved as nothing.
  OneLine();
  gDrawingModified = 0;
  ASSERT_EQ(LiveElements().size(), 2u);
  ui.ScriptFiles({saved});
  road.Click({"Datei", "CAD/CAM - Zeichnung öffnen"});
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "CAD-/CAM-Zeichnung Laden");
  EXPECT_EQ(ui.fileDialogs[0].filter, "CAD-/CAM-Zeichnungen (*.cad)|*.cad");
  EXPECT_FALSE(ui.fileDialogs[0].save);
  const std::vector<ElementRecord> back = LiveElements();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].type, 1);
  EXPECT_EQ((std::vector<int32_t>{back[0].x1, back[0].y1, back[0].x2, back[0].y2}),
            (std::vector<int32_t>{1000, 2000, 11000, 7000}));
  EXPECT_EQ(gCurrentFileName, "Welle.cad");
}

TEST_F(FileMenuRoadsTest, ACancelledSaveAsWritesNothingAndKeepsTheName) {
  OneLine();
  ui.ScriptFiles({""});
  road.Click({"Datei", "Datei speichern unter"});
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(gCurrentFileName, "KeinName.cad");
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_FALSE(std::filesystem::exists(folders.root() + "/KeinName.cad"));
}

// The other entries that read a file through the central dialog: what the
// dialog proposes, and what the chosen file becomes.
struct OpenRoad {
  const char* name;
  std::vector<std::string> captions;
  const char* file;  // made in the test folder by prepare
  std::function<void(FileMenuRoadsTest&, const std::string& path)> prepare;
  const char* title;
  const char* filter;
  std::function<void(FileMenuRoadsTest&)> effect;
};

class FileMenuOpenRoads : public FileMenuRoadsTest, public ::testing::WithParamInterface<OpenRoad> {
 public:
  using FileMenuRoadsTest::LiveElements;
  using FileMenuRoadsTest::OneLine;
  RecordingFileHooks& Hooks() { return hooks; }
};

void PrintTo(const OpenRoad& road, std::ostream* os) { *os << road.name; }

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

const OpenRoad kOpenRoads[] = {
    {"CncProgram", {"Datei", "CNC - Programm öffnen"}, "Teil.znc",
     [](FileMenuRoadsTest&, const std::string& path) { WriteText(path, "G00 X10\r\nG01 Z-2\r\n"); },
     "CNC-Programm Laden", "NC-Programme (*.znc)|*.znc",
     [](FileMenuRoadsTest& t) {
       auto& road = static_cast<FileMenuOpenRoads&>(t);
       EXPECT_EQ(road.Hooks().CncEditorText(), "G00 X10\r\nG01 Z-2\r\n");
       EXPECT_EQ(gCurrentFileName, "Teil.znc");
     }},
    // 400 plotter units are 10 mm.
    {"HpglImport", {"Datei", "Datei importieren", "HPGL-Datei"}, "Platte.plt",
     [](FileMenuRoadsTest&, const std::string& path) { WriteText(path, "IN;PU0,0;PD400,0;PU;"); },
     "HPGL-Datei Laden", "HPGL-Dateien (*.plt;*.hpg)|*.plt;*.hpg|HPGL-Dateien Alle (*.*)|*.*",
     [](FileMenuRoadsTest& t) {
       const std::vector<ElementRecord> lines = static_cast<FileMenuOpenRoads&>(t).LiveElements();
       ASSERT_EQ(lines.size(), 1u);
       EXPECT_EQ(lines[0].type, 1);
       EXPECT_EQ((std::vector<int32_t>{lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}),
                 (std::vector<int32_t>{0, 0, 1000, 0}));
     }},
    {"TemplateOpened", {"Datei", "Vorlagen", "Vorlage öffnen"}, "Rahmen.cdt",
     [](FileMenuRoadsTest& t, const std::string& path) {
       auto& road = static_cast<FileMenuOpenRoads&>(t);
       road.OneLine();
       SaveCadDrawingFile(path, 1);
       road.OneLine();  // the drawing the template replaces has two lines
       gDrawingModified = 0;
     },
     "CAD-/CAM-Vorlage Laden", "CAD-/CAM-Vorlagen (*.cdt)|*.cdt",
     [](FileMenuRoadsTest& t) {
       const std::vector<ElementRecord> lines = static_cast<FileMenuOpenRoads&>(t).LiveElements();
       ASSERT_EQ(lines.size(), 1u);
       EXPECT_EQ(lines[0].x2, 11000);
     }},
};

TEST_P(FileMenuOpenRoads, TheDialogProposesItsKindAndTheChosenFileIsRead) {
  const OpenRoad& row = GetParam();
  const std::string path = folders.root() + "/" + row.file;
  row.prepare(*this, path);
  ui.ScriptFiles({path});
  road.Click(row.captions);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, row.title);
  EXPECT_EQ(ui.fileDialogs[0].filter, row.filter);
  EXPECT_FALSE(ui.fileDialogs[0].save);
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().prompt;
  row.effect(*this);
}

// The entries that write: what the dialog proposes for the unnamed drawing
// of one line, and the file the chosen name gets.
struct SaveRoad {
  const char* name;
  std::vector<std::string> captions;
  const char* file;
  const char* title;
  const char* filter;
  const char* proposed;
  std::function<void(FileMenuRoadsTest&, const std::string& path)> effect;
};

class FileMenuSaveRoads : public FileMenuRoadsTest, public ::testing::WithParamInterface<SaveRoad> {
 public:
  using FileMenuRoadsTest::LiveElements;
  using FileMenuRoadsTest::OneLine;
  std::string Folder() const { return folders.root(); }
};

void PrintTo(const SaveRoad& road, std::ostream* os) { *os << road.name; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const SaveRoad kSaveRoads[] = {
    {"SaveOfAnUnnamedDrawing", {"Datei", "Datei speichern"}, "Welle.cad", "CAD-/CAM-Zeichnung Speichern",
     "CAD-/CAM-Zeichnungen (*.cad)|*.cad", "KeinName.cad",
     [](FileMenuRoadsTest&, const std::string& path) {
       EXPECT_TRUE(std::filesystem::exists(path));
       EXPECT_EQ(gCurrentFileName, "Welle.cad");
     }},
    {"TemplateSaved", {"Datei", "Vorlagen", "Als Vorlage speichern"}, "Rahmen.cdt", "CAD-/CAM-Vorlage Speichern",
     "CAD-/CAM-Vorlagen (*.cdt)|*.cdt", "KeinName.cdt",
     [](FileMenuRoadsTest& t, const std::string& path) {
       ASSERT_TRUE(std::filesystem::exists(path));
       // The template reads back as a drawing of its line.
       auto& road = static_cast<FileMenuSaveRoads&>(t);
       road.OneLine();
       gDrawingModified = 0;
       OpenFileByExtension(path);
       EXPECT_EQ(road.LiveElements().size(), 1u);
     }},
    // 40 plotter units a millimetre: the line from (10, 20) to (110, 70) mm.
    {"HpglExport", {"Datei", "Datei exportieren", "HPGL-Datei"}, "Welle.plt", "HPGL-Datei Speichern",
     "HPGL-Dateien (*.plt)|*.plt", "KeinName.plt",
     [](FileMenuRoadsTest&, const std::string& path) {
       const std::string text = ReadText(path);
       // To the start with the pen up, then down along the line.
       EXPECT_NE(text.find("PA400,800;PD;PA4400,2800;PU;"), std::string::npos) << text;
     }},
};

TEST_P(FileMenuSaveRoads, TheDialogProposesTheDrawingsNameAndTheFileIsWritten) {
  const SaveRoad& row = GetParam();
  OneLine();
  const std::string path = Folder() + "/" + row.file;
  ui.ScriptFiles({path});
  road.Click(row.captions);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, row.title);
  EXPECT_EQ(ui.fileDialogs[0].filter, row.filter);
  EXPECT_EQ(ui.fileDialogs[0].fileName, row.proposed);
  EXPECT_TRUE(ui.fileDialogs[0].save);
  row.effect(*this, path);
}

INSTANTIATE_TEST_SUITE_P(Roads, FileMenuSaveRoads, ::testing::ValuesIn(kSaveRoads),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Roads, FileMenuOpenRoads, ::testing::ValuesIn(kOpenRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
