// The program run's host on Qt.
#include "machine/ui/qt_run_host.h"

#include <QFont>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

#include "core/ui/qt_ui_services.h"
#include "machine/ui/cnc_editor_marks.h"
#include "machine/operator_question.h"

namespace {

// The sixteen colours of QBColor.
QColor QbColor(int16_t n) {
  // Entries are 0xRRGGBB. QColor built from a QRgb ignores the alpha byte, so these come out
  // opaque without one.
  static const QRgb kColours[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                    0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                    0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  // The mask keeps the index inside the table: 17 gives entry 1, and -1 gives entry 15.
  return QColor(kColours[n & 15]);
}

}  // namespace

bool QtRunHost::OnWindowThread(std::function<void()> call) {
  // On the window thread the call must run directly, since waiting there would block the very loop
  // that has to run it.
  if (thread_.IsCurrent()) {
    call();
    return true;
  }
  // Bounded as every question of the machine thread: a stop or the
  // program's end gives up the wait.
  return ShowOnZarnWindowThread(std::move(call));
}

// The colours lie in the lines' layouts, as the failing line's mark does
// (cnc_editor_marks.h): no edit of the program, no undo step.
void QtRunHost::ColourCncLine(int32_t line, int16_t colour) {
  if (editor_ == nullptr) return;
  thread_.Post([this, line, colour] {
    const QTextBlock block = editor_->document()->findBlockByNumber(line - 1);
    if (!block.isValid()) return;
    ::ColourCncEditorLine(*editor_, line, QbColor(colour));
    // Colour 5 marks the current line; the other colours leave caret and selection alone.
    if (colour != 5) return;
    // The current line selected: the editor shows where the run is.
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
  });
}

void QtRunHost::ResetCncColours() {
  if (editor_ == nullptr) return;
  thread_.Post([this] { ::ClearCncEditorColours(*editor_); });
}

int32_t QtRunHost::CncCaret() {
  if (editor_ == nullptr) return 0;
  // The result is shared with the call, not a reference to a local: if the wait is given up, the
  // call may still run after this function has returned 0.
  auto caret = std::make_shared<int32_t>(0);
  // After ColourCncLine has selected the current line, the cursor's position is at the line's end;
  // selectionStart() gives its beginning.
  if (!OnWindowThread([this, caret] { *caret = editor_->textCursor().selectionStart(); })) return 0;
  return *caret;
}

void QtRunHost::SetCncCaret(int32_t caret) {
  if (editor_ == nullptr) return;
  thread_.Post([this, caret] {
    QTextCursor cursor = editor_->textCursor();
    // characterCount() includes the closing paragraph separator, so the last valid position is one
    // less: "ABC" counts 4 and allows 3, an empty text counts 1 and allows 0.
    cursor.setPosition(std::min(caret, editor_->document()->characterCount() - 1));
    editor_->setTextCursor(cursor);
  });
}

void QtRunHost::HighlightCncEditorRange(int32_t start, int32_t length) {
  if (editor_ == nullptr) return;
  auto mark = [this, start, length] { ::HighlightCncEditorRange(*editor_, start, length); };
  // On the window thread the mark is there on return; from another thread it is only queued.
  if (thread_.IsCurrent())
    mark();
  else
    thread_.Post(mark);
}

void QtRunHost::UnhighlightCncEditorRange(int32_t start, int32_t length) {
  if (editor_ == nullptr) return;
  auto unmark = [this, start, length] { ::UnhighlightCncEditorRange(*editor_, start, length); };
  if (thread_.IsCurrent())
    unmark();
  else
    thread_.Post(unmark);
}

bool QtRunHost::CncEditorLineRange(int32_t line, int32_t& start, int32_t& length) {
  return editor_ != nullptr && ::CncEditorLineRange(*editor_, line, start, length);
}

void QtRunHost::PaintElement(int32_t element, int16_t colour, int16_t& err) {
  // err is 0 before the queued painting runs, and also when there is no painter.
  err = 0;
  if (paint_) thread_.Post([this, element, colour] { paint_(element, colour); });
}

void PrintRunProtocolOn(QPrinter& printer, const std::string& text) {
  QTextDocument document;
  document.setDefaultFont(QFont(QStringLiteral("Courier New"), 10));
  QString plain = QString::fromStdString(text);
  // Each CR LF pair becomes one line feed, so "A\r\nB" prints as two lines with no stray carriage
  // return.
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  document.setPlainText(plain);
  document.print(&printer);
}

void QtRunHost::PrintRunProtocol(const std::string& text) {
  OnWindowThread([this, text] {
    // A printing function handed in takes the whole job; protocolPdf then has no effect.
    if (printProtocol) return printProtocol(text);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!protocolPdf.empty()) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(protocolPdf));
    }
    PrintRunProtocolOn(printer, text);
  });
}

bool QtRunHost::AskText(const std::string& prompt, const std::string& title, std::string& answer) {
  struct Typed {
    bool ok = false;
    std::string text;
  };
  auto typed = std::make_shared<Typed>();
  const bool answered = OnWindowThread([this, typed, prompt, title] {
    QInputDialog box(parent_);
    box.setWindowTitle(QString::fromStdString(title));
    box.setLabelText(QString::fromStdString(prompt));
    box.setInputMode(QInputDialog::TextInput);
    // Declared after the box, so it is destroyed first and never refers to a box that is gone.
    const OtherThreadBox counted(&box);
    typed->ok = box.exec() == QDialog::Accepted;
    if (typed->ok) typed->text = box.textValue().toStdString();
  });
  // typed is read only when the call has finished; after an abandoned wait the call may still be
  // writing it. An empty text confirmed with OK returns true, while a cancel returns false, both
  // with an empty answer.
  answer = answered && typed->ok ? typed->text : std::string();
  return answered && typed->ok;
}
