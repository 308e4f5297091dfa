// The File menu's drawing entries as a user takes them: the entry clicked
// through the main window's dispatcher, the central file dialog as the
// program shows it (what it proposes read first: title, filter, folder,
// name), a file chosen, and the effect where the user finds it: the file on
// disk, the name in the caption, the drawing read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/mainwindow/state.h"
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

}  // namespace
