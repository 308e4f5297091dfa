// The CNC editor port.
#include "cnc_editor_port.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include "core/services/message_services.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/ui/frm_main.h"

void QtCncEditor::SelectCncLine(int32_t line) {
  thread_.Post([this, line] {
    QPlainTextEdit* edit = window_.txtCNCEdit;
    const QTextBlock block = edit->document()->findBlockByNumber(line - 1);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
  });
}

void QtCncEditor::AppendCncText(const std::string& text) {
  // The cursor takes CR LF as one line end, as the editor's own fill does;
  // a replace of them first would take time growing with the square of the
  // text's length.
  QString appended = QString::fromStdString(text);
  thread_.Post([this, appended] {
    QTextCursor cursor(window_.txtCNCEdit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(appended);
  });
}

std::string QtCncEditor::StatusPromptText() { return GetStatusPanelText(801); }

void QtCncEditor::ShowStatusPrompt(const std::string& text) {
  thread_.Post([text] { SetStatusPrompt(text); });
}

// On the window thread at once, from the machine thread in order: the
// progress window then shows while the window thread is free to paint it.
void QtCncEditor::OnWindowThread(std::function<void()> call) {
  if (thread_.IsCurrent())
    call();
  else
    thread_.Post(std::move(call));
}

void QtCncEditor::BeginCncLoad() {
  OnWindowThread([] {
    View().SetBusyPointer(true);
    ShowProgressWindow(LoadResText(texts::kLoadCnc));
  });
}

void QtCncEditor::ShowCncLoadPercent(int16_t percent) {
  OnWindowThread([percent] { SetProgressPercent(percent); });
}

void QtCncEditor::EndCncLoad() {
  OnWindowThread([this] {
    Ui().HideProgress();
    View().SetBusyPointer(false);
    window_.activateWindow();
  });
}
