// frmAnreisTab: the scribing table.
#include "machine/ui/frm_anreis_tab.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/services/ui_services.h"
#include "core/text/text_ids.h"

// Works on rows, a copy of gScribeTable, so that nothing typed reaches the table before
// Command1_Click has checked it.
frmAnreisTab::frmAnreisTab(QWidget* owner) : ManualDialog(owner, "frmAnreisTab"), rows(gScribeTable) {
  setWindowTitle(ResQ(texts::kAutomation));
  auto* main = new QVBoxLayout(this);
  Frame1 = NamedFrame(this, "Frame1", ResQ(texts::kCoordinates));
  auto* grid = new QGridLayout(Frame1);
  Label1 = NamedLabel(Frame1, "Label1", ResQ(texts::kFromLabel));
  Label2 = NamedLabel(Frame1, "Label2", ResQ(texts::kToLabel));
  List1 = new QListWidget(Frame1);
  List1->setObjectName("List1");
  List2 = new QListWidget(Frame1);
  List2->setObjectName("List2");
  Text1 = new QLineEdit(Frame1);
  Text1->setObjectName("Text1");
  Text2 = new QLineEdit(Frame1);
  Text2->setObjectName("Text2");
  // Both fields stay locked until a double-click names the row they belong to.
  Text1->setEnabled(false);
  Text2->setEnabled(false);
  Command3 = new QPushButton(ResQ(texts::kOkButton), Frame1);
  Command3->setObjectName("Command3");
  Command4 = new QPushButton(ResQ(texts::kOkButton), Frame1);
  Command4->setObjectName("Command4");
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Label2, 0, 2);
  grid->addWidget(List1, 1, 0, 1, 2);
  grid->addWidget(List2, 1, 2, 1, 2);
  grid->addWidget(Text1, 2, 0);
  grid->addWidget(Command3, 2, 1);
  grid->addWidget(Text2, 2, 2);
  grid->addWidget(Command4, 2, 3);
  main->addWidget(Frame1);
  main->addLayout(NamedButtonRow(this, {{Command1, "Command1", ResQ(texts::kOkButton), [this] { Command1_Click(); }},
                                         {Command2, "Command2", ResQ(texts::kClose), [this] { Command2_Click(); }}}));
  // Buttons in a QDialog are auto-default unless told otherwise, so Enter could press one of
  // these.
  for (QPushButton* b : {Command3, Command4}) b->setAutoDefault(false);
  Text1->installEventFilter(this);
  Text2->installEventFilter(this);
  connect(List1, &QListWidget::itemDoubleClicked, this, &frmAnreisTab::List1_DblClick);
  connect(List2, &QListWidget::itemDoubleClicked, this, &frmAnreisTab::List2_DblClick);
  connect(Command3, &QPushButton::clicked, this, &frmAnreisTab::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &frmAnreisTab::Command4_Click);
  // The end point follows the start point while the start point is typed.
  connect(Text1, &QLineEdit::textEdited, this, [this](const QString& t) { Text2->setText(t); });
  Redraw();
}

// Rebuilds both lists from rows. Clearing a list loses its current row, so both are noted first
// and set again; -1 for no selection stays -1.
void frmAnreisTab::Redraw() {
  const int r1 = List1->currentRow(), r2 = List2->currentRow();
  List1->clear();
  List2->clear();
  for (const ScribeTableRow& r : rows) {
    List1->addItem(Q(ScribeTablePointText(r, false)));
    List2->addItem(Q(ScribeTablePointText(r, true)));
  }
  List1->setCurrentRow(r1);
  List2->setCurrentRow(r2);
}

// Loads both points of the row but unlocks just the one field. A row of -1, when no row is
// current, is ignored.
void frmAnreisTab::Edit(QLineEdit* field, int row) {
  if (row < 0) return;
  editedRow = row;
  field->setEnabled(true);
  Text1->setText(List1->item(row)->text());
  Text2->setText(List2->item(row)->text());
  field->setFocus();
  // Taken after the row's text is in the field, since this is the former text handed to
  // ReadScribePointText when the OK button takes the entry.
  previous_ = field->text();
  field->selectAll();
}

void frmAnreisTab::List1_DblClick() { Edit(Text1, List1->currentRow()); }
void frmAnreisTab::List2_DblClick() { Edit(Text2, List2->currentRow()); }

bool frmAnreisTab::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const QString t = k->text();
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter is swallowed with a beep, so an entry is taken by its own OK button alone. Control
    // characters below 32 pass: Backspace arrives as 8 and still edits.
    if (enter || (t.size() == 1 && t[0].unicode() >= 32 && !ScribePointCharAccepted(static_cast<char>(t[0].unicode())))) {
      QApplication::beep();
      return true;
    }
  } else if (field && event->type() == QEvent::FocusOut) {
    // The field stays usable while its own "OK" takes it.
    QWidget* next = QApplication::focusWidget();
    // Focus going anywhere else locks the field again until the next double-click.
    if (next != Command3 && next != Command4) field->setEnabled(false);
  }
  return ManualDialog::eventFilter(watched, event);
}

void frmAnreisTab::Command3_Click() {
  // After an entry is taken both fields are empty, so a second click ends here although editedRow
  // still names the row.
  if (Text1->text().isEmpty() || editedRow < 0) return;
  int32_t x = 0, y = 0;
  ScribePointOf(ReadScribePointText(Text1->text().toStdString(), previous_.toStdString()), x, y);
  ScribeTableRow& r = rows[static_cast<size_t>(editedRow)];
  // A new start point also resets the end: x 1000 and y 2000 give a stroke from 1000, 2000 to
  // 1000, 2000. The end point therefore has to be entered after the start.
  r = {x, y, x, y, true};
  Text1->clear();
  Text2->clear();
  Text1->setEnabled(false);
  Redraw();
}

void frmAnreisTab::Command4_Click() {
  if (Text2->text().isEmpty() || editedRow < 0) return;
  int32_t x = 0, y = 0;
  ScribePointOf(ReadScribePointText(Text2->text().toStdString(), previous_.toStdString()), x, y);
  ScribeTableRow& r = rows[static_cast<size_t>(editedRow)];
  // The start point stays as it was; only the end is replaced, and the row is marked as used.
  r.toX = x, r.toY = y;
  r.used = true;
  Text1->clear();
  Text2->clear();
  Text2->setEnabled(false);
  Redraw();
}

void frmAnreisTab::Command1_Click() {
  // Zero means the table is accepted; any other value is the id of the text to show. On refusal
  // the window stays open, with gScribeTable unchanged and the edits still in rows.
  if (const int32_t refusal = CheckScribeTable(rows)) {
    ShowMessageBox(LoadResText(refusal), kMbOk | kMbIconExclamation, LoadResText(texts::kScribingAutomatic));
    return;
  }
  // Copied before done, so a caller that sees Accepted finds the new strokes in place.
  gScribeTable = rows;
  done(QDialog::Accepted);
}

void frmAnreisTab::Command2_Click() { done(QDialog::Rejected); }
