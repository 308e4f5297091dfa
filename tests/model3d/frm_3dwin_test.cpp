// frm3DWIN over a stand-in main window: it opens in the oblique view every
// time, the view buttons redraw, activation keeps the picture, and the
// dispatcher's placement at the owner's right edge.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include <cstdlib>
#include <memory>

#include "core/state.h"
#include "drawing/commands/engine.h"
#include "drawing/main_window_recorder.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "model3d/ui/frm_3dwin.h"
#include "model3d/ui/qt_section_dialogs.h"
#include "support/element_store_fixture.h"
#include "view3d/perspective_projection.h"

namespace {

// Drives the perspective window over a plain owner widget, with a small model written straight
// into the shared element store. SetUp builds the owner and the model, Open shows or reuses the
// window, and the tests then click its buttons and compare the surface's pixels through Picture
// and Inked. The view kind, the drawing state and the element store are globals, so TearDown
// resets them after the owner is gone. The tool test takes the longer path instead, from the
// dispatcher through an installed command host to its own main window.
class Frm3DWinTest : public ElementStoreTest {
 protected:
  void SetUp() override {
    ElementStoreTest::SetUp();
    ResetDrawingState();
    gWorkAreaWidth = 32000;
    gWorkAreaHeight = 20000;
    gPerspViewKind = 0;
    owner = std::make_unique<QWidget>();
    owner->setGeometry(100, 80, 900, 700);
    owner->show();
    // A model: the plain drawing's outline and two upright sections.
    AddLine(kElLine, 2000, 2000, 28000, 2000, 0);
    AddLine(kElLine, 28000, 2000, 28000, 18000, 0);
    AddLine(kElLine, 28000, 18000, 2000, 18000, 0);
    AddLine(kElLine, 2000, 18000, 2000, 2000, 0);
    AddLine(kElSection, 0, 6000, 30000, 6000, 11);
    AddLine(kElSection, 0, 14000, 30000, 14000, 12);
    // Both sections get the same closed outline, a trapezoid 26000 wide at y 0 and 12000 wide at y
    // 6000, so the model has depth between sections 11 and 12.
    for (int16_t s : {11, 12}) {
      AddLine(kElLine, 2000, 0, 28000, 0, s);
      AddLine(kElLine, 28000, 0, 20000, 6000, s);
      AddLine(kElLine, 20000, 6000, 8000, 6000, s);
      AddLine(kElLine, 8000, 6000, 2000, 0, s);
    }
  }
  void TearDown() override {
    owner.reset();
    gPerspViewKind = 0;
    ResetDrawingState();
    ElementStoreTest::TearDown();
  }
  void AddLine(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t section) {
    ElementRecord r;
    r.type = type, r.layer = 1, r.visible = -1, r.color = 0x0000FF, r.lineWidth = 1, r.linePattern = -1;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2, r.section = section;
    AppendElement(r);
  }
  // Hands the current window back in, null the first time, so that a later call can show the same
  // one again. The callback counts the repaints asked of the owner. The rounds of event processing
  // let queued show and paint events run before a test reads pixels.
  frm3DWIN* Open() {
    window = ShowPerspectiveWindow(owner.get(), window, [this] { ++repaints; });
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return window;
  }
  // Counts the pixels that are not pure white, a cheap proof that something was drawn.
  int32_t Inked() const {
    const RasterView3DSurface& s = window->pic3D->surface;
    int32_t n = 0;
    for (int32_t y = 0; y < s.Height(); ++y)
      for (int32_t x = 0; x < s.Width(); ++x) n += s.Pixel(x, y) != 0xFFFFFF;
    return n;
  }
  // Returns a copy, so a picture kept by a test does not change when the surface is redrawn. The
  // pixels are taken as one block of width times height, without gaps between rows.
  std::vector<uint32_t> Picture() const {
    const RasterView3DSurface& s = window->pic3D->surface;
    return {s.Bits(), s.Bits() + s.Width() * s.Height()};
  }
  std::unique_ptr<QWidget> owner;
  frm3DWIN* window = nullptr;
  int repaints = 0;
};

TEST_F(Frm3DWinTest, LayoutCaptionsAndTooltips) {
  Open();
  EXPECT_EQ(window->windowTitle(), "Perspektivische Ansicht");
  EXPECT_EQ(window->size(), QSize(281, 416));
  EXPECT_EQ(window->pic3D->geometry(), QRect(0, 4, 281, 369));
  struct Case {
    QPushButton* button;
    const char* name;
    const char* text;
    const char* tip;
    int left;
  } cases[] = {{window->comS, "comS", "S", "Schrägbild", 8},
               {window->comI, "comI", "I", "Isometrische Ansicht", 48},
               {window->comD, "comD", "D", "Dimetrische Ansicht", 88},
               {window->comT, "comT", "T", "Trimetrische Ansicht", 128},
               {window->comOK, "comOK", "Schließen", "", 168}};
  // The buttons stand 40 px apart, from x 8 to x 168, and their top at 384 lies below the picture,
  // which ends at 4 + 369 = 373.
  for (const Case& c : cases) {
    EXPECT_EQ(c.button->objectName(), c.name);
    EXPECT_EQ(c.button->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.tip));
    EXPECT_EQ(c.button->geometry().topLeft(), QPoint(c.left, 384)) << c.name;
  }
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(Frm3DWinTest, OpensInTheObliqueViewEveryTime) {
  Open();
  EXPECT_EQ(gPerspViewKind, 1);
  EXPECT_EQ(window->txtAnsichtTitel->text(), QString::fromUtf8("Schrägbild"));
  EXPECT_FLOAT_EQ(gPerspBaseScale, 0.006875f);
  // The clip limits equal the picture's size, 281 by 369, not the window's height of 416.
  EXPECT_EQ(gPerspClipRight, 281);
  EXPECT_EQ(gPerspClipBottom, 369);
  const std::vector<uint32_t> oblique = Picture();
  EXPECT_GT(Inked(), 300);

  struct Case {
    QPushButton* button;
    int16_t kind;
    const char* title;
  } cases[] = {{window->comI, 2, "Isometrische Ansicht"},
               {window->comD, 3, "Dimetrische Ansicht"},
               {window->comT, 4, "Trimetrische Ansicht"}};
  for (const Case& c : cases) {
    c.button->click();
    EXPECT_EQ(gPerspViewKind, c.kind);
    EXPECT_EQ(window->txtAnsichtTitel->text(), QString::fromUtf8(c.title));
    // Centred at the top of the picture.
    const QRect title = window->txtAnsichtTitel->geometry();
    EXPECT_EQ(title.top(), 4);
    // The tolerance of one pixel absorbs the integer halving: 281 / 2 gives 140, and an odd title
    // width loses half a pixel too.
    EXPECT_LE(std::abs(title.left() + title.width() / 2 - 281 / 2), 1) << c.title;
    EXPECT_GE(title.width(), window->txtAnsichtTitel->sizeHint().width()) << c.title << " is cut";
    EXPECT_NE(Picture(), oblique) << c.title;
  }
  // Dimetric, close, open again: oblique.
  window->comD->click();
  window->comOK->click();
  EXPECT_FALSE(window->isVisible());
  // Closing must put the view kind back to 0 and ask for exactly one repaint; the view changes
  // before it asked for none.
  EXPECT_EQ(gPerspViewKind, 0);
  EXPECT_EQ(repaints, 1);
  Open();
  EXPECT_EQ(gPerspViewKind, 1);
  // Pixel equality shows that nothing of the dimetric view survives the reopening.
  EXPECT_EQ(Picture(), oblique);
  // The frame's close request is refused: only comOK closes.
  window->close();
  EXPECT_TRUE(window->isVisible());
}

TEST_F(Frm3DWinTest, ActivationKeepsThePictureAndAViewButtonBringsItUpToDate) {
  Open();
  const std::vector<uint32_t> before = Picture();
  // The line goes into the store without the window being told, so the picture is now out of date
  // until a view button rebuilds it.
  AddLine(kElLine, 5000, 9000, 25000, 9000, 0);
  window->Form_Activate();
  Open();  // picking the tool again
  EXPECT_EQ(Picture(), before);
  window->comS->click();
  EXPECT_NE(Picture(), before);
  const std::vector<uint32_t> updated = Picture();
  window->comS->click();  // the same button twice: the same picture
  EXPECT_EQ(Picture(), updated);
}

TEST_F(Frm3DWinTest, SitsAtTheOwnersRightEdgeCentredInHeight) {
  Open();
  const QRect main = owner->frameGeometry(), own = window->frameGeometry();
  // A gap of 7 px stays at the right. Without frame borders the owner at 100, 80 with 900 by 700
  // gives left 100 + 900 - 281 - 7 = 712 and top 80 + (700 - 416) / 2 = 222.
  EXPECT_EQ(own.left(), main.left() + main.width() - own.width() - 7);
  EXPECT_EQ(own.top(), main.top() + (main.height() - own.height()) / 2);
  // Moved away and picked again: back at its place, picture kept.
  const std::vector<uint32_t> before = Picture();
  window->move(10, 10);
  Open();
  EXPECT_EQ(window->frameGeometry().topLeft(), own.topLeft());
  EXPECT_EQ(Picture(), before);
}

// Counts the drawing area's hide-and-show.
struct HideShowCounter : QObject {
  int hides = 0, shows = 0;
  // Returning false lets each event go on to the drawing area, so counting does not alter its
  // behaviour.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::HideToParent) ++hides;
    if (e->type() == QEvent::ShowToParent) ++shows;
    return false;
  }
};

TEST_F(Frm3DWinTest, Tool1072OpensTheWindowOverTheMainWindow) {
  // The log and the services are declared before the main window because it works with them and
  // must be destroyed first.
  MainWindowLog log;
  RecordingServices services{log};
  frmMain main{services};
  main.setGeometry(50, 40, 1000, 700);
  main.show();
  HideShowCounter counter;
  main.picSizeDrawFrame->installEventFilter(&counter);
  ModelCommandHost host(main);
  CommandHostPort().Install(&host);
  gMainWindowMode = 1;
  gDrawFrameReady = -1;
  DispatchDrawingTool(1072);
  QApplication::processEvents();
  // The lookup by object name also proves that the window was created as a child of the main
  // window.
  auto* shown = main.findChild<frm3DWIN*>("frm3DWIN");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->parentWidget(), &main);
  EXPECT_EQ(gPerspViewKind, 1);
  shown->comT->click();
  shown->comOK->click();
  EXPECT_EQ(gPerspViewKind, 0);
  // One hide and one show in total, over opening, changing the view and closing.
  EXPECT_EQ(counter.hides, 1);
  EXPECT_EQ(counter.shows, 1);
  // Picked again: the same window, oblique again.
  DispatchDrawingTool(1072);
  EXPECT_EQ(main.findChildren<frm3DWIN*>().size(), 1);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(gPerspViewKind, 1);
  // The host is a local of this test, so the port must let go of it before it is destroyed.
  CommandHostPort().Install(nullptr);
}

// With ZARN_SCREEN_DIR set (and a real display), saves the window and the
// whole screen as a user sees them.
TEST_F(Frm3DWinTest, Screenshot) {
  const char* dir = std::getenv("ZARN_SCREEN_DIR");
  if (dir == nullptr) GTEST_SKIP() << "no screen folder";
  Open();
  window->comI->click();
  // The window has to be painted before it is grabbed, hence several rounds of events after the
  // click.
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(dir) + "/perspective_window.png"));
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->grabWindow(0).save(QString::fromUtf8(dir) + "/perspective_screen.png"));
}

}  // namespace
