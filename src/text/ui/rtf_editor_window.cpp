// The TrueType editors' common window.
#include "text/ui/rtf_editor_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/records/element_record.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "startup/state.h"
#include "text/editors/editor_fields.h"
#include "text/editors/text_heights.h"
#include "text/ports.h"
#include "text/ui/qt_rich_document.h"
#include "text/ui/text_window_parts.h"

namespace {

// Runs the rich-text editing dialog: Edit loads a request into the box, waits in a nested event
// loop and returns whether the user confirmed. Text and controls feed each other, as
// ShowCaretStyle copies the caret's format into the toolbar and lists while their handlers format
// the selection or the text typed next. A non-null request_ marks a running edit; the ways out go
// through Finish, which only ends the loop, and Edit then does the closing work. loading_ silences
// the box's handlers while Edit replaces the text. FillFonts has to run before the first Edit, or
// the lists are empty.
constexpr int kFind = 1, kCut = 3, kCopy = 4, kPaste = 5, kUndo = 6, kDelete = 7, kBold = 9, kItalic = 10;
constexpr int kLeft = 12, kCentre = 13, kRight = 14;
constexpr int kAlignGroup = 1;

// The global is read at each call, so a changed unit counts at once for conversions, but the list
// and the label follow only after FillHeights.
bool FontUnitMm() { return gFontUnitMm != 0; }

}  // namespace

// alignsParagraphs decides whether the alignment buttons format paragraphs. Without it they only
// hold a state, which ShowCaretStyle leaves alone.
RtfEditorWindow::RtfEditorWindow(QWidget* owner, const char* name, bool alignsParagraphs)
    : QDialog(owner), alignsParagraphs_(alignsParagraphs) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(ResQ(texts::kRtfEditor));
  setModal(false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  layout_ = new QVBoxLayout(this);
  auto* fontRow = new QHBoxLayout;
  Combo1 = Named(new QComboBox(this), "Combo1");
  Combo1->setMinimumContentsLength(22);
  Combo2 = Named(new QComboBox(this), "Combo2");
  Combo2->setEditable(true);
  // Typed heights must not become list entries, since the list holds just what TextHeightEntries
  // returns.
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Combo2->setMinimumContentsLength(6);
  Label1 = Named(new QLabel(ResQ(texts::kPoint), this), "Label1");
  fontRow->addWidget(Combo1);
  fontRow->addWidget(Combo2);
  fontRow->addWidget(Label1);
  fontRow->addStretch();
  layout_->addLayout(fontRow);

  Toolbar1 = new NumberedToolBar("Toolbar1", this);
  Toolbar1->AddButton(kFind, QStringLiteral("Suchen"), texts::kFindReplace, true);
  // Separators use up a number too, which is why the button constants skip 2, 8 and 11.
  Toolbar1->AddSeparatorNumber(2);
  Toolbar1->AddButton(kCut, QStringLiteral("Aus"), texts::kCut);
  Toolbar1->AddButton(kCopy, QStringLiteral("Kop"), texts::kCopy);
  Toolbar1->AddButton(kPaste, QStringLiteral("Ein"), texts::kPaste);
  Toolbar1->AddButton(kUndo, QStringLiteral("Rück"), texts::kUndo);
  Toolbar1->AddButton(kDelete, QStringLiteral("Lösch"), texts::kDelete);
  Toolbar1->AddSeparatorNumber(8);
  Toolbar1->AddButton(kBold, QStringLiteral("F"), texts::kBold, true);
  Toolbar1->AddButton(kItalic, QStringLiteral("K"), texts::kItalic, true);
  Toolbar1->AddSeparatorNumber(11);
  Toolbar1->AddButton(kLeft, QStringLiteral("Links"), texts::kAlignLeft, true, kAlignGroup);
  Toolbar1->AddButton(kCentre, QStringLiteral("Mitte"), texts::kAlignCentre, true, kAlignGroup);
  Toolbar1->AddButton(kRight, QStringLiteral("Rechts"), texts::kAlignRight, true, kAlignGroup);
  Toolbar1->Press(kLeft);
  // triggered comes from the user's click and not from setChecked, so ShowCaretStyle can update
  // the bold and italic buttons without formatting the text.
  for (const int n : {kFind, kCut, kCopy, kPaste, kUndo, kDelete, kBold, kItalic, kLeft, kCentre, kRight})
    connect(Toolbar1->Button(n), &QAction::triggered, this, [this, n] { Toolbar1_ButtonClick(n); });
  layout_->addWidget(Toolbar1);

  RichTextBox1 = Named(new QTextEdit(this), "RichTextBox1");
  RichTextBox1->setAcceptRichText(true);
  RichTextBox1->installEventFilter(this);
  layout_->addWidget(RichTextBox1, 1);

  auto* buttons = new QHBoxLayout;
  Command1 = Named(new QPushButton(ResQ(texts::kOkButton), this), "Command1");
  Command2 = Named(new QPushButton(ResQ(texts::kCancel), this), "Command2");
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addStretch();
  buttons->addWidget(Command2);
  buttons->addStretch();
  layout_->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, &RtfEditorWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &RtfEditorWindow::Command2_Click);
  // activated is emitted for a user's choice only. The setCurrentIndex calls in Edit and
  // ShowCaretStyle therefore do not reformat the text.
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
  connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo2_Click(); });
  Combo2->lineEdit()->installEventFilter(this);
  Combo2->installEventFilter(this);
  connect(RichTextBox1, &QTextEdit::textChanged, this, [this] {
    if (!loading_) UpdateEditButtons();
  });
  connect(RichTextBox1, &QTextEdit::selectionChanged, this, [this] {
    const bool selected = RichTextBox1->textCursor().hasSelection();
    // Cut, copy and delete follow the selection; UpdateEditButtons only switches them off when the
    // text is gone.
    for (const int n : {kCut, kCopy, kDelete}) Toolbar1->Button(n)->setEnabled(selected);
  });
  connect(RichTextBox1, &QTextEdit::cursorPositionChanged, this, [this] {
    if (!loading_) ShowCaretStyle();
  });
  resize(600, 320);
  setMinimumSize(370, 192);  // 5550 x 2880 twips
}

// Call it once the font table is loaded. It also resets the box to plain, left-aligned text, the
// state from which the first edit starts.
void RtfEditorWindow::FillFonts() {
  Combo1->clear();
  // gTrueTypeFontLast is the last valid index, not a count, hence the <=; the size test guards
  // against a table shorter than that.
  for (int i = 0; i <= gTrueTypeFontLast && i < static_cast<int>(gTrueTypeFonts.size()); ++i) {
    const std::string& name = gTrueTypeFonts[static_cast<size_t>(i)].name;
    const size_t a = name.find_first_not_of(' ');
    // Blanks around the name are cut off: for "  Arial " a is 2 and the last non-blank is 6, so 5
    // characters remain. A name of blanks only becomes an empty entry.
    Combo1->addItem(QString::fromStdString(a == std::string::npos ? std::string() : name.substr(a, name.find_last_not_of(' ') - a + 1)));
  }
  // No selection means no choice yet; Edit picks the first font at the next show.
  Combo1->setCurrentIndex(-1);
  FillHeights();
  QTextCharFormat plain;
  plain.setFontWeight(QFont::Normal);
  plain.setFontItalic(false);
  plain.setFontUnderline(false);
  plain.setFontStrikeOut(false);
  RichTextBox1->setCurrentCharFormat(plain);
  RichTextBox1->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
}

void RtfEditorWindow::FillHeights() {
  Combo2->clear();
  for (const std::string& e : TextHeightEntries(FontUnitMm())) Combo2->addItem(QString::fromStdString(e));
  // addItem on an empty list selects its first entry, so the selection and the edit text are
  // cleared afterwards. Edit takes this empty state as its cue to set the default height.
  Combo2->setCurrentIndex(-1);
  Combo2->setEditText(QString());
  Label1->setText(ResQ(TextHeightUnitLabelText(FontUnitMm())));
}

// The request is kept by pointer and written by OK, so it must live until Edit returns. Its
// element must be set as well: it is read when correcting and written by OK for any text that is
// not empty.
bool RtfEditorWindow::Edit(TextEditRequest& request) {
  request_ = &request;
  confirmed_ = false;
  setWindowTitle(request.caption.empty() ? ResQ(texts::kRtfEditor) : QString::fromStdString(request.caption));
  if (request.rightMarginTwips > 0) {
    // A positive right margin wraps the lines at that width, converted from twips to pixels; zero
    // or less lets them run on.
    RichTextBox1->setLineWrapMode(QTextEdit::FixedPixelWidth);
    RichTextBox1->setLineWrapColumnOrWidth(request.rightMarginTwips / kTwipsPerPixel);
  } else {
    RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
  }
  loading_ = true;
  if (request.correcting) RichTextToQt(ReadRtf(request.text), *RichTextBox1->document());
  else RichTextBox1->clear();
  // Without this, the first undo could take back the loading itself.
  RichTextBox1->document()->clearUndoRedoStacks();
  loading_ = false;

  // The window is not modal to Qt, so the owner is disabled by hand for as long as the loop runs
  // and enabled again after it.
  TextWindowHostPort().Get().SetOwnerEnabled(false);
  CenterFormOnScreen(this, width(), height());
  show();
  raise();
  activateWindow();
  // Font and height are set only if nothing is chosen yet, so the values last shown carry over to
  // the next new text.
  if (Combo1->currentIndex() < 0 && Combo1->count() > 0) Combo1->setCurrentIndex(0);
  if (Combo2->currentIndex() < 0 && Combo2->currentText().isEmpty() && Combo2->count() > 2)
    Combo2->setCurrentIndex(kDefaultHeightEntry);
  if (resetFind) resetFind(*this);
  RichTextBox1->setFocus();
  if (request.correcting) {
    ShowPlacement(*request.element);
  } else {
    StartNewText();
  }
  // The text is in place but nothing is selected, and UpdateEditButtons leaves cut, copy and
  // delete as they are when there is text. They are switched off here until selectionChanged
  // reports a selection.
  UpdateEditButtons();
  Toolbar1->Button(kCut)->setEnabled(false);
  Toolbar1->Button(kCopy)->setEnabled(false);
  Toolbar1->Button(kDelete)->setEnabled(false);
  // Blocks here until Finish quits the loop; the window keeps handling events meanwhile.
  loop_.exec();

  // The hide: a maximised editor comes back at its normal size, so the next
  // show centres a normal window.
  if (isMaximized()) showNormal();
  // The find box works on the open editor, so it is put away before the text is cleared.
  if (hideFind) hideFind(*this);
  RichTextBox1->setFocus();
  hide();
  loading_ = true;
  RichTextBox1->clear();
  loading_ = false;
  TextWindowHostPort().Get().SetOwnerEnabled(true);
  TextWindowHostPort().Get().FocusDrawingArea();
  // From here IsOpen is false, and a late OK or frame close no longer finds a request to act on.
  request_ = nullptr;
  return confirmed_;
}

// The opposite direction of ShowCaretStyle: the controls, as the last edit left them, set the
// format of the text about to be typed.
void RtfEditorWindow::StartNewText() {
  QTextCharFormat f;
  f.setFontWeight(Toolbar1->IsPressed(kBold) ? QFont::Bold : QFont::Normal);
  f.setFontItalic(Toolbar1->IsPressed(kItalic));
  if (!Combo1->currentText().isEmpty()) f.setFontFamilies({Combo1->currentText()});
  const float points = NewTextHeightPoints(Combo2->currentText().toStdString(), FontUnitMm());
  // A height that gives no positive size is left out, so the box uses its default size.
  if (points > 0) f.setFontPointSize(points);
  RichTextBox1->setCurrentCharFormat(f);
  RichTextBox1->setAlignment(Toolbar1->IsPressed(kCentre)  ? Qt::AlignHCenter
                             : Toolbar1->IsPressed(kRight) ? (Qt::AlignRight | Qt::AlignAbsolute)
                                                           : (Qt::AlignLeft | Qt::AlignAbsolute));
}

void RtfEditorWindow::ShowCaretStyle() {
  // A selection can mix several formats, so the controls stay as they are until it is gone.
  if (RichTextBox1->textCursor().hasSelection()) return;
  const QTextCharFormat f = RichTextBox1->currentCharFormat();
  Toolbar1->Button(kBold)->setChecked(f.fontWeight() >= QFont::DemiBold);
  Toolbar1->Button(kItalic)->setChecked(f.fontItalic());
  if (alignsParagraphs_) {
    const Qt::Alignment a = RichTextBox1->alignment();
    // Justified text has no button here and shows as left.
    Toolbar1->Press(a & Qt::AlignHCenter ? kCentre : a & Qt::AlignRight ? kRight : kLeft);
  }
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty()) {
    // An exact, case-sensitive match; a font not in the list keeps the selection.
    for (int i = 0; i < Combo1->count(); ++i)
      if (Combo1->itemText(i) == families.first()) {
        Combo1->setCurrentIndex(i);
        break;
      }
  }
  if (f.fontPointSize() > 0)
    Combo2->setEditText(QString::fromStdString(CaretHeightText(static_cast<float>(f.fontPointSize()), FontUnitMm())));
}

// Undo stays enabled when the text becomes empty, so that deleting everything can still be taken
// back.
void RtfEditorWindow::UpdateEditButtons() {
  const bool hasText = !RichTextBox1->document()->isEmpty();
  if (hasText) {
    Toolbar1->Button(kFind)->setEnabled(true);
    Toolbar1->Button(kUndo)->setEnabled(true);
  } else {
    for (const int n : {kFind, kCut, kCopy, kDelete}) Toolbar1->Button(n)->setEnabled(false);
  }
}

void RtfEditorWindow::ApplyHeight(float points) {
  QTextCharFormat f;
  f.setFontPointSize(points);
  // Merging changes the size alone and keeps font, bold and the rest. It applies to the selection,
  // or without one to the text typed next.
  RichTextBox1->mergeCurrentCharFormat(f);
}

void RtfEditorWindow::Combo1_Click() {
  QTextCharFormat f;
  f.setFontFamilies({Combo1->currentText()});
  RichTextBox1->mergeCurrentCharFormat(f);
  RichTextBox1->setFocus();
}

void RtfEditorWindow::Combo2_Click() {
  const float points = EditorHeightToPoints(Combo2->currentText().toStdString(), FontUnitMm());
  // A choice from the list needs only a positive size, whereas a typed height has to pass
  // EditorHeightAccepted in Combo2_LostFocus.
  if (points > 0) ApplyHeight(points);
  RichTextBox1->setFocus();
}

// Unlike the other handlers this one leaves the focus alone, as it is already on its way to
// another control.
void RtfEditorWindow::Combo2_LostFocus() {
  const float points = EditorHeightToPoints(Combo2->currentText().toStdString(), FontUnitMm());
  if (EditorHeightAccepted(points)) ApplyHeight(points);
}

void RtfEditorWindow::Toolbar1_ButtonClick(int number) {
  QTextCursor c = RichTextBox1->textCursor();
  switch (number) {
    case kFind:
      if (Toolbar1->IsPressed(kFind) && showFind) showFind(*this);
      return;  // the focus stays with the find box
    case kCut: RichTextBox1->cut(); break;
    case kCopy: RichTextBox1->copy(); break;
    case kPaste: RichTextBox1->paste(); break;
    case kUndo:
      // One level of undo, which cannot be redone.
      RichTextBox1->undo();
      RichTextBox1->document()->clearUndoRedoStacks();
      break;
    // Removes the selection without touching the clipboard, unlike cut. c is a copy of the box's
    // cursor, but both edit the same document.
    case kDelete: c.removeSelectedText(); break;
    // Qt toggles a checkable action before it emits triggered, so IsPressed already gives the new
    // state.
    case kBold: RichTextBox1->setFontWeight(Toolbar1->IsPressed(kBold) ? QFont::Bold : QFont::Normal); break;
    case kItalic: RichTextBox1->setFontItalic(Toolbar1->IsPressed(kItalic)); break;
    case kLeft:
    case kCentre:
    case kRight:
      // The arc editor's alignment is the element's, read on OK.
      if (alignsParagraphs_)
        RichTextBox1->setAlignment(number == kCentre  ? Qt::AlignHCenter
                                   : number == kRight ? (Qt::AlignRight | Qt::AlignAbsolute)
                                                      : (Qt::AlignLeft | Qt::AlignAbsolute));
      break;
    default: break;
  }
  RichTextBox1->setFocus();
}

void RtfEditorWindow::Command1_Click() {
  if (request_ == nullptr) return;
  TextEditRequest& r = *request_;
  if (RichTextBox1->document()->isEmpty()) {
    r.text.clear();
    // An emptied text still counts as OK: Edit returns true with an empty text and slot 0, and the
    // element is not written.
    r.textSlot = 0;
    Finish(true);
    return;
  }
  // A full store keeps the editor open with its text.
  const int16_t slot = TakeFreeTextSlot();
  // The slot is taken before anything is written, so this return leaves request and element
  // unchanged and the loop running.
  if (slot < 0) return;
  r.textSlot = slot;
  WritePlacement(*r.element);
  r.text = WriteRtf(RichTextFromQt(*RichTextBox1->document()));
  Finish(true);
}

void RtfEditorWindow::Command2_Click() { Finish(false); }

void RtfEditorWindow::Finish(bool confirmed) {
  // Set before the loop ends, since Edit returns this value once exec is left.
  confirmed_ = confirmed;
  loop_.quit();
}

void RtfEditorWindow::closeEvent(QCloseEvent* event) {
  // Closing by the frame hides the window (it stays loaded and filled).
  event->ignore();
  if (request_ != nullptr) Finish(false);
  else hide();
}

// Escape counts as cancel. The base version is not called because it would hide the window itself,
// which Edit does after the loop.
void RtfEditorWindow::reject() {
  if (request_ != nullptr) Finish(false);
}

bool RtfEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RichTextBox1 && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+F goes on to the box.
    if (k->modifiers() == Qt::ControlModifier && (k->key() == Qt::Key_F || k->key() == Qt::Key_H)) {
      QAction* find = Toolbar1->Button(kFind);
      if (find->isEnabled()) {
        // setChecked emits no triggered, so the handler is called directly. The check has to come
        // first, because the handler shows the find box only if the button is pressed.
        find->setChecked(true);
        Toolbar1_ButtonClick(kFind);
      }
      // The key is consumed even when the find button is disabled, so the box does not act on it.
      return true;
    }
  }
  if (watched == Combo2->lineEdit() && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      RichTextBox1->setFocus();
      return true;
    }
    const QString t = k->text();
    if (!t.isEmpty() && !HeightKeyPasses(t.at(0).unicode())) return true;
  }
  // Both widgets are watched, as either may report the loss. The hasFocus test leaves out events
  // after which the height box still has the focus.
  if ((watched == Combo2->lineEdit() || watched == Combo2) && event->type() == QEvent::FocusOut &&
      !Combo2->hasFocus())
    Combo2_LostFocus();
  return QDialog::eventFilter(watched, event);
}
