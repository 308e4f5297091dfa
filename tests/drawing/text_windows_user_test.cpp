// The text windows as a user opens them from the main window: the font
// parameters from the Parameter menu, the stroke and TrueType editors from
// the text tools of the bar after the clicks in the drawing that the tool
// asks for. Each row reads the editor's preselection, changes one group of
// settings, types a text, presses OK (or Abbrechen) and looks at the text
// element in the store.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "core/geometry/stroke_font_state.h"
#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "files/state.h"
#include "drawing/commands/element_dialogs.h"
#include "drawing/ui/dialogs/text_editor_entry.h"
#include "platform/draw_library.h"
#include "platform/richtext/rich_text.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "text/ports.h"
#include "text/ui/frm_old_text_edit.h"
#include "text/ui/frm_old_text_edit_path.h"
#include "text/ui/frm_rtf_edit.h"
#include "text/ui/stroke_text_window.h"
#include "text/ui/text_window_parts.h"
#include "text/ui/text_windows.h"
#include "user_windows_fixture.h"

namespace {

using namespace user_windows;

// The text commands' editors, as the program's element dialogs open them:
// a window the text windows do not hold falls back to the neutral editor.
class UserTextDialogs final : public ElementDialogs {
 public:
  explicit UserTextDialogs(TextWindows& w) : windows_(w) {}
  bool EditText(TextEditorCall& call) override {
    if (!windows_.Has(call.form)) return ElementDialogs::EditText(call);
    return EditTextInWindows(windows_, call);
  }

 private:
  TextWindows& windows_;
};

// The text windows disable the main window's parts as the value dialogs do.
class UserTextHost final : public TextWindowHost {
 public:
  explicit UserTextHost(CadDialogWindows& d) : d_(d) {}
  void SetOwnerEnabled(bool on) override { d_.SetOwnerEnabled(DialogOwner::kMain, on); }
  void FocusDrawingArea() override { d_.FocusOwnerArea(DialogOwner::kMain); }

 private:
  CadDialogWindows& d_;
};

struct TextRoad {
  const char* name;
  const char* window;
  // The tool chosen and the clicks before the one that opens the window.
  std::function<void(UserMainWindow&)> prepare;
  // The click or menu entry that opens it.
  std::function<void(UserMainWindow&)> open;
  std::function<void(QWidget*)> answer;
  std::function<void(UserMainWindow&)> effect;
};

void PrintTo(const TextRoad& r, std::ostream* os) { *os << r.name; }

int32_t gTextRowFirst = 0;

std::vector<ElementRecord> TextRowElements() {
  std::vector<ElementRecord> out;
  for (int32_t i = gTextRowFirst; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    out.push_back(gElementStore[slot]);
  }
  return out;
}

std::string StoredText(const ElementRecord& e) { return gTextTable[static_cast<size_t>(e.refIndex)]; }

// Drawing positions from the pointer come back within a pixel.
constexpr int32_t kPixelSlack = 60;

ElementRecord TextRowElementAt(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  return gElementStore[slot];
}

// A text already in the drawing, its text in the text table: what the
// correction rows pick.
void PlaceTextForCorrection(ElementRecord e, const std::string& text) {
  const int16_t slot = AllocTextSlot();
  ASSERT_GE(slot, 0);
  gTextTable[static_cast<size_t>(slot)] = text;
  e.refIndex = slot;
  e.visible = -1;
  e.lineWidth = 1;
  e.linePattern = -1;
  ASSERT_TRUE(AppendElement(e));
}

// A correction's effect: the picked text (the last element before the row)
// deleted so that an undo brings it back, one new element after it. The
// TrueType editors mark the old text to be released when the deletion
// becomes final (releases 1), the stroke-text windows keep it (0); until
// then the old element keeps its own text (oldText).
ElementRecord CorrectedCopy(const ElementRecord& picked, int16_t releases, const std::string& oldText) {
  const ElementRecord old = TextRowElementAt(gTextRowFirst - 1);
  EXPECT_EQ(old.type, picked.type);
  EXPECT_EQ(old.deleted, kElementDeletedUndoable);
  EXPECT_EQ(old.ownsRef, releases) << "the old text's release mark";
  EXPECT_EQ(old.refIndex, picked.refIndex);
  EXPECT_EQ(StoredText(old), oldText);
  const std::vector<ElementRecord> made = TextRowElements();
  EXPECT_EQ(made.size(), 1u);
  if (made.empty()) return {};
  const ElementRecord& copy = made[0];
  EXPECT_EQ(copy.deleted, kElementPresent);
  EXPECT_EQ(copy.type, picked.type);
  EXPECT_EQ(copy.layer, picked.layer);
  EXPECT_EQ(copy.x1, picked.x1);
  EXPECT_EQ(copy.y1, picked.y1);
  EXPECT_NE(copy.refIndex, picked.refIndex) << "a new text slot";
  // The command waits for the next text to correct.
  EXPECT_EQ(gCadFunction, 1024);
  EXPECT_EQ(gSelectedElement, 0);
  return copy;
}

// The two texts the correction rows pick. A TrueType label in a frame at
// (30, 50) mm, 40 mm wide: "Alt", Beta Serif 14 points bold, right-aligned,
// at the bottom of its frame.
ElementRecord gRichLabelPicked;
ElementRecord RichLabelToCorrect() {
  ElementRecord e;
  e.type = kElRichLabel;
  e.layer = 9;
  e.color = 0x204060;
  e.x1 = 3000, e.y1 = 5000;
  e.x2 = 4000, e.y2 = 1000;
  e.plane = 1;
  return e;
}
std::string RichLabelText() {
  RichTextDocument doc = PlainRichText("Alt", RichTextFormat{"Beta Serif", 28, true});
  doc.paragraphs[0].align = RichTextAlign::kRight;
  return WriteRtf(doc);
}

// A stroke label at (60, 30) mm: "Welle 1" in the first stroke font (not
// the default one), 18 points (nearest(18 x 2540 / 72) = 635), slanted
// 15 degrees, letter spacing 25.
ElementRecord gStrokeLabelPicked;
constexpr float kFifteenDegrees = 15.0f / 180.0f * 3.1415927f;
ElementRecord StrokeLabelToCorrect() {
  ElementRecord e;
  e.type = kElStrokeLabel;
  e.layer = 9;
  e.x1 = 6000, e.y1 = 3000;
  e.x2 = 635;
  e.plane = 0;
  e.angle2 = kFifteenDegrees;
  e.textFlags = 25;
  return e;
}

const TextRoad kTextRoads[] = {
    // Parameter > CAD > Beschriftung: points and 6.00 mm of a new program;
    // millimetres and 3.5 mm taken: the stroke editor's heights are shown in
    // millimetres, and the next dimension gets 3.5 mm.
    {"FontParametersFromTheMenu", "frmCadBeschriftung", [](UserMainWindow&) {},
     [](UserMainWindow& t) { t.Choose(3602); },
     [](QWidget* d) {
       EXPECT_TRUE(d->findChild<QRadioButton*>("Option1_0")->isChecked()) << "Punkt";
       EXPECT_DOUBLE_EQ(d->findChild<NumericEdit*>("sidbEdit1_0")->Value(), 6.0);
       Press(d, "Option1_1");
       auto* height = d->findChild<NumericEdit*>("sidbEdit1_0");
       height->setFocus();
       height->setText("3.5");
       d->findChild<QPushButton*>("Command1")->click();
     },
     [](UserMainWindow&) {
       EXPECT_EQ(gFontUnitMm, 1);
       EXPECT_EQ(gDimensionTextHeight, 350);
       QWidget* editor = nullptr;
       for (QWidget* w : QApplication::topLevelWidgets())
         if (w->objectName() == "frmOldTextEdit") editor = w;
       ASSERT_NE(editor, nullptr);
       EXPECT_EQ(editor->findChild<QLabel*>("Label1_2")->text(), "mm");
       EXPECT_EQ(editor->findChild<QComboBox*>("Combo2")->itemText(2), " 3.53");
     }},
    // Gravurtext pel/ez: one click places it; the default font, 10 points,
    // no slant. 18 points and 10 degrees taken: the engraving text on the
    // current layer.
    {"StrokeEngravingTextFromTheCadBar", "frmOldTextEdit",
     [](UserMainWindow& t) {
       gCurrentLayer = 3;
       t.Choose(1051);
     },
     [](UserMainWindow& t) { t.ClickDrawingAt(5000, 4000); },
     [](QWidget* d) {
       auto* font = d->findChild<QComboBox*>("Combo1");
       auto* height = d->findChild<QComboBox*>("Combo2");
       EXPECT_EQ(font->currentIndex(), 1) << "the default stroke font";
       EXPECT_EQ(height->currentText(), " 10");
       EXPECT_DOUBLE_EQ(d->findChild<NumericEdit*>("sidbEdit1")->Value(), 0.0);
       EXPECT_DOUBLE_EQ(d->findChild<NumericEdit*>("silgEdit1")->Value(), 20.0);
       height->setCurrentIndex(7);  // 18 points
       auto* slant = d->findChild<NumericEdit*>("sidbEdit1");
       slant->setFocus();
       slant->setText("10");
       d->findChild<QPlainTextEdit*>("Text1")->setPlainText("Platte 7");
       Press(d, "Command1_0");
     },
     [](UserMainWindow&) {
       const std::vector<ElementRecord> made = TextRowElements();
       ASSERT_EQ(made.size(), 1u);
       const ElementRecord& e = made[0];
       EXPECT_EQ(e.type, kElStrokeEngraving);
       EXPECT_EQ(e.layer, 3);
       EXPECT_NEAR(e.x1, 5000, kPixelSlack);
       EXPECT_NEAR(e.y1, 4000, kPixelSlack);
       EXPECT_EQ(e.x2, 635) << "nearest(18 x 2540 / 72)";
       EXPECT_NEAR(e.angle2, 10.0 / 180.0 * 3.1415927, 1e-6);
       EXPECT_EQ(e.plane, 1) << "the font chosen";
       EXPECT_EQ(StoredText(e), "Platte 7");
     }},
    // Gravurtext (TrueType) in a frame of two corners: the first font and
    // 10 points preselected; the second font and 18 points chosen for the text.
    {"TrueTypeEngravingTextFromTheCadBar", "frmRtfEdit",
     [](UserMainWindow& t) {
       gCurrentLayer = 2;
       t.Choose(1031);
       t.ClickDrawingAt(2000, 6000);
     },
     [](UserMainWindow& t) { t.ClickDrawingAt(8000, 4000); },
     [](QWidget* d) {
       auto* font = d->findChild<QComboBox*>("Combo1");
       EXPECT_EQ(font->currentIndex(), 0);
       EXPECT_EQ(font->currentText(), "Alpha Sans");
       EXPECT_EQ(d->findChild<QComboBox*>("Combo2")->currentText(), " 10");
       font->setCurrentIndex(1);
       emit font->activated(1);
       auto* height = d->findChild<QComboBox*>("Combo2");
       height->setCurrentIndex(7);  // 18 points
       emit height->activated(7);
       d->findChild<QTextEdit*>("RichTextBox1")->insertPlainText("Gravur");
       Press(d, "Command1");
     },
     [](UserMainWindow&) {
       const std::vector<ElementRecord> made = TextRowElements();
       ASSERT_EQ(made.size(), 1u);
       const ElementRecord& e = made[0];
       EXPECT_EQ(e.type, kElRichEngraving);
       EXPECT_EQ(e.layer, 2);
       // The upper left corner and the frame's size.
       EXPECT_NEAR(e.x1, 2000, kPixelSlack);
       EXPECT_NEAR(e.y1, 6000, kPixelSlack);
       EXPECT_NEAR(e.x2, 6000, 2 * kPixelSlack);
       EXPECT_NEAR(e.y2, 2000, 2 * kPixelSlack);
       const RichTextDocument stored = ReadRtf(StoredText(e));
       EXPECT_EQ(stored.PlainText(), "Gravur");
       ASSERT_FALSE(stored.paragraphs.empty());
       ASSERT_FALSE(stored.paragraphs[0].runs.empty());
       EXPECT_EQ(stored.paragraphs[0].runs[0].format.font, "Beta Serif");
       EXPECT_EQ(stored.paragraphs[0].runs[0].format.halfPoints, 36) << "18 points chosen";
     }},
    // Gravurtext pel/ez am Bogen ("CAD Spezial"): start, end and a click
    // near the centre; outside the arc, clockwise, left preselected. Inside
    // and counter-clockwise taken.
    {"StrokeTextOnAnArcFromTheSpecialBar", "frmOldTextEditPath",
     [](UserMainWindow& t) {
       t.Choose(1137, 908);
       t.ClickDrawingAt(8000, 5000);
       t.ClickDrawingAt(4000, 5000);
     },
     [](UserMainWindow& t) { t.ClickDrawingAt(6000, 4000); },
     [](QWidget* d) {
       auto* arc = static_cast<frmOldTextEditPath*>(d);
       EXPECT_EQ(arc->Toolbar1->Pressed(1), 7) << "Linksbündig";
       EXPECT_EQ(arc->Toolbar2->Pressed(1), 1) << "Text ausserhalb des Bogens";
       EXPECT_EQ(arc->Toolbar3->Pressed(1), 1) << "Text im Uhrzeigersinn";
       EXPECT_EQ(arc->Combo2->currentText(), " 10");
       arc->Toolbar2->Button(3)->trigger();
       arc->Toolbar3->Button(2)->trigger();
       arc->Text1->setPlainText("Bogen");
       arc->Command1[0]->click();
     },
     [](UserMainWindow&) {
       const std::vector<ElementRecord> made = TextRowElements();
       ASSERT_EQ(made.size(), 1u);
       const ElementRecord& e = made[0];
       EXPECT_EQ(e.type, kElStrokeOnArc);
       EXPECT_EQ(e.plane, 4 | 16) << "inside the arc, counter-clockwise";
       EXPECT_NEAR(e.x1, 8000, kPixelSlack);
       EXPECT_NEAR(e.y1, 5000, kPixelSlack);
       // Both ends on one circle about the fitted centre.
       EXPECT_NEAR(std::hypot(e.x1 - e.x2, e.y1 - e.y2), std::hypot(4000.0 - e.x2, 5000.0 - e.y2), 2 * kPixelSlack);
       EXPECT_EQ(e.value104, 353) << "10 points";
       EXPECT_EQ(StoredText(e), "Bogen");
     }},
    // Korrektur Texte ("Bearbeitung") on a TrueType label: the editor
    // "BESCHRIFTUNG - Editor" shows its text with its font, height, weight
    // and alignments. A word added: the old label deleted as undoable, the
    // copy with the longer text in the same style and frame.
    {"CorrectedTrueTypeLabelFromTheEditBar", "frmRtfEdit",
     [](UserMainWindow& t) {
       PlaceTextForCorrection(RichLabelToCorrect(), RichLabelText());
       gRichLabelPicked = TextRowElementAt(gElementCount - 1);
       t.Choose(1024, 903);
     },
     [](UserMainWindow& t) { t.PickDrawingAt(3000, 5000); },
     [](QWidget* d) {
       auto* w = static_cast<frmRtfEdit*>(d);
       EXPECT_EQ(w->windowTitle(), "BESCHRIFTUNG - Editor");
       EXPECT_EQ(w->RichTextBox1->toPlainText(), "Alt");
       EXPECT_EQ(w->Combo1->currentText(), "Beta Serif");
       EXPECT_EQ(w->Combo2->currentText(), "14") << "the point size as text";
       EXPECT_TRUE(w->Toolbar1->IsPressed(9)) << "Fett";
       EXPECT_TRUE(w->Toolbar1->IsPressed(14)) << "Rechtsbündig";
       EXPECT_FALSE(w->Toolbar1->IsPressed(12)) << "Linksbündig";
       EXPECT_TRUE(w->Toolbar2->IsPressed(3)) << "Fußbündig";
       QTextCursor end = w->RichTextBox1->textCursor();
       end.movePosition(QTextCursor::End);
       w->RichTextBox1->setTextCursor(end);
       w->RichTextBox1->insertPlainText(" Neu");
       w->Command1->click();
     },
     [](UserMainWindow& t) {
       const ElementRecord copy = CorrectedCopy(gRichLabelPicked, 1, RichLabelText());
       EXPECT_EQ(copy.x2, 4000) << "the frame's width";
       EXPECT_EQ(copy.y2, 1000);
       EXPECT_EQ(copy.color, 0x204060);
       EXPECT_EQ(copy.plane, 1) << "still at the bottom of the frame";
       const RichTextDocument stored = ReadRtf(StoredText(copy));
       EXPECT_EQ(stored.PlainText(), "Alt Neu");
       ASSERT_FALSE(stored.paragraphs.empty());
       EXPECT_EQ(stored.paragraphs[0].align, RichTextAlign::kRight);
       ASSERT_FALSE(stored.paragraphs[0].runs.empty());
       const RichTextFormat& f = stored.paragraphs[0].runs.back().format;
       EXPECT_EQ(f.font, "Beta Serif");
       EXPECT_EQ(f.halfPoints, 28);
       EXPECT_TRUE(f.bold);
       EXPECT_TRUE(t.Frame()->isEnabled());
       // Rückgängig: the old label is back with its text, the copy gone.
       t.Choose(1005, 903);
       const ElementRecord back = TextRowElementAt(gTextRowFirst - 1);
       EXPECT_EQ(back.deleted, kElementPresent);
       EXPECT_EQ(back.ownsRef, 0);
       EXPECT_EQ(ReadRtf(StoredText(back)).PlainText(), "Alt");
       EXPECT_EQ(gElementCount, gTextRowFirst) << "the copy dropped";
     }},
    // Korrektur Texte on a stroke label: "BESCHRIFTUNG pel/ez - Editor"
    // with its text, its font, 18 points, 15 degrees and spacing 25. The
    // text retyped: the copy has the new text and the old settings.
    {"CorrectedStrokeLabelFromTheEditBar", "frmOldTextEdit",
     [](UserMainWindow& t) {
       PlaceTextForCorrection(StrokeLabelToCorrect(), "Welle 1");
       gStrokeLabelPicked = TextRowElementAt(gElementCount - 1);
       t.Choose(1024, 903);
     },
     [](UserMainWindow& t) { t.PickDrawingAt(6000, 3000); },
     [](QWidget* d) {
       EXPECT_EQ(d->windowTitle(), "BESCHRIFTUNG pel/ez - Editor");
       auto* text = d->findChild<QPlainTextEdit*>("Text1");
       EXPECT_EQ(text->toPlainText(), "Welle 1");
       EXPECT_EQ(d->findChild<QComboBox*>("Combo1")->currentText(), "ZWEI");
       EXPECT_EQ(d->findChild<QComboBox*>("Combo2")->currentText(), " 18");
       EXPECT_DOUBLE_EQ(d->findChild<NumericEdit*>("sidbEdit1")->Value(), 15.0);
       EXPECT_DOUBLE_EQ(d->findChild<NumericEdit*>("silgEdit1")->Value(), 25.0);
       text->setPlainText("Welle 2");
       Press(d, "Command1_0");
     },
     [](UserMainWindow& t) {
       const ElementRecord copy = CorrectedCopy(gStrokeLabelPicked, 0, "Welle 1");
       EXPECT_EQ(StoredText(copy), "Welle 2");
       EXPECT_EQ(copy.plane, 0) << "the font";
       EXPECT_EQ(copy.x2, 635) << "18 points";
       EXPECT_NEAR(copy.angle2, kFifteenDegrees, 1e-6);
       EXPECT_EQ(copy.textFlags, 25);
       EXPECT_TRUE(t.Frame()->isEnabled());
     }},
    // Gravurtext am Bogen (TrueType), a text typed and Abbrechen: nothing
    // is stored, and the command asks for the next arc.
    {"CancelledTrueTypeTextOnAnArcStoresNothing", "frmRtfEditPath",
     [](UserMainWindow& t) {
       t.Choose(1136, 908);
       t.ClickDrawingAt(8000, 5000);
       t.ClickDrawingAt(4000, 5000);
     },
     [](UserMainWindow& t) { t.ClickDrawingAt(6000, 4000); },
     [](QWidget* d) {
       EXPECT_EQ(d->findChild<QComboBox*>("Combo1")->currentText(), "Alpha Sans");
       d->findChild<QTextEdit*>("RichTextBox1")->insertPlainText("weg");
       Press(d, "Command2");
     },
     [](UserMainWindow& t) {
       EXPECT_TRUE(TextRowElements().empty());
       EXPECT_EQ(gCadFunction, 1136);
       EXPECT_TRUE(t.Frame()->isEnabled());
     }},
};

template <class Base>
class TextUserWindowsOf : public UserWindowsTestOf<Base> {
 protected:
  using UserWindowsTestOf<Base>::window;
  using UserWindowsTestOf<Base>::cadDialogs;
  using UserWindowsTestOf<Base>::services;
  void SetUp() override {
    UserWindowsTestOf<Base>::SetUp();
    // The fonts the start-up finds: two TrueType fonts, two stroke fonts.
    gTrueTypeFonts = {{"Alpha Sans", 0}, {"Beta Serif", 0}};
    gTrueTypeFontLast = 1;
    gStrokeFontCount = 2;
    gStrokeFont.assign(2, StrokeFontRecord{});
    gStrokeFont[0].name = "ZWEI";
    gStrokeFont[1].name = "ZARN";
    gStrokeFont[1].fullHeight = 30;
    gStrokeFont[1].designHeight = 20;
    gDefaultStrokeFont = 1;
    textWindows.Load(window.get());
    // As the program's entry point: the font parameters over the main window.
    services.entries["frmCadBeschriftung"] = [this] { textWindows.ShowFormCadBeschriftung([this] { ++saves; }); };
  }
  void TearDown() override {
    textWindows.Unload();
    UserWindowsTestOf<Base>::TearDown();
    gStrokeFontCount = 0;
    gStrokeFont.assign(1, StrokeFontRecord{});
    gTrueTypeFonts.clear();
  }
  TextWindows textWindows;
  UserTextHost host{cadDialogs};
  ScopedPort<TextWindowHost> hostPort{TextWindowHostPort(), &host};
  UserTextDialogs entry{textWindows};
  ScopedPort<ElementDialogs> entryPort{ElementDialogsPort(), &entry};
  QtRichTextLines lines;
  ScopedPort<RichTextLines> linesPort{RichTextLinesPort(), &lines};
  int saves = 0;
};
using TextWindowsAsTheUserOpensThem = TextUserWindowsOf<::testing::TestWithParam<TextRoad>>;
using TextWindowsUserTest = TextUserWindowsOf<::testing::Test>;

TEST_P(TextWindowsAsTheUserOpensThem, PresetChangedOkEffect) {
  const TextRoad& road = GetParam();
  road.prepare(*this);
  gTextRowFirst = gElementCount;
  bool answered = false;
  Answer(road.window, [&](QWidget* d) {
    answered = true;
    road.answer(d);
  });
  road.open(*this);
  QApplication::processEvents();
  ASSERT_TRUE(answered) << road.window << " did not open";
  QApplication::processEvents();
  EXPECT_EQ(TopDialog(), nullptr) << "a dialog stays open";
  road.effect(*this);
  EXPECT_EQ(saves, 0) << "OK writes no settings";
  EXPECT_TRUE(services.unhandled.empty()) << services.unhandled.front();
  EXPECT_TRUE(ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, TextWindowsAsTheUserOpensThem, ::testing::ValuesIn(kTextRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Parameter > CAD > Beschriftung: a documentation height above 360 mm is
// refused as the field loses the focus (one box, the focus back in the
// field, nothing taken yet); corrected, OK takes it.
TEST_F(TextWindowsUserTest, FontParametersRefuseAnOutOfRangeHeightAsTheFieldIsLeft) {
  gDimensionTextHeight = 600;
  bool answered = false;
  size_t boxesWhileTyping = 0;
  size_t boxesOnLeaving = 0;
  bool focusBack = false;
  int32_t heightBeforeOk = 0;
  Answer("frmCadBeschriftung", [&](QWidget* d) {
    answered = true;
    QApplication::setActiveWindow(d);
    auto* height = d->findChild<NumericEdit*>("sidbEdit1_0");
    ASSERT_NE(height, nullptr);
    height->setFocus();
    height->setText("400");
    QApplication::processEvents();
    boxesWhileTyping = ui.boxes.size();
    d->findChild<QRadioButton*>("Option1_1")->setFocus();
    QApplication::processEvents();
    boxesOnLeaving = ui.boxes.size();
    focusBack = d->focusWidget() == height;
    heightBeforeOk = gDimensionTextHeight;
    height->setText("3.5");
    d->findChild<QPushButton*>("Command1")->click();
  });
  Choose(3602);
  QApplication::processEvents();
  ASSERT_TRUE(answered);
  EXPECT_EQ(boxesWhileTyping, 0u);
  ASSERT_EQ(boxesOnLeaving, 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(ui.boxes[0].flags & 0x30, 0x30) << "the exclamation icon";
  EXPECT_TRUE(focusBack) << "the focus goes back to the height field";
  EXPECT_EQ(heightBeforeOk, 600);
  EXPECT_EQ(gDimensionTextHeight, 350);
  EXPECT_EQ(ui.boxes.size(), 1u);
}


// The stroke windows' fields hold their limits: slant -45 to 45, letter
// spacing 1 to 63, line spacing at least 1.00, whatever is typed, and the
// 1.3 x height that the line spacing takes when the height field is left
// (a height of 0 typed into it) is held too. Each window opened by its tool
// and clicks; the values typed, OK; the element holds the limits (points:
// 1.00 is nearest(2540 / 72) = 35 hundredths of a millimetre).
TEST_F(TextWindowsUserTest, StrokeFieldsHoldTheirLimits) {
  struct Case {
    const char* window;
    // The tool and the clicks before the one that opens the window.
    std::vector<QPoint> clicks;
    int32_t tool, bar;  // the tool and its category of the icon bar
    const char* slant;  // typed
    const char* spacing;
    const char* lineSpacing;  // typed, or nullptr: the height "0" left instead
    double slantHeld;
    int16_t spacingHeld;
    int32_t lineSpacingHeld;  // hundredths of a millimetre, 0: no line spacing
  };
  const Case cases[] = {
      {"frmOldTextEdit", {{5000, 4000}}, 1051, 904, "89.5", "40000", nullptr, 45, 63, 0},
      {"frmOldTextEdit", {{5000, 4000}}, 1050, 906, "-1e6", "0", nullptr, -45, 1, 0},
      {"frmOldTextEditMulti", {{2000, 6000}, {8000, 4000}}, 1083, 906, "-90", "0", "0.5", -45, 1, 35},
      // Beyond what the element holds: the largest line spacing it holds.
      {"frmOldTextEditMulti", {{2000, 6000}, {8000, 4000}}, 1083, 906, "0", "20", "1e12", 0, 20, INT32_MAX},
      {"frmOldTextEditMulti", {{2000, 6000}, {8000, 4000}}, 1084, 904, "nan", "64", nullptr, 0, 63, 35},
      {"frmOldTextEditPath", {{8000, 5000}, {4000, 5000}, {6000, 4000}}, 1137, 908, "45.004", "70000", nullptr, 45,
       63, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " slant " + c.slant + " spacing " + c.spacing);
    Choose(c.tool, c.bar);
    for (size_t k = 0; k + 1 < c.clicks.size(); ++k) ClickDrawingAt(c.clicks[k].x(), c.clicks[k].y());
    gTextRowFirst = gElementCount;
    bool answered = false;
    double spacingAfterHeight = -1;
    QString heightTyped;
    Answer(c.window, [&](QWidget* d) {
      answered = true;
      QApplication::setActiveWindow(d);
      auto* w = static_cast<StrokeTextWindow*>(d);
      const bool single = w->sidbEdit2 == nullptr;
      NumericEdit* slant = single ? w->sidbEdit1 : w->sidbEdit2;
      if (!single) {
        if (c.lineSpacing != nullptr) {
          w->sidbEdit1->setFocus();
          w->sidbEdit1->setText(c.lineSpacing);
        } else {
          // Typed as the user types, into the field that has the focus: a
          // comma has no effect.
          w->Combo2->setFocus();
          w->Combo2->setEditText(QString());
          for (const char* key : {"0", ","}) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, key);
            QApplication::sendEvent(QApplication::focusWidget(), &k);
          }
          heightTyped = w->Combo2->currentText();
          slant->setFocus();
          QApplication::processEvents();
          spacingAfterHeight = w->sidbEdit1->Value();
        }
      }
      slant->setFocus();
      slant->setText(c.slant);
      w->silgEdit1->setFocus();
      w->silgEdit1->setText(c.spacing);
      w->Text1->setPlainText("Grenze");
      w->Command1[0]->click();
    });
    const QPoint opening = c.clicks.back();
    ClickDrawingAt(opening.x(), opening.y());
    QApplication::processEvents();
    ASSERT_TRUE(answered) << c.window << " did not open";
    const std::vector<ElementRecord> made = TextRowElements();
    ASSERT_EQ(made.size(), 1u);
    const ElementRecord& e = made[0];
    const float slantRadians = static_cast<float>(c.slantHeld / 180.0 * 3.1415927);
    EXPECT_EQ(e.textFlags, c.spacingHeld) << "letter spacing";
    if (c.lineSpacingHeld == 0) {
      EXPECT_FLOAT_EQ(e.angle2, slantRadians) << "slant";
    } else {
      EXPECT_FLOAT_EQ(e.real100, slantRadians) << "slant";
      EXPECT_EQ(e.value108, c.lineSpacingHeld) << "line spacing";
      if (c.lineSpacing == nullptr) {
        EXPECT_EQ(heightTyped, "0");
        EXPECT_DOUBLE_EQ(spacingAfterHeight, 1.0) << "1.3 x 0 held at 1.00";
      }
    }
    EXPECT_TRUE(ui.boxes.empty());
  }
}

// Korrektur Texte on a stroke label whose slant (80 degrees) and letter
// spacing (100) lie beyond the fields' limits, as a file may bring them: the
// window shows them held at 45.00 and 63, and OK stores what it shows.
TEST_F(TextWindowsUserTest, ACorrectionShowsFieldsBeyondTheLimitsHeldAtThem) {
  ElementRecord label = StrokeLabelToCorrect();
  label.angle2 = 80.0f / 180.0f * 3.1415927f;
  label.textFlags = 100;
  PlaceTextForCorrection(label, "Welle 1");
  const ElementRecord picked = TextRowElementAt(gElementCount - 1);
  Choose(1024, 903);
  gTextRowFirst = gElementCount;
  double slantShown = 0, spacingShown = 0;
  bool answered = false;
  Answer("frmOldTextEdit", [&](QWidget* d) {
    answered = true;
    slantShown = d->findChild<NumericEdit*>("sidbEdit1")->Value();
    spacingShown = d->findChild<NumericEdit*>("silgEdit1")->Value();
    Press(d, "Command1_0");
  });
  PickDrawingAt(6000, 3000);
  QApplication::processEvents();
  ASSERT_TRUE(answered);
  EXPECT_DOUBLE_EQ(slantShown, 45.0);
  EXPECT_DOUBLE_EQ(spacingShown, 63.0);
  const ElementRecord copy = CorrectedCopy(picked, 0, "Welle 1");
  EXPECT_FLOAT_EQ(copy.angle2, static_cast<float>(45.0 / 180.0 * 3.1415927));
  EXPECT_EQ(copy.textFlags, 63);
}

// The three buttons of the font parameters window after the other unit and
// 3.5 mm were chosen: OK and Speichern take both (Speichern writes the
// settings too), Abbrechen leaves the unit and 6.00 mm.
TEST_F(TextWindowsUserTest, FontParametersButtonsTakeOrLeaveTheChoice) {
  struct Case {
    int16_t unitBefore;
    const char* option;
    const char* button;
    int16_t unit;
    int32_t height;
    int saved;
  };
  const Case cases[] = {{0, "Option1_1", "Command1", 1, 350, 0}, {0, "Option1_1", "Command2", 1, 350, 1},
                        {0, "Option1_1", "Command3", 0, 600, 0}, {1, "Option1_0", "Command1", 0, 350, 0},
                        {1, "Option1_0", "Command3", 1, 600, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.button);
    gFontUnitMm = c.unitBefore;
    gDimensionTextHeight = 600;
    saves = 0;
    textWindows.FillHeightLists();
    bool answered = false;
    Answer("frmCadBeschriftung", [&](QWidget* d) {
      answered = true;
      Press(d, c.option);
      auto* height = d->findChild<NumericEdit*>("sidbEdit1_0");
      height->setFocus();
      height->setText("3.5");
      Press(d, c.button);
    });
    Choose(3602);
    QApplication::processEvents();
    ASSERT_TRUE(answered) << c.button;
    EXPECT_EQ(gFontUnitMm, c.unit) << c.button;
    EXPECT_EQ(gDimensionTextHeight, c.height) << c.button;
    EXPECT_EQ(saves, c.saved) << c.button;
    QWidget* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "frmOldTextEdit") editor = w;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findChild<QLabel*>("Label1_2")->text(), c.unit ? "mm" : "Punkt") << c.button;
  }
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
