// frmRtfFind.
#include "text/ui/frm_rtf_find.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "text/editors/find_replace.h"
#include "text/ui/rtf_editor_window.h"
#include "text/ui/text_window_parts.h"

namespace {

// The editor's box as the find rules see it. It works on a cursor of its
// own and a copy of the plain text kept in step with its replacements, and
// hands the cursor to the box when it is done, so a long run of
// replacements neither copies the text nor updates the editor per match.
class TextEditTarget final : public FindTarget {
 public:
  // Positions are UTF-16 code units throughout. toPlainText gives one character per document
  // position, with a newline for a paragraph end, so an index into text_ is also a valid cursor
  // position.
  explicit TextEditTarget(QTextEdit& box)
      : box_(box), cursor_(box.textCursor()), text_(box.toPlainText().toStdU16String()) {}
  // The result reaches the screen here: what cursor_ has selected becomes the box's own selection
  // when the target goes out of scope. The box must therefore outlive the target.
  ~TextEditTarget() override { box_.setTextCursor(cursor_); }
  // Replacements from here to EndBatch are one step to undo and one layout.
  void BeginBatch() { cursor_.beginEditBlock(); }
  void EndBatch() { cursor_.endEditBlock(); }
  const std::u16string& PlainText() const override { return text_; }
  int32_t SelStart() const override { return cursor_.selectionStart(); }
  int32_t SelLength() const override { return cursor_.selectionEnd() - cursor_.selectionStart(); }
  // The first call drops the old selection and sets the anchor, the second moves only the caret.
  // Start 4 and length 3 give anchor 4 and caret 7.
  void Select(int32_t start, int32_t length) override {
    cursor_.setPosition(start);
    cursor_.setPosition(start + length, QTextCursor::KeepAnchor);
  }
  void ReplaceSelection(const std::u16string& text) override {
    // text_ has to change before the cursor does: insertText collapses the selection, and
    // SelLength would then be 0. Both get the same replacement, which keeps their positions equal
    // for the next match.
    const int32_t start = SelStart();
    text_.replace(static_cast<size_t>(start), static_cast<size_t>(SelLength()), text);
    // The inserted text takes the format of the text it replaces.
    cursor_.insertText(QString::fromStdU16String(text));
  }

 private:
  QTextEdit& box_;
  QTextCursor cursor_;
  std::u16string text_;
};

}  // namespace

// The dialog owns its widgets through Qt's parent link. Command4 goes straight to HideFormRtfFind,
// the same way out that closeEvent and reject use.
frmRtfFind::frmRtfFind(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmRtfFind"));
  setWindowTitle(ResQ(texts::kFind));
  setModal(false);
  auto* grid = new QGridLayout(this);
  Label1 = Named(new QLabel(ResQ(texts::kFindWhatLabel), this), "Label1");
  Text1 = Named(new QLineEdit(this), "Text1");
  Label2 = Named(new QLabel(ResQ(texts::kReplaceWithLabel), this), "Label2");
  Text2 = Named(new QLineEdit(this), "Text2");
  Label1->setBuddy(Text1);
  Label2->setBuddy(Text2);
  Check1 = Named(new QCheckBox(ResQ(texts::kWholeWord), this), "Check1");
  Check2 = Named(new QCheckBox(ResQ(texts::kMatchCase), this), "Check2");
  Command1 = Named(new QPushButton(ResQ(texts::kFindButton), this), "Command1");
  Command2 = Named(new QPushButton(ResQ(texts::kReplaceButton), this), "Command2");
  Command3 = Named(new QPushButton(ResQ(texts::kReplaceAllButton), this), "Command3");
  Command4 = Named(new QPushButton(ResQ(texts::kCancel), this), "Command4");
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(Command1, 0, 2);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Text2, 1, 1);
  grid->addWidget(Command2, 1, 2);
  grid->addWidget(Check1, 2, 0);
  grid->addWidget(Check2, 2, 1);
  grid->addWidget(Command3, 2, 2);
  grid->addWidget(Command4, 3, 2);
  connect(Command1, &QPushButton::clicked, this, &frmRtfFind::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmRtfFind::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &frmRtfFind::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &frmRtfFind::HideFormRtfFind);
  connect(Text1, &QLineEdit::textChanged, this, &frmRtfFind::UpdateButtons);
  Text1->installEventFilter(this);
  Text2->installEventFilter(this);
  // Text1 is still empty, so this first call disables the three search buttons; after that
  // textChanged keeps them up to date.
  UpdateButtons();
  adjustSize();
}

// The options are bits: both boxes checked give kFindWholeWord | kFindMatchCase, none gives 0.
int frmRtfFind::Options() const {
  return (Check1->isChecked() ? kFindWholeWord : 0) | (Check2->isChecked() ? kFindMatchCase : 0);
}

// Nothing to search for: the buttons wait for a search text.
void frmRtfFind::UpdateButtons() {
  const bool any = !Text1->text().isEmpty();
  for (QPushButton* b : {Command1, Command2, Command3}) b->setEnabled(any);
}

void frmRtfFind::NotFound() {
  ShowMessageBox(LoadResText(texts::kSearchTermNotFound), kMbOk | kMbIconInformation, LoadResText(texts::kFind));
}

// The editor is asked for again at each press because another one may be open by now; without an
// editor, or with an empty search text, the press does nothing.
void frmRtfFind::Command1_Click() {
  RtfEditorWindow* editor = openEditor ? openEditor() : nullptr;
  if (editor == nullptr || Text1->text().isEmpty()) return;
  TextEditTarget box(*editor->RichTextBox1);
  if (!FindNext(box, Text1->text().toStdU16String(), Options())) NotFound();
}

void frmRtfFind::Command2_Click() {
  RtfEditorWindow* editor = openEditor ? openEditor() : nullptr;
  if (editor == nullptr || Text1->text().isEmpty()) return;
  TextEditTarget box(*editor->RichTextBox1);
  // The false result covers the search that follows the replacement, so the message can also
  // appear after a replacement was made.
  if (!ReplaceAndFindNext(box, Text1->text().toStdU16String(), Text2->text().toStdU16String(), Options())) NotFound();
}

void frmRtfFind::Command3_Click() {
  RtfEditorWindow* editor = openEditor ? openEditor() : nullptr;
  if (editor == nullptr || Text1->text().isEmpty()) return;
  int32_t n = 0;
  {
    // The inner block ends the target's life before the message box opens, so the editor already
    // shows the result behind it. BeginBatch and EndBatch must stay paired inside the block, or
    // the edit block would remain open.
    TextEditTarget box(*editor->RichTextBox1);
    box.BeginBatch();
    n = ReplaceAll(box, Text1->text().toStdU16String(), Text2->text().toStdU16String(), Options());
    box.EndBatch();
  }
  ShowMessageBox(LoadResText(n > 0 ? texts::kReplaceDone : texts::kSearchTermNotFound), kMbOk | kMbIconInformation,
                 LoadResText(texts::kFind));
  HideFormRtfFind();
}

void frmRtfFind::ShowFormRtfFind(RtfEditorWindow& editor) {
  // The editor's selection becomes the search text; without a selection the field is emptied, and
  // textChanged then disables the buttons.
  Text1->setText(editor.RichTextBox1->textCursor().selectedText());
  // Changing a window flag hides a visible window in Qt, so show has to come after it.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  CenterFormRtfFind();
  show();
  raise();
}

void frmRtfFind::HideFormRtfFind() {
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
  if (RtfEditorWindow* editor = openEditor ? openEditor() : nullptr) {
    // Button 1 is the editor's find toggle. setChecked does not emit triggered, so releasing it
    // here does not run the editor's click handler.
    editor->Toolbar1->Button(1)->setChecked(false);
    editor->RichTextBox1->setFocus();
  }
  hide();
}

void frmRtfFind::CenterFormRtfFind() { CenterFormOnScreen(this, width(), height()); }

// Text1 is left alone, since ShowFormRtfFind sets it at each show.
void frmRtfFind::Reset() {
  Text2->clear();
  Check1->setChecked(false);
  Check2->setChecked(false);
}

// The close is refused and turned into a hide, so the form stays alive for the next show and the
// find toggle is released as well.
void frmRtfFind::closeEvent(QCloseEvent* event) {
  event->ignore();
  HideFormRtfFind();
}

// Escape arrives here; the base version would hide the dialog without releasing the editor's find
// toggle.
void frmRtfFind::reject() { HideFormRtfFind(); }

bool frmRtfFind::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == Text1 || watched == Text2)) {
    // The selection waits for the next turn of the event loop, because the mouse press that gave
    // the focus would otherwise set the caret and drop it. With field as context, the call is
    // cancelled if the field is destroyed first.
    auto* field = static_cast<QLineEdit*>(watched);
    // Typing replaces the whole field.
    QTimer::singleShot(0, field, [field] { field->selectAll(); });
  }
  return QDialog::eventFilter(watched, event);
}
