// frmView3D and frmDisplay offscreen: the ribbons, the held-button repeat,
// the keys, the options dialog, closing, and the printout into a PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <utility>

#include "support/test_ports.h"
#include "view3d/toolpath_model.h"
#include "view3d/ui/frm_view3d.h"
#include "view3d/ui/screen_shot.h"

namespace {

class FrmView3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearView3DModel();
    gV3StepMode = 0;
    gV3ShowFlags = 15;
    AddView3DZeroPoint(0, 0, 0);
    AddView3DLineMove(false, 0, 0, 0, 5000, 0, 0);
    AddView3DLineMove(true, 5000, 0, 0, 5000, 3000, -1000);
    AddView3DArcMove(true, 5000, 3000, 5000, 5000, 5000, 7000, -1000);
    int32_t w = 0, h = 0;
    frmView3D::InitialPictureSize(w, h);
    PrepareView3DModel(w, h);
    view = new frmView3D(nullptr, nullptr, [this] { ++closed; }, [this] { ++repainted; });
    view->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    delete view;
    ClearView3DModel();
  }
  frmView3D* view = nullptr;
  int closed = 0, repainted = 0;
};

TEST_F(FrmView3DTest, OpensWithTheStartViewDrawnInTheShownBuffer) {
  EXPECT_EQ(view->windowTitle(), "3D-Ansicht");
  const std::array<QString, 4> labels = {"15", "0", "15", "100"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(view->lblView3DKoor[i]->text(), labels[i]) << i;
  EXPECT_FALSE(view->HScroll1->isEnabled());
  EXPECT_FALSE(view->SSRibbon1[12]->isVisible());
  EXPECT_FALSE(view->SSRibbon1[14]->isEnabled());
  // The buffer drawn last is shown; the next redraw goes to the other.
  const size_t shown = view->picture->shown == view->picBuff3D[0].get() ? 0 : 1;
  ASSERT_EQ(view->picture->shown, view->picBuff3D[shown].get());
  EXPECT_EQ(gV3Buffer, static_cast<int16_t>(1 - shown));
  int lit = 0;
  const RasterView3DSurface& b = *view->picBuff3D[shown];
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = 0; x < b.Width(); ++x) lit += b.Pixel(x, y) != 0;
  EXPECT_GT(lit, 100);
}

// The model is scaled and centred for the size the picture has when the
// window opens: the area left of the vertical bar and above the horizontal
// one, below the menu.
TEST_F(FrmView3DTest, TheModelIsFittedForThePictureAreaTheWindowOpensWith) {
  int32_t w = 0, h = 0;
  frmView3D::InitialPictureSize(w, h);
  const QRect area = view->picture->geometry();
  EXPECT_EQ(area.right() + 1, view->VScroll1->x());
  EXPECT_EQ(area.bottom() + 1, view->HScroll1->y());
  EXPECT_EQ(area.top(), view->menu->height());
  EXPECT_EQ(area.size(), QSize(w, h));
  EXPECT_EQ(view->picBuff3D[0]->Width(), w);
  EXPECT_EQ(view->picBuff3D[0]->Height(), h);
}

TEST_F(FrmView3DTest, RibbonsTurnZoomAndReset) {
  struct Case {
    int button;
    int16_t* angle;
    int16_t before, after;
  } turns[] = {{0, &gV3AngleX, 0, 355}, {1, &gV3AngleX, 358, 3}, {2, &gV3AngleY, 358, 3},
               {3, &gV3AngleY, 2, 357}, {4, &gV3AngleZ, 355, 0}, {5, &gV3AngleZ, 0, 355}};
  for (const Case& c : turns) {
    *c.angle = c.before;
    view->RibbonClick(c.button);
    EXPECT_EQ(*c.angle, c.after) << c.button;
  }
  struct Zoom {
    int button;
    double before, after;
    bool scroll;
  } zooms[] = {{6, 9.9, 10, true}, {6, 10, 10, true}, {7, 0.1, 0.1, false}, {7, 1.1, 1.0, false},
               {6, 1.0, 1.1, true}, {11, 3.0, 1.0, false}};
  for (const Zoom& z : zooms) {
    gV3Zoom[0] = gV3Zoom[1] = gV3Zoom[2] = z.before;
    view->RibbonClick(z.button);
    EXPECT_DOUBLE_EQ(gV3Zoom[0], z.after) << z.button << " " << z.before;
    EXPECT_DOUBLE_EQ(gV3Zoom[2], z.after);
    EXPECT_EQ(view->HScroll1->isEnabled(), z.scroll) << z.button << " " << z.before;
    EXPECT_EQ(view->VScroll1->isEnabled(), z.scroll) << z.button << " " << z.before;
    // The corner button that centres the view again goes with the bars.
    EXPECT_EQ(view->Command1->isEnabled(), z.scroll) << z.button << " " << z.before;
  }
  view->RibbonClick(6);
  view->HScroll1->setValue(0);
  EXPECT_DOUBLE_EQ(gV3ScrollX, 1);
  // The vertical bar: (value - 100) / 100, its middle no pan at all.
  for (const auto& [value, pan] : {std::pair{150, 0.5}, std::pair{100, 0.0}, std::pair{0, -1.0}}) {
    view->VScroll1->setValue(value);
    EXPECT_DOUBLE_EQ(gV3ScrollY, pan) << value;
  }
  view->RibbonClick(7);
  EXPECT_EQ(view->HScroll1->value(), 100);
  gV3AngleY = 40;
  view->RibbonClick(9);
  EXPECT_EQ(gV3AngleY, 0);
  EXPECT_EQ(view->lblView3DKoor[1]->text(), "0");
}

TEST_F(FrmView3DTest, BackgroundButtonAndKeys) {
  view->RibbonClick(13);
  EXPECT_EQ(view->picBuff3D[0]->Background(), 0xFFFFFFu);
  EXPECT_EQ(view->picBuff3D[1]->Background(), 0xFFFFFFu);
  QTest::keyClick(view, Qt::Key_S);
  EXPECT_EQ(view->picBuff3D[0]->Background(), 0u);
  EXPECT_EQ(view->picBuff3D[1]->Background(), 0u);
  QTest::keyClick(view, Qt::Key_W);
  EXPECT_EQ(view->picBuff3D[0]->Background(), 0xFFFFFFu);
  EXPECT_EQ(view->picBuff3D[1]->Background(), 0xFFFFFFu);
  // Steps are ignored while single step is off, also by the keys.
  gV3StepPos = 0;
  QTest::keyClick(view, Qt::Key_Plus, Qt::KeypadModifier);
  view->RibbonClick(15);
  EXPECT_EQ(gV3StepPos, 0);
  gV3StepMode = 1;
  QTest::keyClick(view, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(gV3StepPos, 1);
  // Onto the arc: its whole group is one step.
  QTest::keyClick(view, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(gV3StepPos, gV3MoveLast);
  QTest::keyClick(view, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(gV3StepPos, gV3MoveLast);
  gV3StepPos = 0;
  QTest::keyClick(view, Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(gV3StepPos, 0);
  EXPECT_EQ(gV3StepForward, 0);
}

TEST_F(FrmView3DTest, AHeldButtonRepeatsAndDoesNotStepAgainOnRelease) {
  gV3AngleZ = 0;
  // A short click acts once.
  QTest::mouseClick(view->SSRibbon1[4], Qt::LeftButton);
  EXPECT_EQ(gV3AngleZ, 5);
  // Held: first after 300 ms, then every 100 ms; the release adds nothing.
  QTest::mousePress(view->SSRibbon1[4], Qt::LeftButton);
  QTest::qWait(150);
  EXPECT_EQ(gV3AngleZ, 5);
  QElapsedTimer t;
  t.start();
  while (gV3AngleZ < 20 && t.elapsed() < 3000) QTest::qWait(10);
  QTest::mouseRelease(view->SSRibbon1[4], Qt::LeftButton);
  const int16_t held = gV3AngleZ;
  EXPECT_GE(held, 20);
  QTest::qWait(250);
  EXPECT_EQ(gV3AngleZ, held);
  EXPECT_FALSE(view->tmrView3D.isActive());
}

// A ribbon button held, its release gone where the window did not see it:
// the mouse says it is up, and the turning ends as at the release.
TEST_F(FrmView3DTest, View3DRibbonHeldLetGoWhereTheWindowCannotSeeItStopsTurning) {
  SettableInputDevices& mouse = DefaultTestPorts().inputs;
  mouse.ForgetAsks();
  mouse.Set(1, DeviceHold::kDown);
  mouse.Set(32, DeviceHold::kUp);
  const int16_t before = gV3AngleZ;
  QTest::mousePress(view->SSRibbon1[4], Qt::LeftButton);
  QElapsedTimer t;
  t.start();
  while (gV3AngleZ < before + 10 && t.elapsed() < 3000) QTest::qWait(10);
  EXPECT_GE(gV3AngleZ, before + 10);
  mouse.Set(1, DeviceHold::kUp);
  // The next step (within 100 ms, 300 given for a loaded machine) sees it.
  QTest::qWait(300);
  const int16_t let = gV3AngleZ;
  EXPECT_FALSE(view->tmrView3D.isActive());
  EXPECT_GT(mouse.AsksOf(PressHeldState::kView3DRibbon), 0u) << "the button's hold never asked under its own state";
  QTest::qWait(250);
  EXPECT_EQ(gV3AngleZ, let);
  QTest::mouseRelease(view->SSRibbon1[4], Qt::LeftButton);
  mouse.Set(1, DeviceHold::kUnknown);
  mouse.Set(32, DeviceHold::kUnknown);
}

// The display dialog opens with the step mode in force chosen, each of the
// four; single step off chooses the first and greys the options.
TEST_F(FrmView3DTest, DisplayDialogPreselectsTheStepModeInForce) {
  for (int16_t mode = 0; mode <= 4; ++mode) {
    gV3StepMode = mode;
    frmDisplay d(view);
    const size_t chosen = mode == 0 ? 0 : static_cast<size_t>(mode - 1);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(d.Option1[i]->isChecked(), i == chosen) << mode << " " << i;
    EXPECT_EQ(d.Check1[4]->isChecked(), mode != 0) << mode;
    EXPECT_EQ(d.Frame2->isEnabled(), mode != 0) << mode;
  }
  gV3StepMode = 0;
}

TEST_F(FrmView3DTest, DisplayDialogSetsFlagsAndStepMode) {
  {
    frmDisplay d(view);
    EXPECT_EQ(d.windowTitle(), "3D-Ansicht - Anzeige");
    EXPECT_EQ(d.Option1[1]->text(), "Ausgeführte Bewegungen anzeigen   (Vom Ende)");
    EXPECT_FALSE(d.Frame2->isEnabled());
    // OK without a change does not redraw.
    const int16_t buffer = gV3Buffer;
    d.OkClick();
    EXPECT_EQ(gV3Buffer, buffer);
  }
  frmDisplay d(view);
  d.Check1[1]->setChecked(false);
  d.Check1[4]->click();
  EXPECT_TRUE(d.Frame2->isEnabled());
  // Single step off again: its options grey with it, whatever the other boxes.
  d.Check1[4]->click();
  EXPECT_FALSE(d.Frame2->isEnabled());
  EXPECT_FALSE(d.Option1[1]->isEnabled());
  d.Check1[4]->click();
  EXPECT_TRUE(d.Option1[1]->isEnabled());
  d.Option1[1]->setChecked(true);
  const int16_t buffer = gV3Buffer;
  d.OkClick();
  EXPECT_EQ(gV3ShowFlags, 13);
  EXPECT_EQ(gV3StepMode, 2);
  EXPECT_EQ(gV3StepPos, gV3MoveLast);  // "(Vom Ende)" starts at the last move
  EXPECT_TRUE(view->SSRibbon1[15]->isEnabled());
  EXPECT_NE(gV3Buffer, buffer);
  gV3StepMode = 0;
}

TEST_F(FrmView3DTest, ClosingAnswersTheSimulationOnce) {
  gSimWaitReply = 0;
  view->close();
  EXPECT_EQ(gSimWaitReply, -1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(repainted, 1);
}

TEST(FrmView3DEmpty, AnEmptyPathOnlyShowsTheFirstBuffer) {
  ClearView3DModel();
  frmView3D view(nullptr, nullptr, [] {}, [] {});
  view.show();
  QApplication::processEvents();
  view.resize(700, 500);
  QApplication::processEvents();
  EXPECT_EQ(view.picture->shown, view.picBuff3D[0].get());
  EXPECT_EQ(gV3Buffer, 0);
  EXPECT_EQ(view.lblView3DKoor[0]->text(), "");
}

TEST_F(FrmView3DTest, PrintsOnePageIntoAPdf) {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("view.pdf"));
  printer.setColorMode(QPrinter::GrayScale);
  EXPECT_FALSE(IsColourPrinting(printer));
  printer.setColorMode(QPrinter::Color);
  EXPECT_TRUE(IsColourPrinting(printer));
  frmView3D printing(nullptr, &printer, [] {}, [] {});
  const double scale = gV3Scale;
  const int32_t x0 = gV3Points[0].screenX;
  printing.PrintFile();
  QFile pdf(dir.filePath("view.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
  EXPECT_EQ(gV3Scale, scale);
  EXPECT_EQ(gV3Points[0].screenX, x0);
}

// A printer that does not start (its file cannot be made): the message says
// so, and the busy pointer of the printout is gone before it and after.
TEST_F(FrmView3DTest, APrinterThatDoesNotStartSaysSoAndTheBusyPointerEnds) {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("missing/folder/view.pdf"));
  frmView3D printing(nullptr, &printer, [] {}, [] {});
  const QCursor* pointerBefore = QApplication::overrideCursor();
  QString message;
  bool pointerBackAtTheMessage = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    answer.stop();
    message = box->text();
    pointerBackAtTheMessage = QApplication::overrideCursor() == pointerBefore;
    box->accept();
  });
  answer.start(10);
  printing.PrintFile();
  answer.stop();
  EXPECT_FALSE(message.isEmpty()) << "no message for the printer that did not start";
  EXPECT_TRUE(pointerBackAtTheMessage) << "the busy pointer stood over the message";
  EXPECT_EQ(QApplication::overrideCursor(), pointerBefore) << "the busy pointer stayed after the failed printout";
  EXPECT_FALSE(QFile::exists(dir.filePath("missing/folder/view.pdf")));
}

}  // namespace

namespace {

// With ZARN_SCREEN_DIR set, saves the window as a user sees it.
TEST_F(FrmView3DTest, Screenshot) {
  const char* dir = std::getenv("ZARN_SCREEN_DIR");
  if (dir == nullptr) GTEST_SKIP() << "no screen folder";
  gV3AngleX = 330;
  view->RibbonClick(4);
  QApplication::processEvents();
  EXPECT_TRUE(view->grab().save(QString::fromUtf8(dir) + "/tool_path_view.png"));
}

}  // namespace

namespace {

TEST_F(FrmView3DTest, CapturesAWindowAreaAsShown) {
  // The drawing area's top-left part, as the shown buffer holds it.
  const int top = view->picture->y();
  const QImage area = CopyWindowRectToPicture(view, true, 0, top, 120, 80);
  ASSERT_EQ(area.size(), QSize(120, 80));
  const RasterView3DSurface& shown = *view->picture->shown;
  int differ = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) differ += (area.pixel(x, y) & 0xFFFFFF) != shown.Pixel(x, y);
  EXPECT_EQ(differ, 0);
  // Beyond the window: black.
  const QImage beyond = CopyWindowRectToPicture(view, true, view->width() - 10, 0, 30, 5);
  EXPECT_EQ(beyond.pixel(25, 2) & 0xFFFFFF, 0u);
  EXPECT_TRUE(CopyWindowRectToPicture(nullptr, true, 0, 0, 4, 4).size() == QSize(4, 4));
}

}  // namespace
