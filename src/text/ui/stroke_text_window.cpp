// The stroke-font text windows' common window.
#include "text/ui/stroke_text_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/geometry/stroke_font_state.h"
#include "core/geometry/stroke_fonts.h"
#include "core/records/element_record.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/state.h"
#include "text/editors/text_heights.h"
#include "text/ports.h"
#include "text/ui/text_window_parts.h"

namespace {

// Runs the stroke-font text dialog in its single-line, multi-line and arc forms, with kind_
// deciding which controls exist. Edit loads text and settings, waits in a nested event loop and
// returns whether OK was accepted. ShowSettings and ReadSettings translate between the controls
// and a StrokeSettings, and OK passes that to ApplyStrokeSettings to change the element. Changes
// stay in the controls until then. FillStrokeFontCombos has to run before the first Edit, because
// the position in the font list is the font number.
constexpr int kCut = 1, kCopy = 2, kPaste = 3, kUndo = 4, kDelete = 5;
constexpr int kMaxSingleLine = 126;
bool FontUnitMm() { return gFontUnitMm != 0; }

}  // namespace

// The single-line form has no toolbars and no sidbEdit2, and only the arc form has Toolbar3. Code
// shared by the forms must test these pointers before using them.
StrokeTextWindow::StrokeTextWindow(QWidget* owner, const char* name, StrokeWindowKind kind)
    : QDialog(owner), kind_(kind) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(ResQ(texts::kTextEditor));
  setModal(false);
  auto* outer = new QVBoxLayout(this);
  const bool single = kind == StrokeWindowKind::kSingleLine;
  if (!single) {
    auto* bars = new QHBoxLayout;
    Toolbar1 = new NumberedToolBar("Toolbar1", this);
    Toolbar1->AddButton(kCut, QStringLiteral("Aus"), texts::kCut);
    Toolbar1->AddButton(kCopy, QStringLiteral("Kop"), texts::kCopy);
    Toolbar1->AddButton(kPaste, QStringLiteral("Ein"), texts::kPaste);
    Toolbar1->AddButton(kUndo, QStringLiteral("Rück"), texts::kUndo);
    Toolbar1->AddButton(kDelete, QStringLiteral("Lösch"), texts::kDelete);
    Toolbar1->AddSeparatorNumber(6);
    Toolbar1->AddButton(7, QStringLiteral("Links"), texts::kAlignLeft, true, 1);
    Toolbar1->AddButton(8, QStringLiteral("Mitte"), texts::kAlignCentre, true, 1);
    Toolbar1->AddButton(9, QStringLiteral("Rechts"), texts::kAlignRight, true, 1);
    if (kind == StrokeWindowKind::kMultiLine)
      Toolbar1->AddButton(10, QStringLiteral("Block"), texts::kJustify, true, 1);
    // Not every number has a button: the arc form has no 10, for example. Button gives null for
    // such a number and the loop passes over it.
    for (int n = 1; n <= 10; ++n)
      if (QAction* a = Toolbar1->Button(n)) connect(a, &QAction::triggered, this, [this, n] { Toolbar1_ButtonClick(n); });
    Toolbar2 = new NumberedToolBar("Toolbar2", this);
    if (kind == StrokeWindowKind::kMultiLine) {
      Toolbar2->AddButton(1, QStringLiteral("Oben"), texts::kAlignTop, true, 1);
      Toolbar2->AddButton(2, QStringLiteral("V-Mitte"), texts::kAlignMiddle, true, 1);
      Toolbar2->AddButton(3, QStringLiteral("Unten"), texts::kAlignBottom, true, 1);
      Toolbar2->AddButton(4, QStringLiteral("V-Block"), texts::kJustifyVertically, true, 1);
    } else {
      Toolbar2->AddButton(1, QStringLiteral("Außen"), texts::kTextOutsideArc, true, 1);
      Toolbar2->AddButton(2, QStringLiteral("Auf"), texts::kTextCentredOnArc, true, 1);
      Toolbar2->AddButton(3, QStringLiteral("Innen"), texts::kTextInsideArc, true, 1);
      Toolbar3 = new NumberedToolBar("Toolbar3", this);
      Toolbar3->AddButton(1, QStringLiteral("Uhrz."), texts::kTextClockwise, true, 1);
      Toolbar3->AddButton(2, QStringLiteral("Gegen"), texts::kTextCounterClockwise, true, 1);
    }
    // The edit and alignment buttons on one row, the placement groups below.
    outer->addWidget(Toolbar1);
    bars->addWidget(Toolbar2);
    if (Toolbar3 != nullptr) bars->addWidget(Toolbar3);
    bars->addStretch();
    outer->addLayout(bars);
  }
  Text1 = Named(new QPlainTextEdit(this), "Text1");
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1->installEventFilter(this);
  if (kind != StrokeWindowKind::kMultiLine) {
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // In the single-line form Tab moves on to the next control; in the other two eventFilter turns
    // it into a blank.
    Text1->setTabChangesFocus(kind == StrokeWindowKind::kSingleLine);
    Text1->setFixedHeight(Text1->fontMetrics().height() * 2 + 8);
  }
  outer->addWidget(Text1, 1);

  Frame1 = Named(new QGroupBox(ResQ(texts::kCircularArraySettings), this), "Frame1");
  auto* grid = new QGridLayout(Frame1);
  Combo1 = Named(new QComboBox(Frame1), "Combo1");
  Combo2 = Named(new QComboBox(Frame1), "Combo2");
  Combo2->setEditable(true);
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Combo2->installEventFilter(this);
  Combo2->lineEdit()->installEventFilter(this);
  grid->addWidget(Combo1, 0, 0, 1, 2);
  grid->addWidget(Combo2, 1, 0);
  auto number = [this](const char* n, int decimals, double lo, double hi) {
    auto* e = Named(new NumericEdit(Frame1), n);
    e->SetDecimals(decimals);
    // The range set here is what SetValueWithinLimits and TakeValueWithinLimits hold a value to
    // later.
    e->SetRange(lo, hi);
    e->installEventFilter(this);
    return e;
  };
  auto label = [this](int id, int index) {
    // index is the place in Label1, not the order of creation. The single-line form starts with
    // index 2, which makes the list 3 long with nulls at 0 and 1; the later calls fill those
    // without shrinking it.
    Label1.resize(std::max<size_t>(Label1.size(), static_cast<size_t>(index) + 1), nullptr);
    Label1[static_cast<size_t>(index)] = Named(new QLabel(ResQ(id), Frame1), "Label1", index);
    return Label1[static_cast<size_t>(index)];
  };
  if (single) {
    grid->addWidget(label(texts::kPoint, 2), 1, 1);
    // sidbEdit1 holds the slant in this form but the line spacing in the other two, where the
    // slant is in sidbEdit2. ShowSettings and ReadSettings branch on kind_ for this reason.
    sidbEdit1 = number("sidbEdit1", 2, -45, 45);
    silgEdit1 = number("silgEdit1", 0, 1, 63);
    grid->addWidget(label(texts::kTextSlantRangeLabel, 0), 2, 0);
    grid->addWidget(sidbEdit1, 2, 1);
    lblUnit = Named(new QLabel(ResQ(texts::kDegreesUnit), Frame1), "lblUnit");
    grid->addWidget(lblUnit, 2, 2);
    grid->addWidget(label(texts::kTrackingRangeLabel, 1), 3, 0);
    grid->addWidget(silgEdit1, 3, 1);
  } else {
    // Index 3 here and index 2 in the single-line form hold the unit label, and UnitLabel depends
    // on these positions.
    grid->addWidget(label(kind == StrokeWindowKind::kArc ? texts::kPointBracket : texts::kPoint, 3), 1, 1);
    sidbEdit1 = number("sidbEdit1", 2, 1, 1e9);
    sidbEdit2 = number("sidbEdit2", 2, -45, 45);
    silgEdit1 = number("silgEdit1", 0, 1, 63);
    grid->addWidget(label(texts::kLineSpacingLabel, 0), 2, 0);
    grid->addWidget(sidbEdit1, 2, 1);
    grid->addWidget(label(texts::kTextSlantRangeLabel, 1), 3, 0);
    grid->addWidget(sidbEdit2, 3, 1);
    grid->addWidget(label(texts::kTrackingRangeLabel, 2), 4, 0);
    grid->addWidget(silgEdit1, 4, 1);
  }
  outer->addWidget(Frame1);
  auto* buttons = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    Command1[i] = Named(new QPushButton(ResQ(i == 0 ? texts::kOkButton : texts::kCancel), this), "Command1", i);
    buttons->addWidget(Command1[i]);
    // i is captured by value, so each button passes its own index: 0 for OK, 1 for cancel.
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  outer->addLayout(buttons);
  connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
    // The one-line windows hold at most 126 characters, pasted ones too.
    if (kind_ != StrokeWindowKind::kMultiLine && Text1->toPlainText().size() > kMaxSingleLine) {
      // Cuts off the end: of 130 pasted characters, those from position 126 on are selected and 4
      // are removed.
      QTextCursor c(Text1->document());
      c.setPosition(kMaxSingleLine);
      c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      c.removeSelectedText();
      return;  // the removal comes back here
    }
    // Reached only with a text of allowed length; after a cut the nested textChanged has already
    // been through here.
    UpdateEditButtons();
  });
  connect(Text1, &QPlainTextEdit::selectionChanged, this, [this] {
    if (Toolbar1 == nullptr) return;
    const bool selected = Text1->textCursor().hasSelection();
    for (const int n : {kCut, kCopy, kDelete}) Toolbar1->Button(n)->setEnabled(selected);
  });
  resize(kind == StrokeWindowKind::kMultiLine ? 520 : 460, kind == StrokeWindowKind::kMultiLine ? 380 : 240);
}

QLabel* StrokeTextWindow::UnitLabel() const {
  const size_t i = kind_ == StrokeWindowKind::kSingleLine ? 2 : 3;
  return i < Label1.size() ? Label1[i] : nullptr;
}

// Stroke fonts and heights must be loaded first. A blank font name still gets its own entry,
// because skipping it would shift the numbers of the fonts after it.
void StrokeTextWindow::FillStrokeFontCombos() {
  Combo1->clear();
  for (int16_t i = 0; i < gStrokeFontCount && static_cast<size_t>(i) < gStrokeFont.size(); ++i) {
    const std::string& n = gStrokeFont[static_cast<size_t>(i)].name;
    const size_t a = n.find_first_not_of(' ');
    Combo1->addItem(QString::fromStdString(a == std::string::npos ? std::string() : n.substr(a, n.find_last_not_of(' ') - a + 1)));
  }
  FillHeights();
  // A default font beyond the list selects nothing, which ReadSettings later turns into font 0.
  Combo1->setCurrentIndex(gDefaultStrokeFont < Combo1->count() ? gDefaultStrokeFont : -1);
  // Has to follow FillHeights, which leaves the height without a selection.
  Combo2->setCurrentIndex(kDefaultHeightEntry);
  Text1->clear();
}

// Also drops the height shown so far. That does not carry into the next edit, since Edit sets the
// height again through ShowSettings.
void StrokeTextWindow::FillHeights() {
  Combo2->clear();
  for (const std::string& e : TextHeightEntries(FontUnitMm())) Combo2->addItem(QString::fromStdString(e));
  Combo2->setCurrentIndex(-1);
  Combo2->setEditText(QString());
  if (QLabel* unit = UnitLabel()) unit->setText(ResQ(TextHeightUnitLabelText(FontUnitMm())));
}

void StrokeTextWindow::ShowSettings(const StrokeSettings& s) {
  Combo1->setCurrentIndex(s.font < Combo1->count() ? s.font : -1);
  // A height that matches an entry selects it; any other is shown as free text, so unusual heights
  // of existing texts survive an edit.
  const int entry = Combo2->findText(QString::fromStdString(s.heightText));
  if (entry >= 0) Combo2->setCurrentIndex(entry);
  else Combo2->setEditText(QString::fromStdString(s.heightText));
  // The fields hold their limits, also for a text read from a file.
  silgEdit1->SetValueWithinLimits(s.letterSpacing);
  if (kind_ == StrokeWindowKind::kSingleLine) {
    sidbEdit1->SetValueWithinLimits(s.slantDegrees);
    return;
  }
  sidbEdit1->SetValueWithinLimits(s.lineSpacing);
  sidbEdit2->SetValueWithinLimits(s.slantDegrees);
  // The window is reused, so the buttons of the previous text are released before those of this
  // one are pressed.
  Toolbar1->ReleaseGroup(1);
  Toolbar2->ReleaseGroup(1);
  Toolbar1->Press(s.alignButton);
  Toolbar2->Press(s.verticalButton);
  if (Toolbar3 != nullptr) {
    Toolbar3->ReleaseGroup(1);
    Toolbar3->Press(s.directionButton);
  }
}

StrokeSettings StrokeTextWindow::ReadSettings() const {
  StrokeSettings s;
  // With no font selected currentIndex is -1, which becomes font 0.
  s.font = static_cast<int16_t>(std::max(Combo1->currentIndex(), 0));
  s.heightText = Combo2->currentText().toStdString();
  s.letterSpacing = static_cast<int16_t>(silgEdit1->Value());
  if (kind_ == StrokeWindowKind::kSingleLine) {
    s.slantDegrees = sidbEdit1->Value();
    // The remaining members keep the defaults of StrokeSettings, as this form has no controls for
    // them.
    return s;
  }
  s.lineSpacing = sidbEdit1->Value();
  s.slantDegrees = sidbEdit2->Value();
  s.alignButton = Toolbar1->Pressed(1);
  s.verticalButton = Toolbar2->Pressed(1);
  // The multi-line form has no direction buttons and reports 1, the number of the clockwise button
  // in the arc form.
  s.directionButton = Toolbar3 != nullptr ? Toolbar3->Pressed(1) : 1;
  return s;
}

// Keeps a pointer to the request for as long as the loop runs, so the request must outlive the
// call. Its element must be set when correcting, and also for a new text, because OK writes to it.
bool StrokeTextWindow::Edit(TextEditRequest& request) {
  request_ = &request;
  confirmed_ = false;
  if (!request.caption.empty()) setWindowTitle(QString::fromStdString(request.caption));
  // The store separates lines by CR LF, the box by LF.
  QString text = QString::fromStdString(request.correcting ? request.text : std::string());
  // "A\r\nB" is shown as "A\nB"; Command1_Click puts the CR back.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text1->setPlainText(text);
  // Keeps undo from going back beyond the loaded text.
  Text1->document()->clearUndoRedoStacks();
  // Stands in for modality, which is switched off for this window; the owner is enabled again once
  // the loop has ended.
  TextWindowHostPort().Get().SetOwnerEnabled(false);
  CenterFormOnScreen(this, width(), height());
  show();
  raise();
  activateWindow();
  // The controls are set anew at each opening, so changes from a cancelled edit do not reach the
  // next text.
  ShowSettings(request.correcting ? StrokeSettingsFromElement(*request.element, FontUnitMm())
                                  : NewStrokeSettings(gDefaultStrokeFont, FontUnitMm()));
  Text1->setFocus();
  UpdateEditButtons();
  // Waits until Finish quits the loop. The request and the settings controls stay valid
  // throughout, so OK can read them.
  loop_.exec();
  Text1->setFocus();
  hide();
  Text1->clear();
  TextWindowHostPort().Get().SetOwnerEnabled(true);
  TextWindowHostPort().Get().FocusDrawingArea();
  // A null request_ tells closeEvent, reject and Command1_Click that no edit is running.
  request_ = nullptr;
  return confirmed_;
}

// OK works in a fixed order: settle the numbers, check for content, take a slot, then write. The
// element and the slot number are changed only after the checks before them have passed.
void StrokeTextWindow::Command1_Click(int index) {
  if (request_ == nullptr) return;
  if (index != 0) return Finish(false);
  // The numeric fields take what was typed in them, held within their own
  // limits (slant -45 to 45, letter spacing 1 to 63, line spacing at least
  // 1.00): the only bounds the texts get.
  for (NumericEdit* e : {sidbEdit1, sidbEdit2, silgEdit1})
    if (e != nullptr) e->TakeValueWithinLimits();
  TextEditRequest& r = *request_;
  const std::string text = Text1->toPlainText().replace(QChar(u'\n'), QStringLiteral("\r\n")).toStdString();
  const bool content = kind_ == StrokeWindowKind::kSingleLine ? SingleLineTextHasContent(text)
                                                              : StrokeTextHasContent(text);
  if (!content) {
    // Nothing to store: as Abbrechen.
    r.text.clear();
    // Edit returns false here too, but with r.text emptied, while the cancel button leaves r.text
    // as it was passed in.
    return Finish(false);
  }
  // A full store keeps the window open with its text.
  const int16_t slot = TakeFreeTextSlot();
  // Nothing has been written yet, so the user can cancel from here and the request is as before.
  // The slot is taken after the content check, so an empty text uses none.
  if (slot < 0) return;
  const StrokeSettings s = ReadSettings();
  const size_t f = static_cast<size_t>(s.font);
  // Both heights fall back to 0 when the font number lies outside the table, for instance font 0
  // with an empty table.
  const int16_t full = f < gStrokeFont.size() ? gStrokeFont[f].fullHeight : int16_t{0};
  const int16_t design = f < gStrokeFont.size() ? gStrokeFont[f].designHeight : int16_t{0};
  ApplyStrokeSettings(*r.element, s, text, FontUnitMm(), full, design);
  r.text = text;
  r.textSlot = slot;
  Finish(true);
}

void StrokeTextWindow::Combo2_LostFocus() {
  if (sidbEdit2 == nullptr) return;  // the single-line window has no line spacing
  // The height may be free text, so just its leading number counts.
  const float h = static_cast<float>(LeadingNumber(Combo2->currentText().toStdString()));
  // At least 1.00 as any line spacing, also for a height of 0.
  sidbEdit1->SetValueWithinLimits(static_cast<double>(h) * 1.3);
}

void StrokeTextWindow::Toolbar1_ButtonClick(int number) {
  switch (number) {
    case kCut: Text1->cut(); break;
    case kCopy: Text1->copy(); break;
    case kPaste: Text1->paste(); break;
    // As the history is cleared after one step, neither a second undo nor a redo is possible.
    case kUndo:
      Text1->undo();
      Text1->document()->clearUndoRedoStacks();
      break;
    case kDelete: Text1->textCursor().removeSelectedText(); break;
    // The alignment buttons, 7 to 10, end up here: their pressed state is all that matters, and
    // ReadSettings collects it on OK.
    default: break;
  }
  Text1->setFocus();
}

void StrokeTextWindow::UpdateEditButtons() {
  if (Toolbar1 == nullptr) return;
  if (Text1->toPlainText().isEmpty()) {
    for (const int n : {kCut, kCopy, kDelete}) Toolbar1->Button(n)->setEnabled(false);
  } else {
    // Undo is switched on with the first text and not off again when the text is emptied, so a
    // deletion of everything can be undone.
    Toolbar1->Button(kUndo)->setEnabled(true);
  }
}

// Only records the answer and ends the loop; hiding, clearing and enabling the owner are left to
// Edit, so they happen once whichever way the window is closed.
void StrokeTextWindow::Finish(bool confirmed) {
  confirmed_ = confirmed;
  loop_.quit();
}

void StrokeTextWindow::closeEvent(QCloseEvent* event) {
  // Closing by the frame runs the hide; the window stays loaded and filled.
  event->ignore();
  if (request_ != nullptr) Finish(false);
  else hide();
}

// Takes Escape as cancel. Without an edit it does nothing, and the base version, which would hide
// the window on its own, is not called.
void StrokeTextWindow::reject() {
  if (request_ != nullptr) Finish(false);
}

bool StrokeTextWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter is swallowed, so the typed text stays on one line in the single-line and arc forms.
    if (enter && kind_ != StrokeWindowKind::kMultiLine) return true;
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      // Plain Tab and Shift+Tab give false and go on to move the focus; with Ctrl the key is
      // swallowed.
      if (kind_ == StrokeWindowKind::kSingleLine) return k->modifiers() & Qt::ControlModifier;
      // Shift+Tab arrives as Backtab and also becomes a blank. With Ctrl held the key goes on to
      // the default handling.
      if (!(k->modifiers() & Qt::ControlModifier)) {
        // A tab becomes a blank.
        Text1->insertPlainText(QStringLiteral(" "));
        return true;
      }
    }
  }
  // The height box's line edit hands its focus to the box, so the typed keys
  // and the focus going reach the box first (it passes them to the line edit
  // directly, past any filter of the line edit).
  if (watched == Combo2 || watched == Combo2->lineEdit()) {
    if (event->type() == QEvent::KeyPress) {
      const QString t = static_cast<QKeyEvent*>(event)->text();
      // Keys that type no character, such as the arrows, have an empty text and pass; for the
      // others HeightKeyPasses decides by the first character.
      if (!t.isEmpty() && !HeightKeyPasses(t.at(0).unicode())) return true;
    } else if (event->type() == QEvent::FocusOut && !Combo2->hasFocus()) {
      Combo2_LostFocus();
    }
  }
  return QDialog::eventFilter(watched, event);
}
