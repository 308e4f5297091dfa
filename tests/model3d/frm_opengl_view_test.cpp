// The OpenGL model view's window without a rendering context (offscreen):
// its load, ribbon, keys, bitmap save, menus, the failure without a context
// and the opening and closing through the surface windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drawing/commands/state.h"
#include "drawing/mainwindow/state.h"
#include "files/state.h"
#include "model3d/stl/stl_position.h"
#include "model3d/ui/frm_opengl_view.h"
#include "model3d/ui/frm_stl_settings.h"
#include "platform_qt/controls/numeric_edit.h"
#include "model3d/ui/surface_windows_qt.h"
#include "startup/state.h"
#include "view3d/ui/screen_shot.h"
#include "stl_fixture.h"
#include "support/control_overlaps.h"

namespace {

// Drives the OpenGL view window through clicks, keys, mouse events and menu commands, and reads
// the outcome from its labels, its geometry and the shared globals. The fixture stores a box model
// and the zone's angles first, because Form_Load takes the view's starting angles from them and
// sets gOpen3DView to 2. File dialogs and message boxes are answered and recorded by the fixture's
// ui object, so those tests run without a user. The two dialogs that open modally are handled by a
// timer queued before the command.
class GlViewWindowTest : public StlTest {
 protected:
  void SetUp() override {
    StlTest::SetUp();
    owner = std::make_unique<QWidget>();
    Mesh box = BoxMesh(0, 0, 0, 40, 20, 10);
    LoadModel(box);
    // The view shows the opposite turn of the stored angles: 90 becomes 360 - 90 = 270, 350
    // becomes 10, and 0 stays 0. The label checks below start from these values.
    gCurrentZoneElement.stlRotX = 0, gCurrentZoneElement.stlRotY = 90, gCurrentZoneElement.stlRotZ = 350;
    gOpen3DView = 0;
  }
  void TearDown() override {
    gOpen3DView = 0;
    // Turning the view writes these globals, so they are zeroed for the next test.
    gStlPositionAngleX = gStlPositionAngleY = gStlPositionAngleZ = 0;
    // The views declared in the tests are destroyed before this runs, so the owner has no stack
    // object left among its children to delete.
    owner.reset();
    StlTest::TearDown();
  }
  // Returns the three angles in degrees followed by the zoom in percent, as shown to the user;
  // tests compare whole lists to catch a change in a value that should have stayed.
  QStringList Labels(const frmOpenGLView& v) {
    QStringList out;
    for (QLabel* l : v.lblSurfViewKoor) out << l->text();
    return out;
  }

  std::unique_ptr<QWidget> owner;
};

TEST_F(GlViewWindowTest, LoadSetsCaptionsAnglesAndLayout) {
  frmOpenGLView view(owner.get());
  view.Form_Load();
  EXPECT_EQ(gOpen3DView, 2);
  EXPECT_EQ(view.windowTitle(), "3D-Ansicht");
  EXPECT_EQ(view.mnuSettings->text(), "&Bearbeitungslage");
  EXPECT_EQ(view.mnuInfo->text(), "&Info");
  EXPECT_EQ(view.mnuFileSave->text(), "&Speichern");
  EXPECT_EQ(view.mnuSection->title(), "Schnitt &anzeigen");
  EXPECT_EQ(view.mnuUserSection->text(), "Benutzer&definierter Schnitt");
  EXPECT_EQ(view.mnuVorSection->text(), "&Vordefinierter Schnitt");
  EXPECT_EQ(view.SSRibbon1[16]->toolTip(), "UMWANDELN DER 3D-DARSTELLUNG IN EIN BITMAP");
  EXPECT_EQ(view.lblSurfView[3]->text(), "Zoom :");
  EXPECT_EQ(view.lblUnit[0]->text(), "°");
  EXPECT_EQ(view.lblUnit[3]->text(), "%");
  EXPECT_EQ(Labels(view), (QStringList{"0", "270", "10", "100"}));
  EXPECT_EQ(view.size(), QSize(400, 300));
  EXPECT_FALSE(view.HScroll1->isEnabled());
  EXPECT_EQ(view.VScroll1->value(), 100);
  // The drawing area lies left of the icon bar and above the status bar.
  const QRect area = view.DrawingArea();
  // QRect::right() is the last column inside the rectangle, so one is added to get the edge where
  // the icon bar begins; bottom() works the same way.
  EXPECT_EQ(area.right() + 1, view.picView3DIcon->x());
  EXPECT_EQ(area.bottom() + 1, view.picView3DStatus->y());
  EXPECT_DOUBLE_EQ(view.aspectRatio(), static_cast<double>(area.width()) / area.height());
  EXPECT_EQ(view.viewport().width, area.width());
  EXPECT_EQ(view.viewport().height, area.height());
}

// The ribbon buttons are 375 twips square at a pitch of 360 twips, so
// neighbours share their one-pixel border by design; every other overlap
// counts.
std::string GlViewLayoutText(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& p : problems) {
    // At 15 twips a pixel the buttons are 25 px wide at a pitch of 24 px. A problem is dropped
    // only if both of its controls are ribbon buttons; a ribbon button overlapping anything else
    // is still reported.
    const size_t first = p.find("SSRibbon1_");
    if (first != std::string::npos && p.find("overlaps SSRibbon1_", first) != std::string::npos) continue;
    text += p + "\n";
  }
  return text;
}

// The view at the size it opens with (6000 by 4500 twips), then dragged
// larger: the menu along the top, the icon bar (780 twips, 52 px) at the
// right edge below the menu, the status bar (345 twips, 23 px) along the
// bottom from the left edge to the icon bar, and no shown control covering
// another or leaving the window.
TEST_F(GlViewWindowTest, TheViewIsLaidOutAtItsSizeAndWhenTheUserResizesIt) {
  frmOpenGLView view(owner.get());
  view.Form_Load();
  view.show();
  QApplication::processEvents();
  struct Size {
    const char* when;
    QSize size;
  };
  for (const Size& row : {Size{"as it opens", QSize(400, 300)}, Size{"resized", QSize(640, 520)}}) {
    SCOPED_TRACE(row.when);
    // The first row is checked without a resize, so it tests the layout made by the load and not
    // one repaired by a resize event.
    if (view.size() != row.size) view.resize(row.size);
    QApplication::processEvents();
    ASSERT_EQ(view.size(), row.size);
    // The menu's height depends on the font and style, so it is asked for and not written as a
    // number.
    const int w = row.size.width(), h = row.size.height(), top = view.menuBar->sizeHint().height();
    ASSERT_GT(top, 0);
    EXPECT_EQ(view.menuBar->geometry(), QRect(0, 0, w, top));
    // At 400 by 300 the icon bar starts at x 348, and the drawing area is 348 px wide and 277 px
    // less the menu's height tall.
    EXPECT_EQ(view.picView3DIcon->geometry(), QRect(w - 52, top, 52, h - top));
    EXPECT_EQ(view.picView3DStatus->geometry(), QRect(0, h - 23, w - 52, 23));
    EXPECT_EQ(view.DrawingArea(), QRect(0, top, w - 52, h - top - 23));
    EXPECT_EQ(GlViewLayoutText(ControlOverlapProblems(view)), "");
  }
}

// The view opens beside its owner: its left edge at the owner's left edge
// plus half the owner's width, its top at the owner's top.
TEST_F(GlViewWindowTest, OpensAtTheMiddleOfItsOwnerAlongItsTop) {
  owner->setGeometry(120, 60, 800, 600);
  owner->show();
  QApplication::processEvents();
  const QRect main = owner->frameGeometry();
  frmOpenGLView view(owner.get());
  view.Form_Load();
  // Without frame borders this is x 120 + 800 / 2 = 520 and y 60.
  EXPECT_EQ(view.pos(), QPoint(main.left() + main.width() / 2, main.top()));
}

// A turn button held and let go: its repeat ends with the release.
TEST_F(GlViewWindowTest, LettingGoOfAHeldTurnButtonEndsItsRepeat) {
  frmOpenGLView view(owner.get());
  view.Form_Load();
  view.show();
  QToolButton* turn = view.SSRibbon1[0];
  const QPointF at(turn->width() / 2, turn->height() / 2);
  // Press and release are sent as separate events because click() would do both at once and leave
  // no time in which the button is held.
  QMouseEvent press(QEvent::MouseButtonPress, at, turn->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(turn, &press);
  ASSERT_TRUE(turn->isDown());
  EXPECT_TRUE(view.tmrRotate.isActive()) << "holding the button starts no repeat";
  QMouseEvent release(QEvent::MouseButtonRelease, at, turn->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(turn, &release);
  // Read after the release, so a step already taken while the button was held counts as the
  // starting point for the check below.
  const QStringList after = Labels(view);
  EXPECT_FALSE(view.tmrRotate.isActive()) << "the view turns on after the button was let go";
  // A tick still due finds no held button.
  view.tmrRotate_Timer();
  EXPECT_EQ(Labels(view), after);
}

// Turning with the mouse: the left button down turns the model with the
// pointer; once it is let go, moves turn nothing.
TEST_F(GlViewWindowTest, TheModelTurnsWithTheMouseOnlyWhileTheLeftButtonIsDown) {
  frmOpenGLView view(owner.get());
  view.Form_Load();
  view.show();
  // As Qt does, a move names no button of its own and reports the held ones separately; press and
  // release name the left button.
  const auto mouse = [&view](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    QMouseEvent e(type, at, view.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(&view, &e);
  };
  const QStringList start = Labels(view);
  mouse(QEvent::MouseButtonPress, QPointF(150, 150), Qt::LeftButton);
  mouse(QEvent::MouseMove, QPointF(200, 120), Qt::LeftButton);
  const QStringList turned = Labels(view);
  EXPECT_NE(turned, start) << "the pointer turned nothing";
  mouse(QEvent::MouseButtonRelease, QPointF(200, 120), Qt::NoButton);
  // This move goes far from the last point, so a drag still active would show in the labels.
  mouse(QEvent::MouseMove, QPointF(100, 200), Qt::NoButton);
  EXPECT_EQ(Labels(view), turned) << "moves turn the model after the button was let go";
}

TEST_F(GlViewWindowTest, RibbonAndKeysChangeTheViewAndOtherKeysPassOn) {
  frmOpenGLView view(owner.get());
  view.Form_Load();
  view.SSRibbon1[1]->click();
  view.SSRibbon1[12]->click();
  // Button 1 turns X by five degrees down, wrapping from 0 to 355, and button 12 adds ten percent
  // of zoom.
  EXPECT_EQ(Labels(view), (QStringList{"355", "270", "10", "110"}));
  view.SSRibbon1[9]->click();
  // The preset replaces all three angles but leaves the zoom at 110.
  EXPECT_EQ(Labels(view), (QStringList{"90", "0", "180", "110"}));
  struct Case {
    int key;
    QString text;
    bool accepted;
    int16_t white;
  } cases[] = {{Qt::Key_W, "w", true, -1}, {Qt::Key_Q, "q", false, -1}, {Qt::Key_S, "S", true, 0},
               {Qt::Key_W, "W", true, -1}, {Qt::Key_S, "s", true, 0}};
  // The keys run in order on one view: q comes after w to show that an unhandled key leaves the
  // white background at -1, and both letter cases are tried.
  for (const Case& c : cases) {
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
    // A new key event starts out accepted, so the flag is cleared first; afterwards it is set only
    // if the view took the key.
    press.setAccepted(false);
    QApplication::sendEvent(&view, &press);
    EXPECT_EQ(press.isAccepted(), c.accepted) << c.text.toStdString();
    EXPECT_EQ(view.scene().whiteBackground, c.white) << c.text.toStdString();
  }
}

TEST_F(GlViewWindowTest, BitmapSaveAsksWritesAndReportsAFailure) {
  gDefaultPathBmp = folders.user();
  frmOpenGLView view(owner.get());
  view.Form_Load();
  const std::string good = folders.user() + "/view.bmp";
  const std::string bad = folders.user() + "/missing/folder/view.bmp";
  // One answer for each of the three clicks below, in this order; the last path lies in a folder
  // that does not exist, so writing there must fail.
  ui.ScriptFiles({"", good, bad});

  view.SSRibbon1[16]->click();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  // The request is read in full before the next click adds another one to the list.
  const FileDialogRequest& r = ui.fileDialogs[0];
  EXPECT_EQ(r.title, "BMP-Datei Speichern");
  EXPECT_EQ(r.filter, "BMP-Dateien (*.bmp)|*.bmp");
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(r.fileName, "KeinName.bmp");
  EXPECT_EQ(r.defaultExtension, "bmp");
  EXPECT_EQ(r.initialFolder, folders.user());
  EXPECT_TRUE(r.save);
  // Counts the entries in the user folder, so it relies on nothing else having been written there
  // before.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.user()), {}), 0) << "cancelled, nothing written";

  view.SSRibbon1[16]->click();
  // Reading the file back with the format given proves that it is a real bitmap, not just that a
  // file exists.
  const QImage saved(QString::fromStdString(good), "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), view.DrawingArea().size());
  EXPECT_TRUE(ui.boxes.empty());

  view.SSRibbon1[16]->click();
  EXPECT_FALSE(std::filesystem::exists(bad));
  // The good save left the list empty, so this one box belongs to the failed save.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].title.find("Fehler"), std::string::npos);
}

TEST_F(GlViewWindowTest, CaptureIsTheDrawingAreaWithoutAPalette) {
  frmOpenGLView view(owner.get());
  view.Form_Load();
  const QImage picture = CaptureGlViewArea(view);
  EXPECT_EQ(picture.size(), view.DrawingArea().size());
  EXPECT_EQ(picture.format(), QImage::Format_RGB32);
  EXPECT_TRUE(picture.colorTable().isEmpty());
  // With a palette, as a 256-colour screen would have one: the picture is in
  // its colours.
  QList<QRgb> palette;
  // Entry i is the grey of level i, so the fill colour 100 has an exact match and the conversion
  // loses nothing.
  for (int i = 0; i < 256; ++i) palette << qRgb(i, i, i);
  QImage grey(4, 2, QImage::Format_RGB32);
  grey.fill(qRgb(100, 100, 100));
  const QImage wrapped = WrapBitmapAsPicture(grey, palette);
  EXPECT_EQ(wrapped.format(), QImage::Format_Indexed8);
  EXPECT_EQ(wrapped.colorTable(), palette);
  // On an indexed image pixel() returns the colour from the table, not the index.
  EXPECT_EQ(wrapped.pixel(3, 1), qRgb(100, 100, 100));
}

TEST_F(GlViewWindowTest, WithoutAContextOnlyTheViewCloses) {
  owner->show();
  frmOpenGLView view(owner.get());
  view.Form_Load();
  view.show();
  // The failure is called directly, so the test gives the same result whether or not the display
  // can provide a context.
  view.ContextFailed();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "ChoosePixelFormat failed");
  EXPECT_EQ(ui.boxes[0].flags, kMbOk);
  EXPECT_FALSE(view.isVisible());
  EXPECT_FALSE(view.loaded());
  EXPECT_EQ(gOpen3DView, 0);
  EXPECT_TRUE(owner->isVisible());
  EXPECT_TRUE(owner->isEnabled());
}

TEST_F(GlViewWindowTest, StlSaveDisablesTheOwnerUntilTheViewCloses) {
  frmOpenGLView view(owner.get());
  view.Form_Load();
  view.mnuFileSave->trigger();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "STL-Datei Speichern");
  // Disabling a widget in Qt does not reach child widgets that are windows of their own, which is
  // why the view can stay enabled here.
  EXPECT_FALSE(owner->isEnabled());
  EXPECT_TRUE(view.isEnabled()) << "the view stays usable over its disabled owner";
  view.close();
  EXPECT_TRUE(owner->isEnabled());
  EXPECT_EQ(gOpen3DView, 0);
}

TEST_F(GlViewWindowTest, MachiningPositionDialogTurnsTheView) {
  frmOpenGLView view(owner.get());
  view.Form_Load();
  QWidget* shownOver = nullptr;
  // The dialog runs its own event loop inside trigger(), so the steps must be queued beforehand;
  // they run once the dialog is the active modal widget. Without them trigger() would not return.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<frmStlSettings*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shownOver = dialog->parentWidget();
    // The dialog works with the view's angle, 270, and not with the stored 90.
    EXPECT_DOUBLE_EQ(dialog->sidbAngleY->Value(), 270);
    dialog->sidbAngleX->SetValue(30);
    dialog->Command1[0]->click();
  });
  view.mnuSettings->trigger();
  EXPECT_EQ(shownOver, &view);
  EXPECT_EQ(Labels(view), (QStringList{"30", "270", "10", "100"}));
  // The entered 30 goes back into the zone as 360 - 30 = 330, the reverse of the conversion at
  // load.
  EXPECT_FLOAT_EQ(gCurrentZoneElement.stlRotX, 330);
}

TEST_F(GlViewWindowTest, InfoShowsTheZoneOfTheDrawingOverTheView) {
  Mesh box = BoxMesh(0, 0, 0, 5, 5, 5);
  const int32_t index = LoadModel(box, 0, 0, 0, true);
  // Cleared so that the check below can only succeed if the command itself selects the zone.
  gSelectedElement = 0;
  frmOpenGLView view(owner.get());
  view.Form_Load();
  QWidget* shownOver = nullptr;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    shownOver = dialog->parentWidget();
    // Closing ends the modal loop and lets trigger() return.
    dialog->close();
  });
  view.mnuInfo->trigger();
  EXPECT_EQ(shownOver, &view);
  EXPECT_EQ(gSelectedElement, index);
  gSelectedElement = 0;
}

TEST_F(GlViewWindowTest, SectionCommandsRunTheirHooksAndAFullStoreHidesTheView) {
  frmOpenGLView view(owner.get());
  view.Form_Load();
  view.mnuUserSection->trigger();  // nothing wired: nothing happens
  std::vector<std::string> ran;
  view.onUserSection = [&] { ran.push_back("user"); };
  view.onPredefinedSection = [&] { ran.push_back("predefined"); };
  view.mnuUserSection->trigger();
  view.mnuVorSection->trigger();
  // The order shows that each menu command reached its own hook, and that the earlier trigger
  // without hooks left nothing pending.
  EXPECT_EQ(ran, (std::vector<std::string>{"user", "predefined"}));
  view.show();
  view.SectionFinished(false);
  EXPECT_TRUE(view.isVisible());
  view.SectionFinished(true);
  EXPECT_FALSE(view.isVisible());
}

TEST_F(GlViewWindowTest, SurfaceWindowsOpenAndUnloadTheView) {
  QtSurfaceWindows windows(owner.get());
  gOpen3DView = 1;
  windows.ShowOpenGLView();
  frmOpenGLView* view = windows.openGLView();
  ASSERT_NE(view, nullptr);
  // Whether a context can be made depends on the platform the test runs on, so both outcomes are
  // accepted and checked.
  if (view->contextReady()) {
    EXPECT_EQ(gOpen3DView, 2);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(ui.boxes.empty());
  } else {
    // Offscreen without a display: the message, and the program goes on.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "ChoosePixelFormat failed");
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(gOpen3DView, 0);
    // Loads the view again by hand, so that the unload below has a loaded view to close in this
    // branch too.
    gOpen3DView = 2;
    view->Form_Load();
  }
  windows.UnloadOpenGLView();
  // Unloading closes the view but keeps the object, so the pointer can still be asked.
  EXPECT_FALSE(view->loaded());
  EXPECT_EQ(gOpen3DView, 0);
}

}  // namespace
