// The symbol and picture files of the drawing as a user takes them: the
// icon bar's "Symbole" category ("Symbol Speichern", "Symbol Laden") and
// Datei > Datei importieren > "Bild-Datei", each through the main window's
// dispatcher and the central file dialog as the program runs it. What the
// dialog proposes is read first (title, filter, folder); then a file of the
// test folders is chosen and the clicks in the drawing area are made as the
// user makes them; the effect is checked in the file written or the
// elements placed, against a hand calculation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/command_ids.h"
#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "drawing/commands/state.h"
#include "drawing/user_windows_fixture.h"
#include "files/file_commands.h"
#include "files/legacy/state.h"
#include "files/ports.h"
#include "files/state.h"
#include "shapes/pictures/picture_elements.h"
#include "shapes/ports.h"
#include "shapes/symbols/symbol_files.h"
#include "startup/state.h"
#include "test_pictures.h"

namespace {

using namespace user_windows;

// The file hooks the program installs for symbols and pictures: the readers
// by the layout found, the writer, the picture loader.
class SymbolPictureRoadHooks final : public FileCommandHooks {
 public:
  void LoadSymbolFile(int16_t layout, const std::string& path, int16_t& ok) override {
    if (layout == 1)
      LoadSymbolFile128(path, ok);
    else
      LoadSymbolFile200(path, ok);
  }
  void SaveSymbolFile(const std::string& path) override { ::SaveSymbolFile(path); }
  void LoadPictureForPlacement(const std::string& path, int16_t& ok) override { ::LoadPictureForPlacement(path, ok); }
};

struct RoadPoints {
  int16_t type;
  int32_t x1, y1, x2, y2;
  bool operator==(const RoadPoints&) const = default;
};

void PrintTo(const RoadPoints& p, std::ostream* os) {
  *os << "type " << p.type << " (" << p.x1 << ", " << p.y1 << ") (" << p.x2 << ", " << p.y2 << ")";
}

RoadPoints PointsOfRecord(const ElementRecord& r) { return {r.type, r.x1, r.y1, r.x2, r.y2}; }

ElementRecord RoadLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ElementRecord r;
  r.type = kElLine;
  r.layer = 1;
  r.color = 101;
  r.visible = -1;
  r.lineWidth = 1;
  r.linePattern = -1;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  return r;
}

class SymbolPictureRoads : public UserWindowsTest {
 protected:
  void SetUp() override {
    UserWindowsTest::SetUp();
    ResetFileCommandsState();
    gPictureCount = 0;
    for (std::string& f : gPictureFiles) f.clear();
    // The dispatcher's own file dialog and the program's symbol and picture
    // readers.
    hooksScope = std::make_unique<ScopedPort<FileCommandHooks>>(FileCommandPort(), &hooks);
    picturesScope = std::make_unique<ScopedPort<ShapesHost>>(ShapesHostPort(), &pictures);
    for (const char* sub : {"Symbole", "Bilder", "teile", "fotos"})
      std::filesystem::create_directories(folders.root() + "/" + sub);
    gSymbolFolder = folders.root() + "/Symbole/";
    gPictureFolder = folders.root() + "/Bilder/";
  }
  void TearDown() override {
    picturesScope.reset();
    hooksScope.reset();
    gPictureCount = 0;
    for (std::string& f : gPictureFiles) f.clear();
    ResetFileCommandsState();
    UserWindowsTest::TearDown();
  }

  // The live elements of the drawing from index first on.
  std::vector<ElementRecord> LiveFrom(int32_t first) {
    std::vector<ElementRecord> out;
    for (int32_t i = first; i < gElementCount; ++i) {
      const ElementRecord* r = SeekElement(i);
      if (r != nullptr && r->deleted == 0 && r->type != 0) out.push_back(*r);
    }
    return out;
  }
  // The symbol buffer's element records (after its header).
  std::vector<RoadPoints> BufferPoints() {
    std::vector<RoadPoints> out;
    for (int32_t r = 2; r < gSymbolRecordCount; ++r)
      if (const ElementRecord* at = SeekStoreRecord(gSymbolStore, r)) out.push_back(PointsOfRecord(*at));
    return out;
  }
  // A symbol file of lines about its insertion point; its header holds their
  // extents as the symbol writer puts them (left, top, right, bottom).
  void WriteLineSymbol(const std::string& path, const std::vector<ElementRecord>& lines) {
    gSymbolRecordCount = 1;
    ElementRecord header;
    header.type = kElSymbolHeader;
    header.visible = header.state = 750;
    header.x1 = header.y2 = INT32_MAX;
    header.x2 = header.y1 = INT32_MIN;
    for (const ElementRecord& r : lines) {
      header.x1 = std::min({header.x1, r.x1, r.x2});
      header.x2 = std::max({header.x2, r.x1, r.x2});
      header.y1 = std::max({header.y1, r.y1, r.y2});
      header.y2 = std::min({header.y2, r.y1, r.y2});
    }
    ASSERT_TRUE(AppendStoreRecord(gSymbolStore, gSymbolRecordCount, header));
    for (const ElementRecord& r : lines) ASSERT_TRUE(AppendStoreRecord(gSymbolStore, gSymbolRecordCount, r));
    ASSERT_EQ(SaveSymbolFile(path), static_cast<int32_t>(lines.size()) + 1);
    // The buffer is empty again: only the file holds the symbol.
    gSymbolRecordCount = 1;
  }
  // The two legs of an angle: (-1000, 1000) to (2000, 1000) and (-1000,
  // 1000) to (-1000, 3000).
  void WriteAngleSymbol(const std::string& path) {
    WriteLineSymbol(path, {RoadLine(-1000, 1000, 2000, 1000), RoadLine(-1000, 1000, -1000, 3000)});
  }
  // The space key in the drawing area, where the user's focus is.
  void PressSpace() {
    QApplication::setActiveWindow(window.get());
    Frame()->setFocus();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
  }
  // The menu entry the user reads in the menu bar by its captions (the
  // accelerator marks and a trailing "..." left out).
  QAction* MenuEntry(const std::vector<QString>& captions) {
    QList<QAction*> level = window->menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : captions) {
      found = nullptr;
      for (QAction* a : level) {
        QString text = a->text().remove('&');
        if (text.endsWith("...")) text.chop(3);
        if (text == caption) found = a;
      }
      if (found == nullptr) return nullptr;
      if (found->menu() != nullptr) level = found->menu()->actions();
    }
    return found;
  }

  SymbolPictureRoadHooks hooks;
  CachedPicturesHost pictures;
  std::unique_ptr<ScopedPort<FileCommandHooks>> hooksScope;
  std::unique_ptr<ScopedPort<ShapesHost>> picturesScope;
};

// Symbole > "Symbol Speichern": a window round two lines of four (one lies
// outside, one starts outside and crosses its edge), the insertion point,
// the save dialog; the file holds the two lines relative to the insertion
// point, and the drawing keeps them as one group.
TEST_F(SymbolPictureRoads, SymbolSaveWritesTheWindowsElementsAboutTheInsertionPoint) {
  ASSERT_TRUE(AppendElement(RoadLine(2000, 2000, 5000, 2000)));
  ASSERT_TRUE(AppendElement(RoadLine(2000, 2000, 2000, 4000)));
  ASSERT_TRUE(AppendElement(RoadLine(8000, 2000, 9000, 3000)));  // outside the window
  ASSERT_TRUE(AppendElement(RoadLine(7000, 4500, 5000, 4500)));  // from outside across its right edge
  const int32_t before = gElementCount;
  const std::string chosen = folders.root() + "/teile/Winkel.sym";
  ui.ScriptFiles({chosen});

  Choose(1054, 905);
  ClickDrawingAt(1000, 1000);  // first corner
  ClickDrawingAt(6000, 5000);  // second corner
  EXPECT_TRUE(ui.fileDialogs.empty()) << "the dialog waits for the insertion point";
  ClickDrawingAt(3000, 1000);  // insertion point

  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  const FileDialogRequest& asked = ui.fileDialogs[0];
  EXPECT_EQ(asked.title, "Symbol Speichern");
  EXPECT_EQ(asked.filter, "Symbole (*.sym)|*.sym");
  EXPECT_EQ(asked.initialFolder, folders.root() + "/Symbole/");
  EXPECT_EQ(asked.fileName, "");
  EXPECT_TRUE(asked.save);
  ASSERT_TRUE(std::filesystem::exists(chosen));
  // A header and two records of 200 bytes.
  EXPECT_EQ(std::filesystem::file_size(chosen), 600u);
  EXPECT_EQ(gSymbolFolder, folders.root() + "/teile/");

  // Read back as the symbol reader reads it, into an emptied buffer.
  gSymbolRecordCount = 1;
  int16_t ok = 0;
  LoadSymbolFile200(chosen, ok);
  ASSERT_EQ(ok, -1);
  const std::vector<RoadPoints> legs = {{kElLine, -1000, 1000, 2000, 1000}, {kElLine, -1000, 1000, -1000, 3000}};
  EXPECT_EQ(BufferPoints(), legs);
  const ElementRecord* header = SeekStoreRecord(gSymbolStore, 1);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(PointsOfRecord(*header), (RoadPoints{kElSymbolHeader, -1000, 3000, 2000, 1000}));

  // In the drawing the lines not wholly inside stay as they were; the two
  // stand where they stood, now one group.
  const std::vector<ElementRecord> live = LiveFrom(1);
  ASSERT_EQ(live.size(), 4u);
  EXPECT_EQ(PointsOfRecord(live[0]), (RoadPoints{kElLine, 8000, 2000, 9000, 3000}));
  EXPECT_EQ(PointsOfRecord(live[1]), (RoadPoints{kElLine, 7000, 4500, 5000, 4500}));
  EXPECT_EQ(live[0].groupSeq, 0);
  EXPECT_EQ(live[1].groupSeq, 0);
  const std::vector<ElementRecord> group = LiveFrom(before);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(PointsOfRecord(group[0]), (RoadPoints{kElLine, 2000, 2000, 5000, 2000}));
  EXPECT_EQ(PointsOfRecord(group[1]), (RoadPoints{kElLine, 2000, 2000, 2000, 4000}));
  EXPECT_EQ(group[0].groupSeq, 1);
  EXPECT_EQ(group[1].groupSeq, 2);
}

// Symbole > "Symbol Laden": the open dialog, a symbol file chosen, then the
// position click and the size click (the space key not pressed: scale 1):
// each leg lands at the position plus its relative points.
TEST_F(SymbolPictureRoads, SymbolLoadPlacesTheFilesElementsAtTheClickedPosition) {
  const std::string file = folders.root() + "/teile/Winkel.sym";
  WriteAngleSymbol(file);
  const int32_t before = gElementCount;
  ui.ScriptFiles({file});

  Choose(1053, 905);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  const FileDialogRequest& asked = ui.fileDialogs[0];
  EXPECT_EQ(asked.title, "Symbol Laden");
  EXPECT_EQ(asked.filter, "Symbole (*.sym)|*.sym");
  EXPECT_EQ(asked.initialFolder, folders.root() + "/Symbole/");
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(gSymbolFolder, folders.root() + "/teile/");
  EXPECT_EQ(gElementCount, before) << "nothing placed before the clicks";

  ClickDrawingAt(7000, 3000);  // position
  EXPECT_EQ(gElementCount, before) << "the size click places it";
  ClickDrawingAt(9000, 6000);  // size, unscaled
  const std::vector<ElementRecord> placed = LiveFrom(before);
  ASSERT_EQ(placed.size(), 2u);
  // (7000, 3000) + (-1000, 1000) .. (2000, 1000) and + (-1000, 1000) .. (-1000, 3000).
  EXPECT_EQ(PointsOfRecord(placed[0]), (RoadPoints{kElLine, 6000, 4000, 9000, 4000}));
  EXPECT_EQ(PointsOfRecord(placed[1]), (RoadPoints{kElLine, 6000, 4000, 6000, 6000}));
  EXPECT_EQ(placed[0].groupSeq, 1);
  EXPECT_EQ(placed[1].groupSeq, 2);

  // The symbol stays loaded: the next two clicks place a second copy.
  ClickDrawingAt(1000, 1000);
  ClickDrawingAt(2000, 2000);
  const std::vector<ElementRecord> again = LiveFrom(before);
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(PointsOfRecord(again[2]), (RoadPoints{kElLine, 0, 2000, 3000, 2000}));
  EXPECT_EQ(PointsOfRecord(again[3]), (RoadPoints{kElLine, 0, 2000, 0, 4000}));
}

// Symbole > "Symbol Laden" of a symbol without extent on an axis, the
// position click, the space key and the size click 60 mm across and 60 mm
// up: that axis gives no ratio and the other one scales the copy (twice the
// 30 mm the symbol reaches); a symbol of one point gives none at all and
// keeps its point at the position.
TEST_F(SymbolPictureRoads, SymbolScaledByThePointerTakesNoRatioFromAnAxisWithoutExtent) {
  const struct {
    const char* name;
    ElementRecord line;
    RoadPoints placed;
  } cases[] = {
      {"upright", RoadLine(0, 1000, 0, 3000), {kElLine, 5000, 7000, 5000, 11000}},
      {"lying", RoadLine(1000, 0, 3000, 0), {kElLine, 7000, 5000, 11000, 5000}},
      {"a point", RoadLine(0, 0, 0, 0), {kElLine, 5000, 5000, 5000, 5000}},
  };
  for (const auto& c : cases) {
    const std::string file = folders.root() + "/teile/" + c.name + ".sym";
    WriteLineSymbol(file, {c.line});
    const int32_t before = gElementCount;
    ui.ScriptFiles({file});
    Choose(1053, 905);
    ClickDrawingAt(5000, 5000);  // position
    PressSpace();                // the frame follows the pointer
    ClickDrawingAt(11000, 11000);
    const std::vector<ElementRecord> placed = LiveFrom(before);
    ASSERT_EQ(placed.size(), 1u) << c.name;
    EXPECT_EQ(PointsOfRecord(placed[0]), c.placed) << c.name;
  }
}

// Datei > Datei importieren > "Bild-Datei": the open dialog, a picture of
// 96 by 48 pixels (25.4 by 12.7 mm at 96 dpi), the position click, the space
// key and the size click 50 mm to the right: the frame is scaled to 50 mm
// wide, its height in proportion.
TEST_F(SymbolPictureRoads, PictureImportPlacesTheFrameTheClicksSpanAndKeepsThePicture) {
  const std::string file = folders.root() + "/fotos/Schild.bmp";
  ASSERT_TRUE(WriteQtPicture(file, 96, 48, 0x336699));
  const int32_t before = gElementCount;
  ui.ScriptFiles({file});

  QAction* entry = MenuEntry({"Datei", "Datei importieren", "Bild-Datei"});
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled()) << "a new drawing enables the picture import";
  entry->trigger();
  QApplication::processEvents();

  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  const FileDialogRequest& asked = ui.fileDialogs[0];
  EXPECT_EQ(asked.title, "Bild-Datei Laden");
  EXPECT_EQ(asked.filter, "Bild-Dateien (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg");
  EXPECT_EQ(asked.initialFolder, folders.root() + "/Bilder/");
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(gPictureFolder, folders.root() + "/fotos/");

  ClickDrawingAt(2000, 1000);  // position
  PressSpace();                // the frame follows the pointer
  ClickDrawingAt(7000, 1000);  // size: 5000 of the natural 2540 wide
  const std::vector<ElementRecord> placed = LiveFrom(before);
  ASSERT_EQ(placed.size(), 1u);
  const ElementRecord& picture = placed[0];
  // Scale 5000 / 2540: width 2540 -> 5000, height 1270 -> 2500; the anchor
  // is the top left corner, 2500 above the position.
  EXPECT_EQ(PointsOfRecord(picture), (RoadPoints{kElPicture, 2000, 3500, 5000, 2500}));
  EXPECT_EQ(picture.layer, 9);
  EXPECT_EQ(picture.value104, 2540) << "natural width";
  EXPECT_EQ(picture.value108, 1270) << "natural height";
  EXPECT_EQ(picture.refIndex, 1);
  // The picture table keeps the file for the drawing.
  EXPECT_EQ(gPictureCount, 1);
  EXPECT_EQ(gPictureFiles[1], file);
  EXPECT_EQ(gPictureInfo[1].kind, kPictureBmp);
}

// The symbol's open dialog cancelled: the command gives up, and clicks in
// the drawing place nothing.
TEST_F(SymbolPictureRoads, ACancelledSymbolDialogPlacesNothing) {
  // A symbol still in the buffer from before must not be placed either.
  WriteAngleSymbol(folders.root() + "/teile/Alt.sym");
  int16_t ok = 0;
  LoadSymbolFile200(folders.root() + "/teile/Alt.sym", ok);
  ASSERT_EQ(ok, -1);
  ASSERT_TRUE(AppendElement(RoadLine(2000, 2000, 5000, 2000)));
  const int32_t before = gElementCount;
  ui.ScriptFiles({""});

  Choose(1053, 905);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "Symbol Laden");
  EXPECT_EQ(gSymbolFolder, folders.root() + "/Symbole/");
  ClickDrawingAt(7000, 3000);
  ClickDrawingAt(9000, 6000);
  EXPECT_EQ(gElementCount, before);
  EXPECT_EQ(LiveFrom(1).size(), 1u);
  EXPECT_NE(gCadFunction, kCmdSymbolLoad);
}

}  // namespace
