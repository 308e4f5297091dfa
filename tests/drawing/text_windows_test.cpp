// The text windows under offscreen Qt, opened the way the text commands open
// them (RunTextEditor over the main window): what OK, Abbrechen and the
// frame do to the drawing, the toolbars and lists a new text and a
// correction start with, the height field's keys, the find box and the
// font parameters window, and a rich text saved with the drawing and loaded
// again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "core/ports.h"
#include "core/records/byte_io.h"
#include "core/records/element_record.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/stores/stores.h"
#include "drawing/commands/element_dialogs.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "drawing/ui/dialogs/cad_dialog_windows.h"
#include "drawing/ui/dialogs/text_editor_entry.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "main_window_recorder.h"
#include "overview_fixture.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "startup/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"
#include "text/editors/editor_request.h"
#include "text/ports.h"
#include "text/ui/frm_cad_beschriftung.h"
#include "text/ui/frm_old_text_edit.h"
#include "text/ui/frm_old_text_edit_multi.h"
#include "text/ui/frm_old_text_edit_path.h"
#include "text/ui/frm_rtf_edit.h"
#include "text/ui/frm_rtf_edit_path.h"
#include "text/ui/frm_rtf_find.h"
#include "text/ui/qt_rich_document.h"
#include "text/ui/text_window_parts.h"
#include "text/ui/text_windows.h"

namespace {

// Runs step on the next turn of the event loop.
void Then(std::function<void()> step) { QTimer::singleShot(0, step); }

// sendEvent delivers the key before it returns, so the caller can read the result on its next
// line. The key goes straight to target, whichever widget has the focus.
void Key(QObject* target, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
}

// The commands' entry point as the program fills it.
class WindowDialogs final : public ElementDialogs {
 public:
  explicit WindowDialogs(TextWindows& w) : windows_(w) {}
  bool EditText(TextEditorCall& call) override { return EditTextInWindows(windows_, call); }

 private:
  TextWindows& windows_;
};

// Lets the text windows lock the main window and give it the focus back through CadDialogWindows,
// so the tests can see the drawing area disabled while an editor is open.
class MainHost final : public TextWindowHost {
 public:
  explicit MainHost(CadDialogWindows& d) : d_(d) {}
  void SetOwnerEnabled(bool on) override { d_.SetOwnerEnabled(DialogOwner::kMain, on); }
  void FocusDrawingArea() override { d_.FocusOwnerArea(DialogOwner::kMain); }

 private:
  CadDialogWindows& d_;
};

// Returns a copy of the record. A test can keep one from before a correction and compare it later,
// even though the store has changed since.
ElementRecord At(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  return gElementStore[slot];
}

// Compares the encoded 200 bytes and not the structs, so padding between the members cannot make
// two equal records differ.
bool SameRecord(const ElementRecord& a, const ElementRecord& b) {
  uint8_t x[200], y[200];
  EncodeRecord(a, x);
  EncodeRecord(b, y);
  return std::memcmp(x, y, 200) == 0;
}

// Fixture with real windows over a real element store. A test prepares gCurrentElement with
// NewFrame or Pick, then calls Run with the steps to do inside the open window. It checks the
// store, the text table and the status bar once Run has returned. The windows stay loaded from one
// Run to the next within a test, so what they remember between two openings can be tested too.
class TextWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreState();
    ResetDrawingState();
    ResetCommandState();
    ResetMainWindowState();
    folders.CopyProgramDataFile("RUNTIME.ERR");
    OpenElementStore();
    gAppRunning = -1;
    gMainWindowMode = 1;
    gFontUnitMm = 0;
    // The tables must be filled before windows.Load below, which leaves the font lists filled from
    // them. gTrueTypeFontLast is the last index and gStrokeFontCount a count, so there are two
    // fonts of each kind.
    gTrueTypeFonts = {{"Alpha Sans", 0}, {"Beta Serif", 0}};
    gTrueTypeFontLast = 1;
    gStrokeFontCount = 2;
    gStrokeFont.assign(2, StrokeFontRecord{});
    gStrokeFont[0].name = "ZARN";
    gStrokeFont[1].name = "ZWEI";
    // Full height over design height is 30 / 20, so a text with this font gets a size 1.5 times
    // its height. The stroke window test relies on that.
    gStrokeFont[1].fullHeight = 30;
    gStrokeFont[1].designHeight = 20;
    gDefaultStrokeFont = 1;
    dialogs.Load(&main);
    windows.Load(&main);
  }
  void TearDown() override {
    // Unloaded in reverse order of loading, while main, which both were loaded with, still exists.
    windows.Unload();
    dialogs.Unload();
    gStrokeFontCount = 0;
    gFontUnitMm = 0;
    ResetMainWindowState();
    ResetCommandState();
  }

  // A new frame text of type as the frame command leaves it.
  static void NewFrame(int16_t type) {
    // Fills only gCurrentElement. Nothing reaches the store until the editor's OK, so
    // gElementCount keeps its value.
    gCurrentElement = ElementRecord{};
    gCurrentElement.type = type;
    gCurrentElement.layer = 9;
    gCurrentElement.visible = -1;
    gCurrentElement.x1 = 100;
    gCurrentElement.y1 = 900;
    gCurrentElement.x2 = 1000;
    gCurrentElement.y2 = 400;
    gCurrentElement.lineWidth = 1;
    gCurrentElement.linePattern = -1;
    gCorrectingElement = 0;
  }
  // An element with its text in the drawing, picked for correction.
  int32_t Pick(ElementRecord e, const std::string& text) {
    // The text gets its slot first, because the element written below must already refer to it.
    const int16_t slot = AllocTextSlot();
    gTextTable[static_cast<size_t>(slot)] = text;
    e.refIndex = slot;
    gCurrentElement = e;
    // The element goes in as a new one, with the correction flag down. The flag is raised only
    // once it is stored and selected, as if the user had picked an existing text.
    gCorrectingElement = 0;
    WriteCurrentElementForTest();
    gSelectedElement = gElementCount - 1;
    gCorrectingElement = -1;
    // Read back from the store, so the correction starts from the record as stored and not from
    // the argument.
    gCurrentElement = At(gSelectedElement);
    return gSelectedElement;
  }
  // Writes at index gElementCount, the first free place. CommitNewElement then raises the count,
  // which is why Pick finds the new element at gElementCount - 1.
  static void WriteCurrentElementForTest() {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    gElementStore[slot] = gCurrentElement;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  }
  void Run(const char* form, std::function<void()> inWindow, const std::string& text = "") {
    // Queued before the editor opens, because RunTextEditor does not return until the window has
    // closed. The steps run in the window's own event loop and must end by closing it, or Run
    // never comes back. For the same reason they may capture the test's locals by reference.
    Then(std::move(inWindow));
    TextEditorCall call;
    call.form = form;
    call.caption = "Editor";
    // A correction starts from the picked element's text, as the command hands it.
    call.text = text.empty() && gCorrectingElement != 0 ? gTextTable[static_cast<size_t>(gCurrentElement.refIndex)] : text;
    // The comparison goes through std::string because two char pointers would compare addresses
    // and not the names.
    call.rightMarginTwips = form == std::string("frmRtfEdit") ? 15000 : 0;
    // Set to 0 for the time the editor is open; the first test checks that closing brings it back
    // to 1.
    gMainWindowMode = 0;
    RunTextEditor(call);
  }
  // Makes a one-paragraph text in "Beta Serif", the second font of the list, at 28 half points,
  // that is 14 points. These differ from a new text's presets, so a window that failed to follow
  // the text would show it. An align of 2 is centred.
  static std::string RtfOf(const std::string& plain, bool bold, int16_t align) {
    RichTextDocument doc = PlainRichText(plain, RichTextFormat{"Beta Serif", 28, bold});
    doc.paragraphs[0].align = static_cast<RichTextAlign>(align);
    return WriteRtf(doc);
  }

  // The order of these members matters. Each port scope comes after the object it points to, and
  // entry and host after the windows they refer to. Destruction runs backwards, so no port is left
  // pointing at something already gone.
  TestFolders folders;
  RecordingUi ui;
  ScopedPort<UiServices> uiPort{UiPort(), &ui};
  MainWindowLog log;
  RecordingServices services{log};
  frmMain main{services};
  CadDialogWindows dialogs;
  TextWindows windows;
  MainHost host{dialogs};
  ScopedPort<TextWindowHost> hostPort{TextWindowHostPort(), &host};
  WindowDialogs entry{windows};
  ScopedPort<ElementDialogs> entryPort{ElementDialogsPort(), &entry};
  QtRichTextLines lines;
  ScopedPort<RichTextLines> linesPort{RichTextLinesPort(), &lines};
};

TEST_F(TextWindowsTest, NewFrameTextFirstShowPresetsAndOkStoresTheElement) {
  frmRtfEdit& w = *windows.rtfEdit();
  // The starting values here and in the tests below are mostly ones the checks would reject, so
  // steps that never ran cannot pass unnoticed.
  bool ownerDisabled = false, topPressed = false;
  int font = -2;
  QString height, caption;
  NewFrame(kElRichLabel);
  Run("frmRtfEdit", [&] {
    ownerDisabled = !main.picSizeDrawFrame->isEnabled();
    topPressed = w.Toolbar2->IsPressed(1);
    font = w.Combo1->currentIndex();
    height = w.Combo2->currentText();
    caption = w.windowTitle();
    w.RichTextBox1->insertPlainText("Hallo");
    // The buttons 1, 2 and 3 of Toolbar2 set the vertical placement, stored in plane as 0, 2 and
    // 1. Button 3 therefore gives the 1 checked below.
    w.Toolbar2->Button(3)->trigger();
    w.Command1->click();
  });
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(topPressed) << "the first text starts at the top of its frame";
  EXPECT_EQ(font, 0);
  EXPECT_EQ(height, " 10");
  EXPECT_EQ(caption, "Editor");
  ASSERT_EQ(gElementCount, 2);
  const ElementRecord e = At(1);
  EXPECT_EQ(e.type, kElRichLabel);
  EXPECT_EQ(e.plane, 1) << "bottom of the frame";
  EXPECT_GT(e.size, 0) << "the block's height measured as it is stored";
  const RichTextDocument stored = ReadRtf(gTextTable[static_cast<size_t>(e.refIndex)]);
  EXPECT_EQ(stored.PlainText(), "Hallo");
  EXPECT_EQ(stored.paragraphs[0].runs[0].format.font, "Alpha Sans");
  // 20 half points are the 10 points shown in the height field.
  EXPECT_EQ(stored.paragraphs[0].runs[0].format.halfPoints, 20);
  EXPECT_FALSE(w.isVisible());
  // The window is only hidden and is used again, so its document has to be emptied for the next
  // text.
  EXPECT_TRUE(w.RichTextBox1->document()->isEmpty());
  EXPECT_TRUE(main.picSizeDrawFrame->isEnabled());
  EXPECT_EQ(gMainWindowMode, 1);
}

// Bold and italic pressed for one text stay pressed, and the next new text
// starts in them.
TEST_F(TextWindowsTest, ANewTextStartsInTheBoldAndItalicOfTheButtons) {
  frmRtfEdit& w = *windows.rtfEdit();
  NewFrame(kElRichLabel);
  Run("frmRtfEdit", [&] {
    w.Toolbar1->Button(9)->trigger();
    w.Toolbar1->Button(10)->trigger();
    w.RichTextBox1->insertPlainText("eins");
    w.Command1->click();
  });
  // NewFrame does not touch the window, so buttons still pressed in the second opening were kept
  // by the window itself.
  NewFrame(kElRichLabel);
  bool bold = false, italic = false;
  Run("frmRtfEdit", [&] {
    bold = w.Toolbar1->IsPressed(9);
    italic = w.Toolbar1->IsPressed(10);
    w.RichTextBox1->insertPlainText("zwei");
    w.Command1->click();
  });
  EXPECT_TRUE(bold);
  EXPECT_TRUE(italic);
  ASSERT_EQ(gElementCount, 3);
  const RichTextDocument stored = ReadRtf(gTextTable[static_cast<size_t>(At(2).refIndex)]);
  EXPECT_EQ(stored.PlainText(), "zwei");
  ASSERT_FALSE(stored.paragraphs[0].runs.empty());
  EXPECT_TRUE(stored.paragraphs[0].runs[0].format.bold);
  EXPECT_TRUE(stored.paragraphs[0].runs[0].format.italic);
}

TEST_F(TextWindowsTest, MillimetresPresetTheHeightInMillimetres) {
  gFontUnitMm = 1;
  // The lists were filled in points when the windows were loaded, so the change of unit shows only
  // after they are filled again. The preset 10 points are 10 x 25.4 / 72 = 3.528 mm, shown as
  // 3.53.
  windows.FillHeightLists();
  frmRtfEdit& w = *windows.rtfEdit();
  QString height, unit;
  NewFrame(kElRichEngraving);
  Run("frmRtfEdit", [&] {
    height = w.Combo2->currentText();
    unit = w.Label1->text();
    w.RichTextBox1->insertPlainText("x");
    w.Command1->click();
  });
  EXPECT_EQ(height, " 3.53");
  EXPECT_EQ(unit, "mm");
  // 3.53 mm rounded half up to 1/100 point: 10.01, stored in half points.
  const RichTextDocument stored = ReadRtf(gTextTable[static_cast<size_t>(At(1).refIndex)]);
  EXPECT_EQ(stored.paragraphs[0].runs[0].format.halfPoints, 20);
}

TEST_F(TextWindowsTest, CorrectionShowsTheCaretAndKeepsTheOtherFields) {
  frmRtfEdit& w = *windows.rtfEdit();
  NewFrame(kElRichLabel);
  // Values unlike a new element's, so a field that the correction dropped or reset would show up
  // in the comparison at the end.
  gCurrentElement.plane = 2;
  gCurrentElement.color = 0x123456;
  gCurrentElement.angle1 = 0.5f;
  gCurrentElement.textAlign = 1;
  const int32_t picked = Pick(gCurrentElement, RtfOf("Alt", true, 2));
  // Kept from before the correction, because the picked record itself is changed by it.
  const ElementRecord before = At(picked);
  bool bold = false, centred = false, left = true, vertical = false;
  int font = -1;
  Run("frmRtfEdit", [&] {
    bold = w.Toolbar1->IsPressed(9);
    centred = w.Toolbar1->IsPressed(13);
    left = w.Toolbar1->IsPressed(12);
    vertical = w.Toolbar2->IsPressed(2);
    font = w.Combo1->currentIndex();
    w.Toolbar2->Button(1)->trigger();
    w.Command1->click();
  });
  EXPECT_TRUE(bold);
  EXPECT_TRUE(centred);
  EXPECT_FALSE(left);
  EXPECT_TRUE(vertical);
  EXPECT_EQ(font, 1);
  const ElementRecord old = At(picked);
  // The old element stays in its place, marked as deleted but undoable, and the corrected one is
  // added behind it with a text slot of its own. The picked element was the last one, so the count
  // becomes picked + 2.
  EXPECT_EQ(old.deleted, kElementDeletedUndoable);
  EXPECT_EQ(old.ownsRef, 1);
  ASSERT_EQ(gElementCount, picked + 2);
  ElementRecord copy = At(picked + 1);
  EXPECT_NE(copy.refIndex, before.refIndex);
  EXPECT_EQ(copy.plane, 0);
  EXPECT_EQ(ReadRtf(gTextTable[static_cast<size_t>(copy.refIndex)]).PlainText(), "Alt");
  // Everything else is the old element's.
  copy.refIndex = before.refIndex;
  copy.size = before.size;
  copy.plane = before.plane;
  EXPECT_TRUE(SameRecord(copy, before));
  EXPECT_EQ(gSelectedElement, 0);
  EXPECT_EQ(GetStatusPanelText(kPanelTitle), "KORREKTUR TEXTE");
}

// The font list follows the caret into the picked text whichever font the
// window showed last, the list's first font too (the window stays made
// between two corrections).
TEST_F(TextWindowsTest, CorrectionShowsTheFontOfThePickedTextWhateverTheLastOneShowed) {
  frmRtfEdit& w = *windows.rtfEdit();
  ASSERT_GT(w.Combo1->count(), 1);
  const std::string first = w.Combo1->itemText(0).toStdString();
  const std::string second = w.Combo1->itemText(1).toStdString();
  std::vector<int> shown;
  // The second font comes first on purpose. The list then has to go back from index 1 to 0 for the
  // first font; the other way round, an untouched list would already show 0 and prove nothing.
  for (const std::string& family : {second, first}) {
    SCOPED_TRACE(family);
    NewFrame(kElRichLabel);
    Pick(gCurrentElement, WriteRtf(PlainRichText("Alt", RichTextFormat{family, 28, false})));
    Run("frmRtfEdit", [&] {
      shown.push_back(w.Combo1->currentIndex());
      // "Abbrechen" keeps the picked element, so the next pass only adds another one to the store.
      w.Command2->click();
    });
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 0}));
}

// A vertical placement chosen on the frame text's bar gives the typing back
// to the text: the next key goes on with the text.
TEST_F(TextWindowsTest, AVerticalPlacementButtonGivesTheTypingBackToTheText) {
  frmRtfEdit& w = *windows.rtfEdit();
  NewFrame(kElRichLabel);
  std::vector<std::string> focused;
  Run("frmRtfEdit", [&] {
    // QApplication::focusWidget only reports a widget of the active window, so the editor is made
    // active first.
    QApplication::setActiveWindow(&w);
    for (int n : {3, 2, 1}) {
      // Moves the focus away from the text before each button. Otherwise it would still be there
      // and the check would pass without the button doing anything.
      w.Combo1->setFocus();
      QApplication::processEvents();
      w.Toolbar2->Button(n)->trigger();
      QApplication::processEvents();
      QWidget* now = QApplication::focusWidget();
      focused.push_back(now == nullptr ? "none" : now->objectName().toStdString());
    }
    w.Command2->click();
  });
  EXPECT_EQ(focused, (std::vector<std::string>{"RichTextBox1", "RichTextBox1", "RichTextBox1"}));
}

TEST_F(TextWindowsTest, EmptiedCorrectionRemovesAndCancelKeeps) {
  struct Case {
    const char* name;
    bool ok;
    int16_t deleted;
  } cases[] = {{"emptied and OK", true, kElementDeletedUndoable}, {"Abbrechen", false, kElementPresent}};
  for (const Case& c : cases) {
    frmRtfEdit& w = *windows.rtfEdit();
    NewFrame(kElRichLabel);
    const int32_t picked = Pick(gCurrentElement, RtfOf("Alt", false, 0));
    const int32_t count = gElementCount;
    Run("frmRtfEdit", [&] {
      w.RichTextBox1->selectAll();
      // textCursor() returns a copy of the cursor, but removing through it changes the document
      // itself. Both cases empty the text; only the closing button differs.
      w.RichTextBox1->textCursor().removeSelectedText();
      (c.ok ? w.Command1 : w.Command2)->click();
    });
    EXPECT_EQ(At(picked).deleted, c.deleted) << c.name;
    // The count stays the same either way: an emptied correction marks the old element as deleted
    // and adds no new one.
    EXPECT_EQ(gElementCount, count) << c.name;
  }
}

// Each opening of the TrueType editor empties the find box's replacement
// and clears its two check boxes; a height chosen from the list gives the
// typing back to the text.
TEST_F(TextWindowsTest, EachOpeningResetsTheFindBoxAndAChosenHeightReturnsToTheText) {
  frmRtfEdit& w = *windows.rtfEdit();
  frmRtfFind& find = *windows.rtfFind();
  bool heightGivesBack = false;
  NewFrame(kElRichLabel);
  Run("frmRtfEdit", [&] {
    find.Text2->setText("neu");
    find.Check1->setChecked(true);
    find.Check2->setChecked(true);
    w.Combo2->setFocus();
    w.Combo2->setCurrentIndex(5);
    // Changing the index in code does not send activated, which Qt keeps for a choice made by the
    // user. The test sends it to stand in for that choice.
    emit w.Combo2->activated(5);
    // The window's own focusWidget is asked, which also answers when the window is not the active
    // one.
    heightGivesBack = w.focusWidget() == w.RichTextBox1;
    w.Command2->click();
  });
  EXPECT_TRUE(heightGivesBack);
  QString replacement = "?";
  bool word = true, matchCase = true;
  NewFrame(kElRichLabel);
  Run("frmRtfEdit", [&] {
    replacement = find.Text2->text();
    word = find.Check1->isChecked();
    matchCase = find.Check2->isChecked();
    w.Command2->click();
  });
  EXPECT_EQ(replacement, "");
  EXPECT_FALSE(word) << "Als Wort";
  EXPECT_FALSE(matchCase) << "Groß/Kleinschreibung";
}

// The stroke editor's edit buttons at the opening: with no text, Cut, Copy
// and Delete wait for one.
TEST_F(TextWindowsTest, StrokeEditorOpensWithItsEditButtonsWaitingForAText) {
  frmOldTextEditMulti& multi = *windows.oldTextEditMulti();
  bool cut = true, copy = true, del = true;
  NewFrame(kElStrokeLabelMulti);
  Run("frmOldTextEditMulti", [&] {
    cut = multi.Toolbar1->Button(1)->isEnabled();
    copy = multi.Toolbar1->Button(2)->isEnabled();
    del = multi.Toolbar1->Button(5)->isEnabled();
    // In the stroke windows Command1[0] is OK and Command1[1] "Abbrechen"; the rich text windows
    // have Command1 and Command2 for them.
    multi.Command1[1]->click();
  });
  EXPECT_FALSE(cut);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(del);
}

TEST_F(TextWindowsTest, FrameCloseHidesAndTheListsStayFilled) {
  for (const char* form : {"frmRtfEdit", "frmOldTextEditMulti"}) {
    NewFrame(std::string(form) == "frmRtfEdit" ? kElRichLabel : kElStrokeLabelMulti);
    QWidget* w = std::string(form) == "frmRtfEdit" ? static_cast<QWidget*>(windows.rtfEdit())
                                                    : static_cast<QWidget*>(windows.oldTextEditMulti());
    // close() takes the same way as the button in the window's frame. The lists are checked
    // afterwards because the same window serves the next text.
    Run(form, [w] { w->close(); });
    EXPECT_FALSE(w->isVisible()) << form;
    EXPECT_EQ(gElementCount, 1) << form;
    EXPECT_EQ(w->findChild<QComboBox*>("Combo2")->count(), 16) << form;
    EXPECT_GT(w->findChild<QComboBox*>("Combo1")->count(), 0) << form;
    EXPECT_TRUE(main.picSizeDrawFrame->isEnabled()) << form;
  }
}

// Escape, a text typed: as Abbrechen, the editor goes and stores nothing. A
// window Escape leaves open is cancelled by its button on the next turn of
// its loop and fails the row; once the row is over, that check does nothing.
TEST_F(TextWindowsTest, EscapeCancelsTheEditor) {
  // Shared with the queued check, which may still be waiting when Escape has ended the row. It
  // would then run in the next window's event loop, where over tells it to do nothing. The shared
  // pointer keeps the Guard alive until then, and the QPointers turn null if a widget has been
  // destroyed.
  struct Guard {
    QPointer<QWidget> window;
    QPointer<QAbstractButton> cancel;
    bool over = false;
    bool leftOpen = false;
  };
  for (const char* form : {"frmRtfEdit", "frmOldTextEditMulti"}) {
    const bool rich = std::string(form) == "frmRtfEdit";
    NewFrame(rich ? kElRichLabel : kElStrokeLabelMulti);
    auto guard = std::make_shared<Guard>();
    guard->window = rich ? static_cast<QWidget*>(windows.rtfEdit()) : static_cast<QWidget*>(windows.oldTextEditMulti());
    guard->cancel = rich ? static_cast<QAbstractButton*>(windows.rtfEdit()->Command2)
                         : static_cast<QAbstractButton*>(windows.oldTextEditMulti()->Command1[1]);
    Run(form, [&] {
      QWidget* box = rich ? static_cast<QWidget*>(windows.rtfEdit()->RichTextBox1)
                          : static_cast<QWidget*>(windows.oldTextEditMulti()->Text1);
      // Something must be typed, because an empty text would not be stored on OK either and the
      // count would prove nothing.
      if (rich) windows.rtfEdit()->RichTextBox1->insertPlainText("weg");
      else windows.oldTextEditMulti()->Text1->insertPlainText("weg");
      // Sent to the text box, where the user's focus would be, so the key has to get from there to
      // the window's cancelling.
      Key(box, Qt::Key_Escape, QString());
      Then([guard] {
        if (guard->over || !guard->window || !guard->window->isVisible()) return;
        guard->leftOpen = true;
        guard->cancel->click();
      });
    });
    guard->over = true;
    EXPECT_FALSE(guard->leftOpen) << form;
    EXPECT_FALSE(guard->window->isVisible()) << form;
    EXPECT_EQ(gElementCount, 1) << form << ": nothing stored";
  }
}

TEST_F(TextWindowsTest, EmptyNewTextStoresNothingAndAMaximisedEditorComesBackNormal) {
  frmRtfEdit& w = *windows.rtfEdit();
  bool wasMaximised = false;
  NewFrame(kElRichLabel);
  gCadFunction = 1015;
  Run("frmRtfEdit", [&] {
    w.showMaximized();
    wasMaximised = w.isMaximized();
    w.Command1->click();
  });
  EXPECT_TRUE(wasMaximised);
  EXPECT_FALSE(w.isMaximized());
  EXPECT_EQ(gElementCount, 1);
  EXPECT_EQ(GetStatusPanelText(kPanelPrompt), "Erste Ecke wählen");
}

TEST_F(TextWindowsTest, HeightFieldTakesDigitsAndPointOnly) {
  frmRtfEdit& w = *windows.rtfEdit();
  QString afterBackspace, afterComma;
  NewFrame(kElRichLabel);
  Run("frmRtfEdit", [&] {
    QLineEdit* field = w.Combo2->lineEdit();
    field->clear();
    field->setFocus();
    Key(field, Qt::Key_3, "3");
    // A line edit would normally delete the 3 here. The field lets through digits and the point
    // alone, so Backspace is swallowed like the comma after it, and "3" stays.
    Key(field, Qt::Key_Backspace, "\b");
    afterBackspace = field->text();
    Key(field, Qt::Key_Comma, ",");
    Key(field, Qt::Key_Period, ".");
    Key(field, Qt::Key_5, "5");
    afterComma = field->text();
    w.Command2->click();
  });
  EXPECT_EQ(afterBackspace, "3");
  EXPECT_EQ(afterComma, "3.5");
}

TEST_F(TextWindowsTest, FindBoxOpensOnlyWithTextAndStaysOnTopWhileShown) {
  frmRtfEdit& w = *windows.rtfEdit();
  frmRtfFind& find = *windows.rtfFind();
  bool shownOnEmpty = true, shown = false, onTop = false, released = false, onTopAfter = true;
  bool pressedWhileShown = false, typingBack = false;
  QRect placed, screen;
  QString searchText;
  NewFrame(kElRichLabel);
  Run("frmRtfEdit", [&] {
    // The text of the event is the control character that belongs to the shortcut: 6 for Ctrl+F, 8
    // for Ctrl+H. With no text in the editor the box must stay closed and its toolbar button up.
    Key(w.RichTextBox1, Qt::Key_F, "\x06", Qt::ControlModifier);
    shownOnEmpty = find.isVisible() || w.Toolbar1->IsPressed(1);
    w.RichTextBox1->insertPlainText("eins zwei");
    QTextCursor c = w.RichTextBox1->textCursor();
    c.setPosition(5);
    // Positions 5 to 9 of "eins zwei" select "zwei", which the box must take over as its search
    // text.
    c.setPosition(9, QTextCursor::KeepAnchor);
    w.RichTextBox1->setTextCursor(c);
    Key(w.RichTextBox1, Qt::Key_H, "\x08", Qt::ControlModifier);
    shown = find.isVisible();
    placed = find.geometry();
    screen = find.screen()->geometry();
    onTop = find.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    searchText = find.Text1->text();
    pressedWhileShown = w.Toolbar1->IsPressed(1);
    // Takes the focus off the text, so the check after closing the box shows that it was given
    // back.
    w.Combo1->setFocus();
    find.Command4->click();
    released = !w.Toolbar1->IsPressed(1);
    typingBack = w.focusWidget() == w.RichTextBox1;
    // Read while the editor is still open, so the flag was taken back by closing the box and not
    // by closing the editor.
    onTopAfter = find.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    w.Command2->click();
  });
  EXPECT_FALSE(shownOnEmpty);
  EXPECT_TRUE(shown);
  // Centred on the screen with its own size.
  EXPECT_EQ(placed.x(), screen.x() + (screen.width() - placed.width()) / 2);
  EXPECT_EQ(placed.y(), screen.y() + (screen.height() - placed.height()) / 2);
  EXPECT_TRUE(onTop);
  EXPECT_EQ(searchText, "zwei");
  EXPECT_TRUE(pressedWhileShown);
  EXPECT_TRUE(released);
  EXPECT_TRUE(typingBack) << "closing the find box gives the typing back to the text";
  EXPECT_FALSE(onTopAfter);
  EXPECT_FALSE(find.isVisible());
}

// The element dialogs hand a text command's editor to these windows only
// when they hold it; else the neutral editor answers and nothing opens.
TEST_F(TextWindowsTest, TheWindowsHoldTheFiveEditorsOnceLoaded) {
  const char* const editors[] = {"frmRtfEdit", "frmRtfEditPath", "frmOldTextEdit", "frmOldTextEditMulti",
                                 "frmOldTextEditPath"};
  // Never loaded, so it must deny each of the editors that the loaded set has.
  TextWindows unloaded;
  for (const char* form : editors) {
    EXPECT_TRUE(windows.Has(form)) << form;
    EXPECT_FALSE(unloaded.Has(form)) << form;
  }
  // The find box and the font parameters window are windows too, but no editors. The name in small
  // letters shows that case counts.
  for (const char* other : {"frmRtfFind", "frmCadBeschriftung", "frmrtfedit", ""}) EXPECT_FALSE(windows.Has(other)) << other;
}

TEST_F(TextWindowsTest, FindBoxSearchesAndReplacesInTheOpenEditor) {
  frmRtfEdit& w = *windows.rtfEdit();
  frmRtfFind& find = *windows.rtfFind();
  std::vector<int> starts;
  bool buttonsOffWhenEmpty = false;
  QString text;
  NewFrame(kElRichLabel);
  Run("frmRtfEdit", [&] {
    w.RichTextBox1->insertPlainText("x ab AB ab");
    w.Toolbar1->Button(1)->trigger();
    find.Text1->clear();
    buttonsOffWhenEmpty = !find.Command1->isEnabled() && !find.Command3->isEnabled();
    find.Text1->setText("ab");
    find.Check2->setChecked(true);
    QTextCursor c = w.RichTextBox1->textCursor();
    // Inserting leaves the caret at the end, so it goes back to the start to make the first search
    // find the first match.
    c.setPosition(0);
    w.RichTextBox1->setTextCursor(c);
    // The matches with the same case are at 2 and 8, with "AB" between them at 5. The third search
    // starts behind the last match and must begin again at the top, which gives 2.
    for (int i = 0; i < 3; ++i) {
      find.Command1->click();
      starts.push_back(w.RichTextBox1->textCursor().selectionStart());
    }
    // Without the case tick "AB" counts as well, so three matches are replaced. The replacement
    // contains the search word itself, so replacing has to go on behind what it has just inserted
    // or it would never end.
    find.Check2->setChecked(false);
    find.Text2->setText("abc");
    find.Command3->click();
    text = w.RichTextBox1->toPlainText();
    w.Command2->click();
  });
  EXPECT_TRUE(buttonsOffWhenEmpty);
  EXPECT_EQ(starts, (std::vector<int>{2, 8, 2})) << "case must match: AB is passed over";
  EXPECT_EQ(text, "x abc abc abc");
  // One box in the whole run: the search that started again at the top gave no message.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Ersetzen erfolgreich beendet");
  EXPECT_FALSE(find.isVisible());
}

// "&Ersetzen" step by step on "x ab AB ab", search "ab" with case ticked,
// replacement "xy": without a selection it only searches, with one it
// replaces and moves on, and once nothing is left it says so and leaves the
// text and the box as they are.
TEST_F(TextWindowsTest, FindBoxReplaceStepsThroughTheMatchesUntilNoneIsLeft) {
  frmRtfEdit& w = *windows.rtfEdit();
  frmRtfFind& find = *windows.rtfFind();
  // State after one click on "&Ersetzen". It has to be noted while the editor is open, since
  // closing empties the text; boxes tells at which click the message came.
  struct ReplaceStep {
    QString text;
    int selStart;
    int selLength;
    size_t boxes;
  };
  std::vector<ReplaceStep> seen;
  bool openAfter = false;
  NewFrame(kElRichLabel);
  Run("frmRtfEdit", [&] {
    w.RichTextBox1->insertPlainText("x ab AB ab");
    QTextCursor c = w.RichTextBox1->textCursor();
    c.setPosition(0);
    w.RichTextBox1->setTextCursor(c);
    w.Toolbar1->Button(1)->trigger();
    find.Text1->setText("ab");
    find.Text2->setText("xy");
    find.Check1->setChecked(false);
    find.Check2->setChecked(true);
    for (int i = 0; i < 3; ++i) {
      find.Command2->click();
      const QTextCursor now = w.RichTextBox1->textCursor();
      seen.push_back({w.RichTextBox1->toPlainText(), now.selectionStart(),
                      now.selectionEnd() - now.selectionStart(), ui.boxes.size()});
    }
    openAfter = find.isVisible();
    find.Command4->click();
    w.Command2->click();
  });
  ASSERT_EQ(seen.size(), 3u);
  // No selection: nothing replaced, the first "ab" (at 2) selected, no message.
  EXPECT_EQ(seen[0].text, "x ab AB ab");
  EXPECT_EQ(seen[0].selStart, 2);
  EXPECT_EQ(seen[0].selLength, 2);
  EXPECT_EQ(seen[0].boxes, 0u);
  // The selected "ab" replaced; "AB" passed over, the last "ab" (at 8) selected.
  EXPECT_EQ(seen[1].text, "x xy AB ab");
  EXPECT_EQ(seen[1].selStart, 8);
  EXPECT_EQ(seen[1].selLength, 2);
  EXPECT_EQ(seen[1].boxes, 0u);
  // The last one replaced, nothing left to find: the message, selection none.
  EXPECT_EQ(seen[2].text, "x xy AB xy");
  EXPECT_EQ(seen[2].selLength, 0);
  ASSERT_EQ(seen[2].boxes, 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Suchbegriff nicht gefunden");
  EXPECT_EQ(ui.boxes[0].title, "Suchen");
  EXPECT_TRUE(ui.boxes[0].flags & kMbIconInformation);
  EXPECT_TRUE(openAfter) << "Ersetzen leaves the box open";
}

TEST_F(TextWindowsTest, FullTextStoreKeepsTheEditorOpenAndWritesNoSlotInUse) {
  // Slots 1 up to and including the limit are filled, so a new text finds none free. The marker
  // text shows afterwards if one was overwritten.
  for (int16_t i = 1; i <= kTextTableLimit; ++i) gTextTable[static_cast<size_t>(i)] = "belegt";
  gTextCount = kTextTableLimit;
  frmRtfEdit& w = *windows.rtfEdit();
  bool stillOpen = false;
  QString kept;
  NewFrame(kElRichLabel);
  Run("frmRtfEdit", [&] {
    w.RichTextBox1->insertPlainText("neu");
    w.Command1->click();
    stillOpen = w.isVisible();
    kept = w.RichTextBox1->toPlainText();
    // OK was refused and left the window open, so "Abbrechen" has to close it for Run to return.
    w.Command2->click();
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(kept, "neu");
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].prompt, "Textspeicher voll !!");
  EXPECT_EQ(gElementCount, 1);
  // Stops at the first slot that has changed and names it, so a failure does not print the whole
  // table.
  for (int16_t i = 1; i <= kTextTableLimit; ++i) ASSERT_EQ(gTextTable[static_cast<size_t>(i)], "belegt") << i;
}

TEST_F(TextWindowsTest, ArcEditorShowsThePlacementWordAndWritesIt) {
  frmRtfEditPath& w = *windows.rtfEditPath();
  ElementRecord e;
  e.type = kElTrueTypeOnArc;
  e.layer = 1;
  // The placement word is 2 + 1 x 4 + 16. The low two bits, 2, stand for centred (Toolbar1 button
  // 13), the next two, 1, for Toolbar2 button 3, and the 16 for Toolbar3 button 2. These are the
  // buttons expected below.
  e.plane = 22;
  const int32_t picked = Pick(e, RtfOf("Bogen", false, 0));
  int buttons[3] = {};
  Qt::Alignment alignAfterCentre = {};
  Run("frmRtfEditPath", [&] {
    buttons[0] = w.Toolbar1->Pressed(1);
    buttons[1] = w.Toolbar2->Pressed(1);
    buttons[2] = w.Toolbar3->Pressed(1);
    // Button 14 is pressed first because 13 is already down; this way 13 is a real change, and the
    // paragraph must still stay uncentred.
    w.Toolbar1->Button(14)->trigger();
    w.Toolbar1->Button(13)->trigger();
    alignAfterCentre = w.RichTextBox1->document()->begin().blockFormat().alignment();
    w.Toolbar2->Button(1)->trigger();
    w.Toolbar3->Button(1)->trigger();
    w.Command1->click();
  });
  EXPECT_EQ(buttons[0], 13);
  EXPECT_EQ(buttons[1], 3);
  EXPECT_EQ(buttons[2], 2);
  EXPECT_FALSE(alignAfterCentre & Qt::AlignHCenter) << "the paragraphs keep their format";
  // Button 1 of Toolbar2 and of Toolbar3 both add 0, which leaves only the 2 for centred.
  EXPECT_EQ(At(picked + 1).plane, 2);

  // A new text: the command waits for the next arc. Centred (kept from
  // before), on the arc's centre line and counter-clockwise: 2 + 2 x 4 + 16.
  gCadFunction = 1136;
  gCurrentElement = ElementRecord{};
  gCurrentElement.type = kElTrueTypeOnArc;
  gCorrectingElement = 0;
  // A mode other than the one expected afterwards, so the check shows that storing the text
  // switched it.
  gInputMode = InputMode::kLineFromAnchor;
  const int32_t before = gElementCount;
  Run("frmRtfEditPath", [&] {
    w.RichTextBox1->insertPlainText("neu");
    w.Toolbar2->Button(2)->trigger();
    w.Toolbar3->Button(2)->trigger();
    w.Command1->click();
  });
  ASSERT_EQ(gElementCount, before + 1);
  EXPECT_EQ(At(before).plane, 26);
  EXPECT_EQ(gInputMode, InputMode::kCircleAroundCursor);
  EXPECT_EQ(GetStatusPanelText(kPanelPrompt), "Startpunkt des Bogens wählen");
}

TEST_F(TextWindowsTest, StrokeWindowsStartAndStoreTheirSettings) {
  frmOldTextEditPath& arc = *windows.oldTextEditPath();
  ElementRecord e;
  e.type = kElStrokeOnArc;
  // Read as in the other arc window, 9 is 1 + 2 x 4 + 0: Toolbar1 button 9, Toolbar2 button 2 and,
  // with no 16 in it, Toolbar3 button 1.
  e.plane = 9;
  // The height is in hundredths of a millimetre: 6.35 mm x 72 / 25.4 = 18 points, the value the
  // height field must show.
  e.value104 = 635;
  e.word112 = 1;
  e.textFlags = 20;
  const int32_t picked = Pick(e, "Bogentext");
  int buttons[3] = {};
  QString height, text;
  Run("frmOldTextEditPath", [&] {
    buttons[0] = arc.Toolbar1->Pressed(1);
    buttons[1] = arc.Toolbar2->Pressed(1);
    buttons[2] = arc.Toolbar3->Pressed(1);
    height = arc.Combo2->currentText();
    text = arc.Text1->toPlainText();
    arc.Command1[0]->click();
  });
  EXPECT_EQ(buttons[0], 9);
  EXPECT_EQ(buttons[1], 2);
  EXPECT_EQ(buttons[2], 1);
  EXPECT_EQ(height, " 18");
  EXPECT_EQ(text, "Bogentext");
  EXPECT_EQ(At(picked).ownsRef, 0) << "the picked text's slot stays in use";
  const ElementRecord copy = At(picked + 1);
  EXPECT_EQ(copy.plane, 9);
  EXPECT_EQ(copy.value104, 635);
  EXPECT_EQ(copy.size, 953) << "floor(30 x 635 / 20 + 0.5)";

  // The multi-line window: vertical justify on one line stores top; the
  // line spacing follows the height when the field is left.
  frmOldTextEditMulti& multi = *windows.oldTextEditMulti();
  NewFrame(kElStrokeLabelMulti);
  double spacingBefore = 0, spacingAfter = 0;
  int fontShown = -1;
  Run("frmOldTextEditMulti", [&] {
    fontShown = multi.Combo1->currentIndex();
    spacingBefore = multi.sidbEdit1->Value();
    multi.Text1->setPlainText("eine Zeile");
    multi.Toolbar2->Button(4)->trigger();
    multi.Combo2->setCurrentIndex(7);
    multi.Combo2->lineEdit()->setFocus();
    multi.sidbEdit1->setFocus();
    // The window need not be active in this test, so moving the focus may not reach the field as
    // an event. Sending the focus-out by hand makes sure that its leaving handler runs.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(multi.Combo2->lineEdit(), &out);
    spacingAfter = multi.sidbEdit1->Value();
    multi.Command1[0]->click();
  });
  EXPECT_EQ(fontShown, 1);
  // Line spacing is 1.3 times the height: 13 for the preset 10, and 23.4 once the list's entry 7,
  // height 18, has been chosen.
  EXPECT_DOUBLE_EQ(spacingBefore, 13);
  EXPECT_NEAR(spacingAfter, 18 * 1.3, 1e-5);
  const ElementRecord frame = At(gElementCount - 1);
  EXPECT_EQ(frame.type, kElStrokeLabelMulti);
  // In the multi-line window the vertical placement sits in bits 2 and 3 of plane; 0 is the top.
  EXPECT_EQ((frame.plane >> 2) & 3, 0);
  // For a multi-line stroke text size holds the number of lines, not a height.
  EXPECT_EQ(frame.size, 1);
}

TEST_F(TextWindowsTest, MultiLineCorrectionKeepsItsLineBreaks) {
  ElementRecord e;
  e.type = kElStrokeEngravingMulti;
  e.value104 = 353;
  // This is 1.3 x 353 = 458.9, rounded. It must come through the window unchanged, although the
  // field shows it in another unit.
  e.value108 = 459;
  const int32_t picked = Pick(e, "eins\r\nzwei\r\n");
  QString shown;
  Run("frmOldTextEditMulti", [&] {
    shown = windows.oldTextEditMulti()->Text1->toPlainText();
    windows.oldTextEditMulti()->Command1[0]->click();
  });
  // The window works with plain line feeds, while the text table keeps carriage return and line
  // feed; OK has to turn them back.
  EXPECT_EQ(shown, "eins\nzwei\n");
  const ElementRecord copy = At(picked + 1);
  EXPECT_EQ(gTextTable[static_cast<size_t>(copy.refIndex)], "eins\r\nzwei\r\n");
  EXPECT_EQ(copy.size, 3) << "the empty line after the last break counts";
  EXPECT_EQ(copy.value108, 459);
}

TEST_F(TextWindowsTest, BlanksAreStoredOnlyInTheSingleLineWindow) {
  struct Case {
    const char* form;
    int16_t type;
    const char* text;
    int32_t added;
  } cases[] = {{"frmOldTextEditMulti", kElStrokeLabelMulti, "  \n  ", 0},
               {"frmOldTextEdit", kElStrokeLabel, "   ", 1}};
  for (const Case& c : cases) {
    NewFrame(c.type);
    const int32_t count = gElementCount;
    // The boxes and buttons exist from the loading of the windows, so they can be looked up before
    // the editor opens.
    QPlainTextEdit* box = std::string(c.form) == "frmOldTextEdit" ? windows.oldTextEdit()->Text1
                                                                   : windows.oldTextEditMulti()->Text1;
    QPushButton* ok = std::string(c.form) == "frmOldTextEdit" ? windows.oldTextEdit()->Command1[0]
                                                               : windows.oldTextEditMulti()->Command1[0];
    Run(c.form, [&] {
      box->setPlainText(c.text);
      ok->click();
    });
    EXPECT_EQ(gElementCount - count, c.added) << c.form;
  }
}

TEST_F(TextWindowsTest, OneLineWindowsHoldAtMost126Characters) {
  NewFrame(kElStrokeLabel);
  QPlainTextEdit* box = windows.oldTextEdit()->Text1;
  int typed = 0, pasted = 0;
  Run("frmOldTextEdit", [&] {
    // Fills the box exactly to its limit, so the one character after it must be refused. The caret
    // is moved to the end first because setPlainText leaves it at the start.
    box->setPlainText(QString(126, QChar(u'a')));
    box->moveCursor(QTextCursor::End);
    box->insertPlainText("b");
    typed = static_cast<int>(box->toPlainText().size());
    box->clear();
    // A paste that is too long is cut to the first 126 characters and not refused as a whole.
    box->insertPlainText(QString(300, QChar(u'c')));
    pasted = static_cast<int>(box->toPlainText().size());
    windows.oldTextEdit()->Command1[0]->click();
  });
  EXPECT_EQ(typed, 126);
  EXPECT_EQ(pasted, 126);
  EXPECT_EQ(gTextTable[static_cast<size_t>(At(1).refIndex)], std::string(126, 'c'));
}

TEST_F(TextWindowsTest, FontParametersSwitchTheUnitOfAllFiveWindows) {
  gDimensionTextHeight = 600;
  // Entry 4 is 12 points. A chosen height is needed to tell the two endings apart: "Abbrechen"
  // must leave it, while OK fills the list again and leaves the field empty.
  windows.rtfEdit()->Combo2->setCurrentIndex(4);
  windows.oldTextEdit()->Combo2->setCurrentIndex(4);
  {
    // Abbrechen changes nothing.
    frmCadBeschriftung d(&main, [&] { windows.FillHeightLists(); }, [] {});
    d.Option1[1]->setChecked(true);
    d.Command3->click();
    EXPECT_EQ(gFontUnitMm, 0);
    EXPECT_EQ(windows.rtfEdit()->Combo2->currentText(), " 12");
  }
  frmCadBeschriftung d(&main, [&] { windows.FillHeightLists(); }, [] {});
  EXPECT_EQ(d.sidbEdit1->text(), NumericEdit::Format(6.0, 2));
  d.Option1[1]->setChecked(true);
  // Shown in whole units but kept in hundredths: the 600 set above appears as 6.00, and 3.5 is
  // stored as 350.
  d.sidbEdit1->setText("3.5");
  d.Command1->click();
  EXPECT_EQ(gFontUnitMm, 1);
  EXPECT_EQ(gDimensionTextHeight, 350);
  // The list's type is written out because the five pointers have different types, from which the
  // loop could not deduce one.
  for (QWidget* w : std::initializer_list<QWidget*>{windows.rtfEdit(), windows.rtfEditPath(), windows.oldTextEdit(),
                                                    windows.oldTextEditMulti(), windows.oldTextEditPath()}) {
    auto* combo = w->findChild<QComboBox*>("Combo2");
    EXPECT_EQ(combo->currentText(), "") << w->objectName().toStdString();
    EXPECT_EQ(combo->count(), 16);
    EXPECT_EQ(combo->itemText(2), " 3.53");
  }
  EXPECT_EQ(windows.rtfEdit()->Label1->text(), "mm");
  // The unit labels by their names: Label1(2) of the one-line window,
  // Label1(3) of the multi-line and the arc window; the line-spacing label
  // beside them keeps its text.
  EXPECT_EQ(windows.oldTextEdit()->findChild<QLabel*>("Label1_2")->text(), "mm");
  for (QWidget* w : std::initializer_list<QWidget*>{windows.oldTextEditMulti(), windows.oldTextEditPath()}) {
    EXPECT_EQ(w->findChild<QLabel*>("Label1_3")->text(), "mm") << w->objectName().toStdString();
    EXPECT_NE(w->findChild<QLabel*>("Label1_0")->text(), "mm") << w->objectName().toStdString();
  }
  // Opened only to see what it starts with and never confirmed, so it needs no callbacks.
  frmCadBeschriftung again(&main, nullptr, nullptr);
  EXPECT_EQ(again.sidbEdit1->text(), NumericEdit::Format(3.5, 2));
  EXPECT_TRUE(again.Option1[1]->isChecked());
}

TEST_F(TextWindowsTest, RichTextComesBackFromTheDrawingFileWithItsFormats) {
  frmRtfEdit& w = *windows.rtfEdit();
  NewFrame(kElRichEngraving);
  Run("frmRtfEdit", [&] {
    QTextEdit* box = w.RichTextBox1;
    // AlignAbsolute makes this the right-hand side itself, whatever the writing direction.
    box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    // One format is changed from piece to piece, so each attribute has to be switched off again
    // before the next. The result is four runs: bold, italic, underlined and struck out, the last
    // two in "Beta Serif".
    QTextCharFormat f;
    f.setFontFamilies({"Alpha Sans"});
    f.setFontPointSize(12);
    f.setFontWeight(QFont::Bold);
    box->textCursor().insertText("fett", f);
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(true);
    box->textCursor().insertText("\tkursiv", f);
    f.setFontItalic(false);
    f.setFontUnderline(true);
    f.setFontFamilies({"Beta Serif"});
    box->textCursor().insertText(" unter", f);
    f.setFontUnderline(false);
    f.setFontStrikeOut(true);
    box->textCursor().insertText(" durch", f);
    w.Command1->click();
  });
  ASSERT_EQ(gElementCount, 2);
  // Copied out now, because clearing the drawing below also gives up the text table's content.
  const std::string rtf = gTextTable[static_cast<size_t>(At(1).refIndex)];
  const std::string path = folders.root() + "/texte.cad";
  SaveCadDrawingFile(path, 0);
  ClearDrawingAfterFailedLoad();
  ASSERT_EQ(gElementCount, 1);
  ASSERT_TRUE(LoadCadDrawingFile(path));
  ASSERT_EQ(gElementCount, 2);
  const ElementRecord loaded = At(1);
  // The texts are compared as parsed documents, so what counts is the content and its formats and
  // not the wording of the RTF.
  EXPECT_EQ(ReadRtf(gTextTable[static_cast<size_t>(loaded.refIndex)]), ReadRtf(rtf));

  // Opened for correction: the same content and the buttons of the caret.
  gSelectedElement = 1;
  gCorrectingElement = -1;
  gCurrentElement = loaded;
  RichTextDocument shown;
  bool boldAtStart = false, right = false;
  int fontAtStart = -1;
  Run(
      "frmRtfEdit",
      [&] {
        shown = RichTextFromQt(*w.RichTextBox1->document());
        QTextCursor c = w.RichTextBox1->textCursor();
        // Position 2 lies inside "fett", so the buttons must show bold and the first font of the
        // list.
        c.setPosition(2);
        w.RichTextBox1->setTextCursor(c);
        boldAtStart = w.Toolbar1->IsPressed(9);
        right = w.Toolbar1->IsPressed(14);
        fontAtStart = w.Combo1->currentIndex();
        w.Command2->click();
      },
      gTextTable[static_cast<size_t>(loaded.refIndex)]);
  EXPECT_EQ(shown, ReadRtf(rtf));
  const RichTextParagraph& p = shown.paragraphs[0];
  EXPECT_EQ(p.align, RichTextAlign::kRight);
  // Must hold before the runs are indexed below; a missing run ends the test here.
  ASSERT_EQ(p.runs.size(), 4u);
  EXPECT_TRUE(p.runs[0].format.bold);
  EXPECT_TRUE(p.runs[1].format.italic);
  EXPECT_EQ(p.runs[1].text, "\tkursiv");
  EXPECT_TRUE(p.runs[2].format.underline);
  EXPECT_EQ(p.runs[2].format.font, "Beta Serif");
  EXPECT_TRUE(p.runs[3].format.strike);
  EXPECT_TRUE(boldAtStart);
  EXPECT_TRUE(right);
  EXPECT_EQ(fontAtStart, 0);
}

}  // namespace

namespace {

TEST_F(TextWindowsTest, WindowsCanBePictured) {
  const char* dir = std::getenv("ZARN_TEXT_PNG_DIR");
  if (!dir) GTEST_SKIP() << "pictures only when asked";
  // Lets waiting paint and layout events run first, so the picture shows the window as it now
  // stands. It has to be called while the window is open, from within the steps given to Run.
  const auto keep = [dir](QWidget& w, const char* name) {
    QApplication::processEvents();
    w.grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
  };
  frmRtfEdit& rtf = *windows.rtfEdit();
  NewFrame(kElRichLabel);
  Run("frmRtfEdit", [&] {
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    f.setFontPointSize(16);
    rtf.RichTextBox1->textCursor().insertText("Typenschild 12\n", f);
    keep(rtf, "frmRtfEdit");
    rtf.Toolbar1->Button(1)->trigger();
    keep(*windows.rtfFind(), "frmRtfFind");
    rtf.Command2->click();
  });
  frmRtfEditPath& path = *windows.rtfEditPath();
  ElementRecord e;
  e.type = kElTrueTypeOnArc;
  e.plane = 22;
  // Pick leaves the element set for correction, so Run hands its text to the window without being
  // given one.
  Pick(e, RtfOf("Am Bogen entlang", false, 0));
  Run("frmRtfEditPath", [&] {
    keep(path, "frmRtfEditPath");
    path.Command2->click();
  });
  struct Stroke {
    const char* form;
    int16_t type;
    // The common base of the three stroke windows has the text box and the buttons, so one loop
    // can fill, picture and cancel them.
    StrokeTextWindow* window;
  } strokes[] = {{"frmOldTextEdit", kElStrokeLabel, windows.oldTextEdit()},
                 {"frmOldTextEditMulti", kElStrokeLabelMulti, windows.oldTextEditMulti()},
                 {"frmOldTextEditPath", kElStrokeOnArc, windows.oldTextEditPath()}};
  for (const Stroke& s : strokes) {
    NewFrame(s.type);
    Run(s.form, [&] {
      s.window->Text1->setPlainText("Zeile eins");
      keep(*s.window, s.form);
      s.window->Command1[1]->click();
    });
  }
  // Not run as an editor, so it is simply shown and grabbed. It is never confirmed, and the
  // callbacks can stay empty.
  frmCadBeschriftung d(&main, nullptr, nullptr);
  d.show();
  keep(d, "frmCadBeschriftung");
}

}  // namespace
