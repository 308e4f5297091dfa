// frmMain's events with real Qt mouse and key events, offscreen: the status
// line and its controls, the key preview, the drawing area's mouse code,
// resize and scroll bars, the CNC editor's line normalisation and the typed
// coordinates.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include "core/services/status_bar.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/view_window.h"
#include "drawing/mainwindow/drawing_services.h"
#include "drawing/mainwindow/modes.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/mainwindow/state.h"
#include "drawing/mainwindow/status_line.h"
#include "drawing/pointer/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/main_area_host.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/ui/status_line.h"
#include "drawing/ui/status_pictures.h"
#include "files/state.h"
#include "main_window_recorder.h"
#include "startup/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace {

// The display's own routines behind the window, and its indicators.
class EventServices final : public DrawingMainServices {
 public:
  frmMain* window = nullptr;
  int16_t QuerySaveChanges() override { return -1; }
  void ShowCurrentLayer() override {
    if (window) window->ShowCurrentLayer();
  }
  void ShowCurrentLineStyle() override {
    if (window) window->ShowCurrentLineStyle();
  }
};

// Upper-cases a line as the normaliser would, and counts the service window.
class RecordingNeighbours final : public MainNeighbours {
 public:
  std::string FormatCncLine(const std::string& text, int16_t length) override {
    lengths.push_back(length);
    std::string s = text;
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }
  void ShowServiceFunctions() override { ++serviceWindows; }
  std::vector<int16_t> lengths;
  int serviceWindows = 0;
};

class MainEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMainWindowGlobals();
    window = std::make_unique<frmMain>(services);
    services.window = window.get();
    MainWindowLoadPort().Install(window.get());
    DrawFramePort().Install(window->picSizeDrawFrame->frame());
    ViewControlsPort().Install(window->picSizeDrawFrame);
    host = std::make_unique<MainDrawingAreaHost>(*window);
    DrawingAreaHostPort().Install(host.get());
    MainNeighboursPort().Install(&neighbours);
    window->Form_Load({});
    window->resize(1000, 700);
    window->show();
    QApplication::setActiveWindow(window.get());
    StartNewDrawing(window->Context());
    QApplication::processEvents();
    // The whole table, no snapping unless a test asks for it.
    RelayoutDrawFrame();
    gGridFlags = 0;
  }
  void TearDown() override {
    TestPorts& neutral = DefaultTestPorts();
    MainWindowLoadPort().Install(&neutral.load);
    DrawFramePort().Install(&neutral.frame);
    ViewControlsPort().Install(&neutral.controls);
    DrawingAreaHostPort().Install(&neutral.drawingAreaHost);
    MainNeighboursPort().Install(&neutral.neighbours);
    window.reset();
    CloseAllStores();
    ResetMainWindowGlobals();
  }
  StatusLine& Status() { return *window->picStatusZeile2(); }
  QWidget* Frame() { return window->picSizeDrawFrame->frame(); }
  // A key down and up at the widget, which first takes the focus.
  static void Key(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    target->setFocus();
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &up);
  }
  static void TypeText(QWidget* target, const QString& text) {
    for (QChar c : text) Key(target, c.toUpper().unicode(), Qt::NoModifier, QString(c));
  }
  static void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, mods);
    QApplication::sendEvent(target, &e);
  }
  static void Click(QWidget* target, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(target, QEvent::MouseButtonPress, at, button, mods);
    Mouse(target, QEvent::MouseButtonRelease, at, button, mods);
  }

  TestFolders folders;
  RecordingUi ui;
  EventServices services;
  RecordingNeighbours neighbours;
  std::unique_ptr<frmMain> window;
  std::unique_ptr<MainDrawingAreaHost> host;
};

TEST_F(MainEventsTest, CoordinateBoxesStandFromTheLeftInTheirOrderAndOnlyWhenAllowed) {
  gCoordinateModeMask = 15;
  Status().InitCoordinateBoxes();
  int lastX = -1;
  for (size_t i = 0; i < 4; ++i) {
    QLabel* caption = Status().lblKoorText[i];
    EXPECT_FALSE(caption->isHidden());
    EXPECT_GT(caption->x(), lastX);
    EXPECT_EQ(Status().lblKoordinate[i]->x(), caption->x() + caption->width());
    lastX = Status().lblKoordinate[i]->x();
  }
  EXPECT_EQ(Status().lblKoorText[0]->text(), "KA :");
  EXPECT_EQ(Status().lblKoorText[3]->text(), "PR :");
  for (int16_t mask : {3, 12}) {
    gCoordinateModeMask = mask;
    Status().InitCoordinateBoxes();
    for (QLabel* caption : Status().lblKoorText) EXPECT_TRUE(caption->isHidden()) << mask;
  }
  gCoordinateModeMask = 5;
  Status().InitCoordinateBoxes();
  EXPECT_FALSE(Status().lblKoorText[0]->isHidden());
  EXPECT_TRUE(Status().lblKoorText[1]->isHidden());
}

TEST_F(MainEventsTest, IndicatorsFollowLayerLineStyleAndConstructionSnap) {
  gCurrentLayer = 9;
  window->ShowCurrentLayer();
  EXPECT_FALSE(Status().picLineType->isHidden());
  EXPECT_FALSE(Status().LineTypeUpDown->isHidden());
  EXPECT_EQ(Status().lblLayerName->text(), "Layer 9");
  ASSERT_NE(window->abMain.FindTool(2902), nullptr);
  EXPECT_EQ(window->abMain.FindTool(2902)->pictureId, 309);
  gCurrentLayer = 8;
  window->ShowCurrentLayer();
  EXPECT_TRUE(Status().picLineType->isHidden());
  EXPECT_TRUE(Status().LineTypeUpDown->isHidden());

  gCurrentLineWidth = 3;
  gCurrentLineType = 8;
  window->ShowCurrentLineStyle();
  // Picture 400 + 8 x (thickness - 1) + (style - 1) on every line-style tool.
  for (int32_t id : {1008, 21008, 2901}) {
    if (const CommandTool* tool = window->abMain.FindTool(id)) {
      EXPECT_EQ(tool->pictureId, 423) << id;
    }
  }
  ASSERT_NE(window->abMain.FindTool(1008), nullptr);
  EXPECT_EQ(Status().picLinie->toolTip(), "Dick");
  EXPECT_EQ(Status().picLineType->toolTip(), "Getrennt");

  gGridFlags = 0;
  Click(Status().imgKonstruktFang, {5, 5}, Qt::LeftButton);
  EXPECT_EQ(gGridFlags & 8, 8);
  EXPECT_EQ(Status().imgKonstruktFang->toolTip(), "Konstruktionsfang Ein");
  EXPECT_EQ(Status().imgKonstruktFang->pixmap().toImage(), StatusPicture(311).toImage());
  // The hover search runs for the snap.
  EXPECT_EQ(gPickFlags, 1);
  EXPECT_TRUE(window->Timer2->isActive());
  Click(Status().imgKonstruktFang, {5, 5}, Qt::LeftButton);
  EXPECT_EQ(gGridFlags & 8, 0);
  EXPECT_EQ(Status().imgKonstruktFang->pixmap().toImage(), StatusPicture(310).toImage());
  EXPECT_EQ(gPickFlags, 0);
  EXPECT_FALSE(window->Timer2->isActive());
}

TEST_F(MainEventsTest, UpDownButtonsStepAndWrap) {
  struct Case {
    UpDownControl* control;
    int16_t* value;
    int16_t from;
    bool up;
    int16_t to;
  };
  for (const Case& c : {Case{Status().LayUpDown, &gCurrentLayer, 1, false, 9},
                        Case{Status().LayUpDown, &gCurrentLayer, 9, true, 1},
                        Case{Status().LayUpDown, &gCurrentLayer, 4, true, 5},
                        Case{Status().LineTypeUpDown, &gCurrentLineType, 8, true, 1},
                        Case{Status().LineTypeUpDown, &gCurrentLineType, 1, false, 8},
                        Case{Status().LinieUpDown, &gCurrentLineWidth, 3, true, 1},
                        Case{Status().LinieUpDown, &gCurrentLineWidth, 1, false, 3}}) {
    *c.value = c.from;
    (c.up ? c.control->up : c.control->down)->click();
    EXPECT_EQ(*c.value, c.to) << c.control->objectName().toStdString() << " from " << c.from;
  }
  EXPECT_EQ(Status().lblLayerName->text(), "Layer 5");
}

TEST_F(MainEventsTest, ViewKeysChangeNothingButThePointerWhenTheViewIsAlreadyThere) {
  window->SetViewToolsChecked(false);
  const int32_t x0 = gViewXMin, x1 = gViewXMax;
  const float scale = gViewScale;
  Key(Frame(), Qt::Key_F3);  // the whole table is shown already
  EXPECT_EQ(gViewXMin, x0);
  EXPECT_EQ(gViewXMax, x1);
  EXPECT_EQ(gViewScale, scale);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A zoomed view, shown: F4 changes nothing either.
  window->SetViewToolsChecked(true);
  gViewXMin = 100, gViewXMax = 5000;
  Key(Frame(), Qt::Key_F4);
  EXPECT_EQ(gViewXMin, 100);
  EXPECT_EQ(gViewXMax, 5000);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Shift+F3 chooses layer 3, Ctrl+F8 wraps the line type.
  Key(Frame(), Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(gCurrentLayer, 3);
  gCurrentLineType = 8;
  Key(Frame(), Qt::Key_F8, Qt::ControlModifier);
  EXPECT_EQ(gCurrentLineType, 1);
}

TEST_F(MainEventsTest, DeleteWhileACoordinateBoxIsTypedIntoReachesTheBox) {
  gMarkerFlags = 2;  // a reference point would be deleted otherwise
  window->OpenCoordinateBox(0);
  CoordinateEdit* box = Status().txtKoordinate[0];
  box->setText("123");
  box->setCursorPosition(0);
  Key(box, Qt::Key_Delete);
  EXPECT_EQ(box->text(), "23");
  EXPECT_EQ(gMarkerFlags, 2);
}

TEST_F(MainEventsTest, InTheCncEditorOnlyTheHelpKeyAndTheServiceChordAct) {
  EnterCncEditorMode(window->Context());
  ASSERT_EQ(gMainWindowMode, 2);
  const int16_t grid = gGridFlags, layer = gCurrentLayer;
  Key(window->txtCNCEdit, Qt::Key_F2);
  Key(window->txtCNCEdit, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(gGridFlags, grid);
  EXPECT_EQ(gCurrentLayer, layer);
  Key(window->txtCNCEdit, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(neighbours.serviceWindows, 1);
  EXPECT_TRUE(window->txtCNCEdit->toPlainText().isEmpty());
  // F1 going down alone is kept for its release.
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  window->txtCNCEdit->setFocus();
  QApplication::sendEvent(window->txtCNCEdit, &f1);
  EXPECT_EQ(gF1Pressed, -1);
}

TEST_F(MainEventsTest, RightClickAtFullViewOffersNoZoomOutAndCodesCombineButtonsAndModifiers) {
  Click(Frame(), {40, 40}, Qt::RightButton);
  ASSERT_NE(window->abMain.FindTool(2900), nullptr);
  EXPECT_FALSE(window->abMain.FindTool(2900)->enabled);
  EXPECT_FALSE(window->abMain.FindTool(2905)->enabled);
  EXPECT_TRUE(window->abMain.FindTool(2901)->enabled);
  EXPECT_EQ(gMouseCode, 0);
  // Left pressed, right released: code 0, nothing.
  Mouse(Frame(), QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton);
  Mouse(Frame(), QEvent::MouseButtonRelease, {40, 40}, Qt::RightButton);
  EXPECT_EQ(gMouseCode, 0);
  // A left click hands the pointer position to the engine.
  Mouse(Frame(), QEvent::MouseMove, {40, 40}, Qt::NoButton);
  Click(Frame(), {40, 40}, Qt::LeftButton);
  EXPECT_EQ(gPrevPointX, gCursorX);
  EXPECT_EQ(gPrevPointY, gCursorY);
}

TEST_F(MainEventsTest, MovesFollowThePointerOnlyAlongTheFreeAxisWithShiftOrCtrl) {
  Mouse(Frame(), QEvent::MouseMove, {40, 50}, Qt::NoButton);
  EXPECT_EQ(gCursorPixelX, 40);
  Mouse(Frame(), QEvent::MouseMove, {70, 80}, Qt::NoButton, Qt::ShiftModifier);
  EXPECT_EQ(gCursorPixelY, 80);
  EXPECT_EQ(gLastMovePixelX, 40);
  Mouse(Frame(), QEvent::MouseMove, {90, 20}, Qt::NoButton, Qt::ControlModifier);
  EXPECT_EQ(gLastMovePixelX, 90);
  EXPECT_EQ(gLastMovePixelY, 80);
  // The coordinate boxes show the pointer from the reference point (KA, PA)
  // and from the previous point (KR, PR), in millimetres; polar as the
  // angle in degrees and the length. The points are placed round where the
  // pointer lands, so that the figures are worked out by hand: 3, 4 from the
  // reference point (53.13 degrees, 5) and -5, 0 from the previous one.
  const int32_t atX = gCursorX, atY = gCursorY;
  gReferencePointX = atX - 300, gReferencePointY = atY - 400;
  gPrevPointX = atX + 500, gPrevPointY = atY;
  Mouse(Frame(), QEvent::MouseMove, {60, 60}, Qt::NoButton);
  Mouse(Frame(), QEvent::MouseMove, {90, 80}, Qt::NoButton);
  ASSERT_EQ(gCursorX, atX);
  ASSERT_EQ(gCursorY, atY);
  const char* const captions[4] = {"KA :", "KR :", "PA :", "PR :"};
  const char* const shown[4] = {"3.00 ,  4.00", "-5.00 ,  0.00", "53.13 ,  5.00", "180.00 ,  5.00"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Status().lblKoorText[i]->text().toStdString(), captions[i]);
    EXPECT_EQ(Status().lblKoordinate[i]->text().toStdString(), shown[i]) << captions[i];
  }
}

TEST_F(MainEventsTest, AResizeToTheSameSizeLaysNothingOutAndProgramBarValuesDoNotMoveTheView) {
  DrawingArea* area = window->picSizeDrawFrame;
  QResizeEvent same(area->size(), area->size());
  QApplication::sendEvent(area, &same);  // the size of the last layout
  gFrameWidthPx = -1;                    // a layout would set it again
  QApplication::sendEvent(area, &same);
  EXPECT_EQ(gFrameWidthPx, -1);

  const int32_t pos = gScrollPosX;
  area->horizontalBar()->setEnabled(true);
  gScrollStateX = 2;
  area->horizontalBar()->setValue(area->horizontalBar()->value() + 100);
  EXPECT_EQ(gScrollPosX, pos);
  EXPECT_EQ(gScrollStateX, 0);

  // The frame's navigation keys move the bars; Page Up with a modifier does nothing.
  QScrollBar* h = area->horizontalBar();
  QScrollBar* v = area->verticalBar();
  v->setEnabled(true);
  h->setRange(-1000, 1000);
  v->setRange(-1000, 1000);
  h->setSingleStep(10);
  v->setPageStep(100);
  h->setValue(0);
  v->setValue(0);
  Key(Frame(), Qt::Key_Right);
  EXPECT_EQ(h->value(), 10);
  Key(Frame(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(h->value(), 10);
  Key(Frame(), Qt::Key_PageDown);
  EXPECT_EQ(v->value(), 100);
  Key(Frame(), Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(v->value(), 100);
  Key(Frame(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(v->value(), 1000);
}

TEST_F(MainEventsTest, EnterAfterTypingNormalisesTheLineAndMarksTheProgramChanged) {
  EnterCncEditorMode(window->Context());
  QPlainTextEdit* editor = window->txtCNCEdit;
  gDrawingModified = 0;
  TypeText(editor, "g1 x5");
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_EQ(GetStatusPanelText(kPanelInfo), "Zeile : 1    Spalte : 6");
  gProgramOutdated = 0;
  Key(editor, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(editor->document()->findBlockByNumber(0).text(), "G1 X5");
  EXPECT_EQ(neighbours.lengths, std::vector<int16_t>{5});
  EXPECT_EQ(gProgramOutdated, -1);
  EXPECT_EQ(editor->document()->blockCount(), 2);

  // Left and Right leave a typed line as it is, Up normalises it.
  TypeText(editor, "m3");
  Key(editor, Qt::Key_Left);
  Key(editor, Qt::Key_Right);
  EXPECT_EQ(editor->document()->findBlockByNumber(1).text(), "m3");
  Key(editor, Qt::Key_Up);
  EXPECT_EQ(editor->document()->findBlockByNumber(1).text(), "M3");
  EXPECT_EQ(editor->textCursor().blockNumber(), 0);

  // A click into another line after typing normalises the line left.
  QTextCursor c = editor->textCursor();
  c.movePosition(QTextCursor::End);
  editor->setTextCursor(c);
  TypeText(editor, "x1");
  Click(editor->viewport(), {5, 3}, Qt::LeftButton);
  EXPECT_EQ(editor->document()->findBlockByNumber(1).text(), "M3X1");
}

TEST_F(MainEventsTest, TypedCoordinatesClickAtThePointTheCellMeans) {
  gCoordinateModeMask = 15;
  Status().InitCoordinateBoxes();
  gReferencePointX = 1000, gReferencePointY = 2000;
  // KA: 50 mm, 20 mm from the reference point.
  window->OpenCoordinateBox(0);
  Status().txtKoordinate[0]->setText("50,20");
  Key(Status().txtKoordinate[0], Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(gPrevPointX, 6000);
  EXPECT_EQ(gPrevPointY, 4000);
  EXPECT_TRUE(Status().txtKoordinate[0]->isHidden());
  EXPECT_TRUE(Frame()->hasFocus());

  // KR ",-10": x as shown, 10 mm down from the previous point.
  gCursorX = 6300, gCursorY = 4500;
  window->picSizeDrawFrame->ShowCursorCoordinates();
  window->OpenCoordinateBox(1);
  Status().txtKoordinate[1]->setText(",-10");
  Key(Status().txtKoordinate[1], Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(gPrevPointX, 6300);
  EXPECT_EQ(gPrevPointY, 3000);

  // A decimal part with blanks around it.
  window->OpenCoordinateBox(0);
  Status().txtKoordinate[0]->setText(" 40.004 , 0");
  Key(Status().txtKoordinate[0], Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(gPrevPointX, 5000);

  // Escape closes the cell without a point.
  window->OpenCoordinateBox(2);
  Status().txtKoordinate[2]->setText("90,25");
  Key(Status().txtKoordinate[2], Qt::Key_Escape);
  EXPECT_TRUE(Status().txtKoordinate[2]->isHidden());
  EXPECT_EQ(gPrevPointX, 5000);
}

TEST_F(MainEventsTest, TabMovesOnlyThroughAllowedCells) {
  gCoordinateModeMask = 15;
  Status().InitCoordinateBoxes();
  window->OpenCoordinateBox(0);
  Key(Status().txtKoordinate[0], Qt::Key_Tab);
  EXPECT_TRUE(Status().txtKoordinate[0]->isHidden());
  EXPECT_FALSE(Status().txtKoordinate[1]->isHidden());
  // A letter outside the accepted set never reaches the box.
  Key(Status().txtKoordinate[1], Qt::Key_Q, Qt::NoModifier, "q");
  EXPECT_FALSE(Status().txtKoordinate[1]->text().contains('q'));
  Key(Status().txtKoordinate[1], Qt::Key_Escape);

  // One allowed cell: Tab keeps it open (and beeps).
  gCoordinateModeMask = 5;
  Status().InitCoordinateBoxes();
  window->OpenCoordinateBox(0);
  Key(Status().txtKoordinate[0], Qt::Key_Tab);
  EXPECT_FALSE(Status().txtKoordinate[0]->isHidden());
  EXPECT_TRUE(Status().txtKoordinate[1]->isHidden());
}

}  // namespace

namespace {

// Keeps pictures of the window when ZARN_MAIN_WINDOW_PNG names a file stem.
void KeepPicture(frmMain& w, const char* suffix) {
  const QByteArray stem = qgetenv("ZARN_MAIN_WINDOW_PNG");
  if (stem.isEmpty()) return;
  // The status panels as the program's services would have written them.
  for (int32_t panel : {kPanelTitle, kPanelPrompt, kPanelInfo})
    w.SetPanelText(panel, QString::fromStdString(GetStatusPanelText(panel)));
  QApplication::processEvents();
  w.grab().save(QString::fromUtf8(stem) + suffix + ".png");
}

TEST_F(MainEventsTest, TheRepaintShowsCrossAndPickBoxWhereTheyStood) {
  gCoordinateModeMask = 15;
  Status().InitCoordinateBoxes();
  gCrossColor = 0xFFFFFF;  // the XOR pen inverts what lies under the cross
  gPickFlags = 1;
  // The overlay as the hover search left it when it came on.
  window->picSizeDrawFrame->picDrawFrame_Paint();
  Mouse(Frame(), QEvent::MouseMove, {120, 90}, Qt::NoButton);
  PaintSurface* surface = window->picSizeDrawFrame->frame();
  const QImage shown = surface->ComposedImage();
  surface->Cls();
  EXPECT_NE(surface->ComposedImage(), shown);
  window->picSizeDrawFrame->picDrawFrame_Paint();
  EXPECT_EQ(surface->ComposedImage(), shown);
  // The pick box's corner beside the cross.
  const QRgb background = surface->PersistentImage().pixel(115, 85);
  EXPECT_NE(shown.pixel(115, 85), background);
  window->OpenCoordinateBox(1);
  QApplication::processEvents();
  KeepPicture(*window, "-drawing");

  EnterCncEditorMode(window->Context());
  TypeText(window->txtCNCEdit, "n10 g0 x10");
  QApplication::processEvents();
  KeepPicture(*window, "-cnc");
  EXPECT_EQ(GetStatusPanelText(kPanelInfo), "Zeile : 1    Spalte : 11");
}

}  // namespace

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QThread>

#include "drawing/commands/command_host.h"
#include "drawing/commands/engine.h"
#include "drawing/ui/qt_plot_printing.h"
#include "cam/linker/link_paint.h"
#include "cam/ports.h"
#include "core/records/element_kinds.h"
#include "core/stores/record_access.h"
#include "drawing/display/redraw.h"
#include "drawing/ui/link_host.h"

namespace {

// The placement commands' file dialog as if a symbol had been loaded.
class LoadedSymbolHost final : public CommandHost {
 public:
  bool LoadFileForPlacement(int16_t) override { return true; }
};

// Holds the window on the screen for ZARN_MAIN_WINDOW_HOLD_MS (a look
// under a real X server).
void HoldForLook() {
  const int ms = qEnvironmentVariableIntValue("ZARN_MAIN_WINDOW_HOLD_MS");
  for (int waited = 0; waited < ms; waited += 20) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
}

TEST_F(MainEventsTest, PlacementAndPlotFramesFollowThePointerAndThePlotShowsItsScale) {
  LoadedSymbolHost symbolHost;
  ScopedPort<CommandHost> hostScope(CommandHostPort(), &symbolHost);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(folders.program() + "/plot.pdf"));
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                    QPageLayout::Millimeter));
  QtPlotPrinting plot(printer);
  ScopedPort<PlotPrinting> plotScope(PlotPrintingPort(), &plot);
  PaintSurface* surface = window->picSizeDrawFrame->frame();

  // A loaded symbol of 30 by 20 mm: its frame follows the pointer.
  gPlaceSrcX1 = 0, gPlaceSrcY1 = 2000, gPlaceSrcX2 = 3000, gPlaceSrcY2 = 0;
  gCadFunction = 0;
  SetActiveCadFunction(1053);
  ASSERT_EQ(gCadFunctionRunning, 1);
  Mouse(Frame(), QEvent::MouseMove, {300, 250}, Qt::NoButton);
  const QImage atFirst = surface->ComposedImage();
  Mouse(Frame(), QEvent::MouseMove, {420, 300}, Qt::NoButton);
  const QImage atSecond = surface->ComposedImage();
  EXPECT_NE(atFirst, atSecond);
  EXPECT_EQ(GetStatusPanelText(kPanelPrompt), "Position wählen");
  KeepPicture(*window, "-symbol");
  HoldForLook();

  // The fixed plot frame at the pointer, the scale in the information panel.
  gPrintScaleDrawing = 2;
  gPrintScalePrinter = 1;
  SetActiveCadFunction(2000);
  // Drawing 2 to printer 1 prints at half size: the sheet's footer and the
  // panel both read 1 : 2.
  EXPECT_EQ(GetStatusPanelText(kPanelInfo), "Maßstab 1 : 2");
  EXPECT_NEAR(gPlotPaperWidth, 19000, 1);
  // The panel as the program's neighbours show it (this fixture's only count).
  window->abMain.SetVisible(802, true);
  window->abMain.RedrawTool(802);
  Mouse(Frame(), QEvent::MouseMove, {350, 300}, Qt::NoButton);
  const QImage plotFrame = surface->ComposedImage();
  Mouse(Frame(), QEvent::MouseMove, {120, 450}, Qt::NoButton);
  EXPECT_NE(surface->ComposedImage(), plotFrame);
  KeepPicture(*window, "-plot");
  HoldForLook();
}

// The line-style pictures 400..423: the picture of dash style t shows its
// 16-bit mask from bit 15 at the left, each bit a sixteenth of the width,
// for every thickness.
TEST_F(MainEventsTest, EveryLineStylePictureShowsItsDashPattern) {
  // The masks of the eight styles, "Ausgezogen" to "Getrennt".
  const uint16_t masks[8] = {0xFFFF, 0xF81F, 0xC3C3, 0xF1C7, 0x8888, 0xF087, 0xCF27, 0xF24F};
  for (int width = 1; width <= 3; ++width) {
    for (int type = 1; type <= 8; ++type) {
      const QImage picture = StatusPicture(400 + 8 * (width - 1) + (type - 1)).toImage();
      ASSERT_FALSE(picture.isNull()) << width << " " << type;
      std::string seen, expected;
      for (int bit = 0; bit < 16; ++bit) {
        const int x = (2 * bit + 1) * picture.width() / 32;  // the middle of the bit's sixteenth
        bool ink = false;
        for (int y = 0; y < picture.height(); ++y) ink = ink || qAlpha(picture.pixel(x, y)) > 0;
        seen += ink ? '#' : '.';
        expected += (masks[type - 1] >> (15 - bit) & 1) != 0 ? '#' : '.';
      }
      EXPECT_EQ(seen, expected) << "width " << width << ", style " << type;
    }
  }
}

// The linker's host on the real window: link states are painted in their own
// colour, not with the XOR pen the frame rests in after a redraw, and the
// hover search comes back as it was before the link.
class LinkHostOnTheWindow : public MainEventsTest {
 protected:
  void SetUp() override {
    MainEventsTest::SetUp();
    linkHost = std::make_unique<QtLinkHost>(*window);
    linkScope = std::make_unique<ScopedPort<LinkHost>>(LinkHostPort(), linkHost.get());
  }
  void TearDown() override {
    linkScope.reset();
    linkHost.reset();
    MainEventsTest::TearDown();
  }
  // Pixels of one colour in what the frame keeps.
  int PixelsOf(int32_t colour) {
    const QImage& kept = window->picSizeDrawFrame->frame()->PersistentImage();
    const QRgb want = QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF).rgb() & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < kept.height(); ++y)
      for (int x = 0; x < kept.width(); ++x) n += (kept.pixel(x, y) & 0xFFFFFF) == want ? 1 : 0;
    return n;
  }
  std::unique_ptr<QtLinkHost> linkHost;
  std::unique_ptr<ScopedPort<LinkHost>> linkScope;
};

TEST_F(LinkHostOnTheWindow, LinkStatesArePaintedInTheirOwnColourOverTheDrawing) {
  ElementRecord line;
  line.type = kElLine;
  line.layer = 1;
  line.color = 0x0000FF;  // red
  line.visible = -1;
  line.lineWidth = 1;
  line.linePattern = -1;
  line.x1 = gViewXMin + (gViewXMax - gViewXMin) / 4, line.x2 = gViewXMin + 3 * (gViewXMax - gViewXMin) / 4;
  line.y1 = line.y2 = (gViewYMin + gViewYMax) / 2;
  ASSERT_TRUE(AppendElement(line));
  const int32_t index = gElementCount - 1;
  RedrawDrawing();
  QApplication::processEvents();
  const int red = PixelsOf(0x0000FF);
  ASSERT_GT(red, 20) << "the line is drawn";
  // The view's own marks may use the selection colour too.
  const int selectionBefore = PixelsOf(gSelectionColor);

  // The screen shows the link state at once: the frame is painted again.
  struct PaintCounter final : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  window->picSizeDrawFrame->frame()->installEventFilter(&counter);
  int16_t error = 0;
  PaintElementLinkState(index, kPaintLinking, error);
  EXPECT_EQ(error, 0);
  QApplication::processEvents();
  EXPECT_GE(counter.paints, 1);
  window->picSizeDrawFrame->frame()->removeEventFilter(&counter);
  // The element being linked stands in the selection colour, where it was.
  EXPECT_EQ(PixelsOf(0x0000FF), 0);
  EXPECT_GE(PixelsOf(gSelectionColor), selectionBefore + red - 2);
  // Linked: in the background's colour, gone from the picture.
  PaintElementLinkState(index, kPaintLinked, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(PixelsOf(gSelectionColor), selectionBefore);
  EXPECT_EQ(PixelsOf(0x0000FF), 0);
}

TEST_F(LinkHostOnTheWindow, TheHoverSearchComesBackOnlyWhenItWasOn) {
  for (const int16_t before : {int16_t{1}, int16_t{0}}) {
    gPickFlags = before;
    if (before != 0) window->Timer2->start();
    else window->Timer2->stop();
    linkHost->SuspendHoverSearch();
    EXPECT_EQ(gPickFlags, 0);
    EXPECT_FALSE(window->Timer2->isActive());
    EXPECT_FALSE(window->abMain.FindTool(kPanelInfo)->visible);
    linkHost->ResumeHoverSearch();
    EXPECT_EQ(gPickFlags, before);
    EXPECT_EQ(window->Timer2->isActive(), before != 0) << before;
    EXPECT_EQ(window->abMain.FindTool(kPanelInfo)->visible, before != 0) << before;
  }
}

// The CNC editor covers the drawing area at every size of the window.
TEST_F(MainEventsTest, TheCncEditorFollowsTheWindowsSize) {
  EnterCncEditorMode(window->Context());
  QApplication::processEvents();
  ASSERT_TRUE(window->txtCNCEdit->isVisible());
  EXPECT_EQ(window->txtCNCEdit->geometry(), window->picSizeDrawFrame->rect()) << "as it is shown";
  for (const QSize size : {QSize(1200, 680), QSize(900, 600)}) {
    window->resize(size);
    QApplication::processEvents();
    EXPECT_EQ(window->txtCNCEdit->geometry(), window->picSizeDrawFrame->rect()) << size.width();
    EXPECT_EQ(window->txtCNCEdit->mapTo(window.get(), QPoint(0, 0)),
              window->picSizeDrawFrame->mapTo(window.get(), QPoint(0, 0)));
  }
}

// A program filled into the shown editor leaves the focus where it was: in
// the editor when it had it, else on the control that held it.
TEST_F(MainEventsTest, FillingTheCncEditorLeavesTheFocusWhereItWas) {
  EnterCncEditorMode(window->Context());
  QApplication::processEvents();
  auto* other = new QLineEdit(window.get());
  other->setObjectName("otherField");
  other->show();
  for (const bool inEditor : {true, false}) {
    if (inEditor) window->txtCNCEdit->setFocus();
    else other->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(window->txtCNCEdit->hasFocus(), inEditor);
    window->BeginCncEditorFill();
    window->AppendCncEditorFill("N10 G00 X0\r\nN20 M30\r\n");
    window->EndCncEditorFill(true);
    QApplication::processEvents();
    EXPECT_TRUE(window->txtCNCEdit->isVisible());
    EXPECT_EQ(window->txtCNCEdit->hasFocus(), inEditor) << inEditor;
    EXPECT_EQ(other->hasFocus(), !inEditor) << inEditor;
  }
  delete other;
}

// In the drawing, K opens the first cartesian coordinate cell the settings
// allow (KA, else KR) and P the first polar one (PR, else PA), typed into the
// drawing frame as the user does; with none allowed nothing opens.
TEST_F(MainEventsTest, KAndPTypedInTheDrawingOpenTheFirstAllowedCoordinateCell) {
  ASSERT_EQ(gMainWindowMode, 1);
  struct Case {
    int16_t mask;  // 1 absolute, 2 relative, 4 cartesian, 8 polar
    Qt::Key key;
    const char* text;
    int cell;  // 0 KA, 1 KR, 2 PA, 3 PR; -1 none
  };
  const Case cases[] = {
      {15, Qt::Key_K, "k", 0}, {2 + 4, Qt::Key_K, "K", 1}, {15, Qt::Key_P, "p", 3},
      {1 + 8, Qt::Key_P, "p", 2}, {1 + 8, Qt::Key_K, "k", -1}, {2 + 4, Qt::Key_P, "P", -1},
  };
  for (const Case& c : cases) {
    gCoordinateModeMask = c.mask;
    Status().InitCoordinateBoxes();
    Key(Frame(), c.key, Qt::NoModifier, c.text);
    for (int cell = 0; cell < 4; ++cell) {
      CoordinateEdit* box = Status().txtKoordinate[static_cast<size_t>(cell)];
      EXPECT_EQ(!box->isHidden(), cell == c.cell) << c.text << " mask " << c.mask << " cell " << cell;
      if (cell == c.cell) {
        EXPECT_TRUE(box->hasFocus()) << c.text << " mask " << c.mask;
        Key(box, Qt::Key_Escape);
      }
    }
  }
}

// What the frame shows on the screen is its own paint, not only the image
// it keeps: a line drawn into the drawing stands in the grabbed widget.
TEST_F(MainEventsTest, TheDrawingFramesPaintShowsTheDrawing) {
  PaintSurface* surface = window->picSizeDrawFrame->frame();
  ElementRecord line;
  line.type = kElLine;
  line.layer = 1;
  line.color = 0x0000FF;  // red
  line.visible = -1;
  line.lineWidth = 1;
  line.linePattern = -1;
  line.x1 = gViewXMin + (gViewXMax - gViewXMin) / 4, line.x2 = gViewXMin + 3 * (gViewXMax - gViewXMin) / 4;
  line.y1 = line.y2 = (gViewYMin + gViewYMax) / 2;
  ASSERT_TRUE(AppendElement(line));
  RedrawDrawing();
  QApplication::processEvents();
  const QImage shown = surface->grab().toImage();
  int red = 0;
  for (int yy = 0; yy < shown.height(); ++yy)
    for (int x = 0; x < shown.width(); ++x) red += (shown.pixel(x, yy) & 0xFFFFFF) == 0xFF0000u ? 1 : 0;
  EXPECT_GT(red, surface->width() / 3) << "the red line on the screen";
}

// A double click on the snap or lock picture counts as two presses: the
// state toggles twice and ends as it was; a single click toggles it once.
TEST_F(MainEventsTest, ADoubleClickOnTheSnapOrLockPictureTogglesTwice) {
  auto doubleClick = [](QWidget* w) {
    Mouse(w, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
  };
  gGridFlags = 0;
  doubleClick(Status().imgKonstruktFang);
  EXPECT_EQ(gGridFlags & 8, 0);
  Click(Status().imgKonstruktFang, {5, 5}, Qt::LeftButton);
  EXPECT_EQ(gGridFlags & 8, 8);

  gCurrentLayer = 3;
  const int16_t flags = gLayerFlags[3];
  doubleClick(Status().imgLayLock);
  EXPECT_EQ(gLayerFlags[3], flags);
  Click(Status().imgLayLock, {5, 5}, Qt::LeftButton);
  EXPECT_EQ(gLayerFlags[3], flags ^ 2);
}

}  // namespace

namespace {

// A point typed into "KA :" is taken as a click there; the cross shows at
// it and goes back to the pointer, leaving nothing at the typed point once
// the pointer moves on: no second cross stands in the frame, with no command
// running and with a line started at the typed point.
TEST_F(MainEventsTest, ATypedPointLeavesNoCrossBehind) {
  for (const int32_t command : {0, 1012}) {
    SCOPED_TRACE(command);
    StartNewDrawing(window->Context());
    gCoordinateModeMask = 15;
    Status().InitCoordinateBoxes();
    gReferencePointX = gReferencePointY = 0;
    if (command != 0) DispatchDrawingTool(command);
    PaintSurface* frame = window->picSizeDrawFrame->frame();
    for (int i = 0; i < 10; ++i) Mouse(Frame(), QEvent::MouseMove, QPoint(200 + i * 10, 200 + i * 5), Qt::NoButton);
    Key(Frame(), Qt::Key_K, Qt::NoModifier, "k");
    ASSERT_FALSE(Status().txtKoordinate[0]->isHidden()) << "K opens no KA box";
    Status().txtKoordinate[0]->setText("50,20");
    Key(Status().txtKoordinate[0], Qt::Key_Return, Qt::NoModifier, "\r");
    int32_t typedX = 0, typedY = 0;
    MillimeterToPixel(5000, 2000, typedX, typedY);
    for (int i = 0; i < 10; ++i) Mouse(Frame(), QEvent::MouseMove, QPoint(400 + i * 10, 300 + i * 5), Qt::NoButton);
    QApplication::processEvents();
    // The pixels of the typed point's column and row that differ from the
    // drawing: only where the pointer's cross (and a line's rubber band from
    // the typed point) crosses them, not a line across the frame.
    const QImage shown = frame->ComposedImage();
    const QImage& drawing = frame->PersistentImage();
    int column = 0, row = 0;
    for (int y = 0; y < shown.height(); ++y) column += (shown.pixel(typedX, y) & 0xFFFFFF) != (drawing.pixel(typedX, y) & 0xFFFFFF);
    for (int x = 0; x < shown.width(); ++x) row += (shown.pixel(x, typedY) & 0xFFFFFF) != (drawing.pixel(x, typedY) & 0xFFFFFF);
    EXPECT_LT(column, 20) << "a cross stands at the typed point";
    EXPECT_LT(row, 20) << "a cross stands at the typed point";
    int16_t escape = 27;
    window->Form_KeyPress(escape);
  }
}

}  // namespace

#include "cam/toolpaths/state.h"
#include "core/command_ids.h"
#include "core/ports.h"
#include "drawing/display/display_hooks.h"
#include "platform/draw_library.h"

namespace {

// The hover search as the program's hooks hold it while an operation works:
// off (pick flags 0, the timer stopped) and back as it was.
class HoverSuspendingView final : public GeometryViewHooks {
 public:
  explicit HoverSuspendingView(frmMain& window) : window_(window) {}
  void SuspendHoverSearch() override {
    saved_ = gPickFlags;
    window_.Timer2->stop();
    gPickFlags = 0;
  }
  void ResumeHoverSearch() override {
    gPickFlags = saved_;
    if ((saved_ & 1) != 0) window_.Timer2->start();
  }
  int32_t SelectedElement() override { return gSelectedElement; }
  void SetSelectedElement(int32_t index) override { gSelectedElement = index; }
  int32_t ActiveCadFunction() override { return gCadFunction; }

 private:
  frmMain& window_;
  int16_t saved_ = 0;
};

// After a fillet or chamfer (of the picked corner, or of every corner of the
// picked part) the pointer moves away:
// the frame shows the drawing and the cross with its pick box at the
// pointer, and no square is left where the corner was picked.
TEST_F(MainEventsTest, ACutCornerKeepsNoPickBoxOnceThePointerMovesOn) {
  HoverSuspendingView hooks(*window);
  ScopedPort<GeometryViewHooks> hooksScope(GeometryViewPort(), &hooks);
  DisplayViewHooks display;
  ScopedPort<ViewHooks> displayScope(ViewHooksPort(), &display);
  PaintSurface* surface = window->picSizeDrawFrame->frame();
  gCrossColor = 0xFFFFFF;
  auto line = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    ElementRecord r;
    r.type = kElLine;
    r.layer = 1;
    r.color = 0x0000FF;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = -1;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    return r;
  };
  const int32_t w = gViewXMax - gViewXMin, h = gViewYMax - gViewYMin;
  struct Row {
    int32_t id;
    int32_t cornerX, cornerY;  // eighths of the view from its lower left
    bool cornerPick;           // the two lines of the corner, else the part
  };
  for (const Row& row : {Row{kCmdChamferSelective, 5, 5, true}, Row{kCmdRoundSelective, 6, 3, true},
                         Row{kCmdChamfer, 3, 7, false}, Row{kCmdRound, 7, 6, false}}) {
    SCOPED_TRACE(row.id);
    const int32_t cx = gViewXMin + w * row.cornerX / 8, cy = gViewYMin + h * row.cornerY / 8;
    ASSERT_TRUE(AppendElement(line(cx - w / 4, cy, cx, cy)));
    ASSERT_TRUE(AppendElement(line(cx, cy, cx, cy - h / 4)));
    RedrawDrawing();
    gChamferLength = w / 20;
    gFilletRadius = w / 20;
    SetActiveCadFunction(row.id);
    ASSERT_EQ(gPickFlags & 1, 1);
    int32_t px = 0, py = 0;
    MillimeterToPixel(cx, cy, px, py);
    // Onto the corner and at rest: the hover search picks its two lines.
    Mouse(Frame(), QEvent::MouseMove, {px - 60, py + 40}, Qt::NoButton);
    Mouse(Frame(), QEvent::MouseMove, {px + 1, py - 1}, Qt::NoButton);
    gPickFlags = static_cast<int16_t>(gPickFlags & 1);
    gSelectedElement = IdentifyElementUnderCursor(gCursorX, gCursorY);
    // The system pointer the search moved onto the corner reports there.
    QApplication::processEvents();
    if (row.cornerPick) {
      ASSERT_GT(gPickedCornerFirst, 0);
      ASSERT_GT(gPickedCornerSecond, 0);
    } else {
      ASSERT_GT(gSelectedElement, 0);
    }
    const QPoint at(gCursorPixelX, gCursorPixelY);
    const int32_t before = gElementCount;
    Click(Frame(), at, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_GT(gElementCount, before) << "the corner was cut";
    // Away from the corner, off its rows and columns.
    const QPoint away = at + QPoint(-150, 110);
    Mouse(Frame(), QEvent::MouseMove, away, Qt::NoButton);
    QApplication::processEvents();
    ASSERT_EQ(QPoint(gLastCursorPixelX, gLastCursorPixelY), away);
    const QImage shown = surface->ComposedImage();
    const QImage drawing = surface->PersistentImage();
    auto boxPixels = [&](QPoint centre) {
      int differing = 0;
      for (int d = -5; d <= 5; ++d)
        for (QPoint p : {centre + QPoint(d, -5), centre + QPoint(d, 5), centre + QPoint(-5, d), centre + QPoint(5, d)})
          differing += (shown.pixel(p) & 0xFFFFFF) != (drawing.pixel(p) & 0xFFFFFF);
      return differing;
    };
    EXPECT_EQ(boxPixels(at), 0) << "pixels of a pick box left at the corner";
    // The box stands at the pointer: its outline of 40 pixels (the cross
    // crosses it at four, which the ring counts twice at its corners).
    EXPECT_EQ(boxPixels(away), 40);
  }
}

}  // namespace
