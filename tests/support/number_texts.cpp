// The scan of a window's texts for numbers written with a decimal comma.
#include "support/number_texts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

// Gathers the texts of a widget and its descendants by widget type and reports those that match
// the decimal comma pattern. Collect reads one widget without descending; NumbersWrittenWithAComma
// supplies the widgets and filters the result.
bool HoldsADecimalComma(const QString& text) {
  // The digits must touch the comma: "1,5" matches, "1, 5" does not. Compiled once and shared by
  // later calls.
  static const QRegularExpression comma(QStringLiteral("\\d,\\d"));
  return comma.match(text).hasMatch();
}

namespace {

void Collect(const QWidget& w, std::vector<QString>& texts) {
  if (w.isWindow()) texts.push_back(w.windowTitle());
  if (auto* l = qobject_cast<const QLabel*>(&w)) texts.push_back(l->text());
  if (auto* b = qobject_cast<const QAbstractButton*>(&w)) texts.push_back(b->text());
  if (auto* e = qobject_cast<const QLineEdit*>(&w)) texts.push_back(e->text());
  // The spin box's inner line edit is a child widget of its own, so one number can be reported
  // twice.
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(&w)) texts.push_back(s->text());
  if (auto* g = qobject_cast<const QGroupBox*>(&w)) texts.push_back(g->title());
  if (auto* t = qobject_cast<const QTextEdit*>(&w)) texts.push_back(t->toPlainText());
  if (auto* t = qobject_cast<const QPlainTextEdit*>(&w)) texts.push_back(t->toPlainText());
  if (auto* c = qobject_cast<const QComboBox*>(&w)) {
    // An editable combo box can show a text that is not among its items.
    texts.push_back(c->currentText());
    for (int i = 0; i < c->count(); ++i) texts.push_back(c->itemText(i));
  }
  if (auto* tab = qobject_cast<const QTabBar*>(&w)) {
    for (int i = 0; i < tab->count(); ++i) texts.push_back(tab->tabText(i));
  }
  if (auto* list = qobject_cast<const QListWidget*>(&w)) {
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text());
  }
  if (auto* table = qobject_cast<const QTableWidget*>(&w)) {
    for (int r = 0; r < table->rowCount(); ++r) {
      for (int c = 0; c < table->columnCount(); ++c) {
        // A cell that was never given an item returns null.
        if (const QTableWidgetItem* item = table->item(r, c)) texts.push_back(item->text());
      }
    }
  }
  if (auto* tree = qobject_cast<const QTreeWidget*>(&w)) {
    // The iterator visits nested items too. It takes only a non-const tree, hence the cast; the
    // loop just reads.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
      for (int c = 0; c < tree->columnCount(); ++c) texts.push_back((*it)->text(c));
    }
  }
}

}  // namespace

std::vector<std::string> NumbersWrittenWithAComma(const QWidget& window, const std::set<QString>& fixedTexts) {
  std::vector<std::string> found;
  std::vector<const QWidget*> widgets{&window};
  // The search is recursive and does not ask for visibility, so hidden pages and controls are
  // scanned as well.
  for (const QWidget* child : window.findChildren<QWidget*>()) widgets.push_back(child);
  for (const QWidget* w : widgets) {
    // Skips this widget alone: its children are in the list themselves and are still scanned
    // unless their own names are in the set.
    if (fixedTexts.count(w->objectName()) != 0) continue;
    std::vector<QString> texts;
    Collect(*w, texts);
    for (const QString& t : texts) {
      if (HoldsADecimalComma(t)) found.push_back((w->objectName() + ": " + t).toStdString());
    }
  }
  return found;
}
