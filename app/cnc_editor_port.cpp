// The CNC editor port and the stop-key filter.
#include "cnc_editor_port.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "core/services/status_bar.h"
#include "core/services/user_abort.h"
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
  QString appended = QString::fromStdString(text);
  appended.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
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

bool UserAbortFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() != Qt::Key_Escape || key->isAutoRepeat()) break;
      const bool down = event->type() == QEvent::KeyPress;
      if (down) LatchUserAbortPress();
      SetUserAbortKeyDown(down);
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::RightButton) break;
      const bool down = event->type() == QEvent::MouseButtonPress;
      if (down) LatchUserAbortPress();
      SetUserAbortKeyDown(down);
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
