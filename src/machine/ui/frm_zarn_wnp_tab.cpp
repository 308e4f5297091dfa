// frmZarnWNPTab: the workpiece zero-point table.
#include "machine/ui/frm_zarn_wnp_tab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/text/text_ids.h"
#include "machine/state.h"
#include "machine/manual/zero_point_table.h"
#include "machine/ui/frm_wnp_edit.h"
#include "startup/state.h"

// Shows the zero points as six parallel lists in which row index n - 1 belongs to number n.
// Form_Activate refills them, and SelectZeroPointRow moves all six selections together with
// gZeroPointTableRow, where 0 means no row. While code changes the lists, gZarnJogKey is -1, which
// makes List_Click ignore the signals this causes. The editor and "OK" both work from the row
// selected last.
frmZarnWNPTab::frmZarnWNPTab(QWidget* owner) : ManualDialog(owner, "frmZarnWNPTab") {
  setWindowTitle(ResQ(texts::kWorkZeroTable));
  auto* main = new QVBoxLayout(this);
  Frame1 = NamedFrame(this, "Frame1", ResQ(texts::kAbsoluteToBaseWorkZero));
  auto* grid = new QGridLayout(Frame1);
  const bool lathe = ZeroPointTableIsLathe();
  Label1 = NamedLabel(Frame1, "Label1", ResQ(texts::kToolMagazineNumber));
  Label7 = NamedLabel(Frame1, "Label7", lathe ? "Z" : "X");
  Label8 = NamedLabel(Frame1, "Label8", "Y");
  Label9 = NamedLabel(Frame1, "Label9", lathe ? "X" : "Z");
  Label10 = NamedLabel(Frame1, "Label10", "U");
  Label6 = NamedLabel(Frame1, "Label6", ResQ(texts::kRemark));
  Label8->setVisible(!lathe);
  Label10->setVisible(!lathe);
  const char* names[6] = {"List1", "List6", "List7", "List8", "List9", "List10"};
  QLabel* heads[6] = {Label1, Label7, Label8, Label9, Label10, Label6};
  for (int i = 0; i < 6; ++i) {
    auto* l = new QListWidget(Frame1);
    l->setObjectName(names[i]);
    l->setMinimumHeight(330);
    l->setMinimumWidth(i == 5 ? 220 : i == 0 ? 40 : 80);
    grid->addWidget(heads[i], 0, i);
    grid->addWidget(l, 1, i);
    // The index is captured by value, as the loop variable is gone when the signal arrives.
    // currentRowChanged also reports moves by keyboard, so these keep the lists together too.
    connect(l, &QListWidget::currentRowChanged, this, [this, i] { List_Click(i); });
    connect(l, &QListWidget::itemDoubleClicked, this, [this, i] { List_DblClick(i); });
    lists[static_cast<size_t>(i)] = l;
  }
  List1 = lists[0], List6 = lists[1], List7 = lists[2], List8 = lists[3], List9 = lists[4], List10 = lists[5];
  main->addWidget(Frame1);
  main->addLayout(
      NamedButtonRow(this, {{comEdit, "comEdit", ResQ(texts::kEdit), [this] { comEdit_Click(); }},
                            {comOK, "comOK", ResQ(texts::kOkButton), [this] { comOK_Click(); }},
                            {comCancel, "comCancel", ResQ(texts::kCancel), [this] { comCancel_Click(); }}}));
}

void frmZarnWNPTab::Form_Activate() {
  gZeroPointTableRow = 0;
  // Clearing and filling can change the current row; without the -1, List_Click would select rows
  // in half-filled lists.
  gZarnJogKey = -1;
  for (QListWidget* l : lists) l->clear();
  for (int16_t n = 1; n <= kZeroPointCount; ++n) {
    const ZeroPointListRow r = ListedZeroPointRow(n);
    const std::string* texts[6] = {&r.nr, &r.x, &r.y, &r.z, &r.u, &r.remark};
    for (size_t i = 0; i < 6; ++i) lists[i]->addItem(Q(*texts[i]));
  }
  const bool lathe = ZeroPointTableIsLathe();
  // Y and U are hidden on a lathe but still filled and selected, so an index means the same row in
  // all six lists.
  List7->setVisible(!lathe);
  List9->setVisible(!lathe);
  // Numbers count from 1 and rows from 0: number 5 selects row 4, and SelectZeroPointRow stores 5
  // again. Number 0 would give row -1, which is no selection.
  SelectZeroPointRow(gCurrentZeroPointNo - 1);
  gZarnJogKey = 0;
}

void frmZarnWNPTab::SelectZeroPointRow(int index) {
  // Each setCurrentRow can emit currentRowChanged, which would call back into this method through
  // List_Click. The guard ends at 0, whatever value it had before.
  gZarnJogKey = -1;
  for (QListWidget* l : lists) l->setCurrentRow(index);
  gZeroPointTableRow = static_cast<int16_t>(index + 1);
  gZarnJogKey = 0;
}

void frmZarnWNPTab::List_Click(int list) {
  if (gZarnJogKey == -1) return;
  const int row = lists[static_cast<size_t>(list)]->currentRow();
  // An empty list, or one without a selection, reports -1 and leaves the selection as it is.
  if (row >= 0) SelectZeroPointRow(row);
}

void frmZarnWNPTab::List_DblClick(int list) {
  List_Click(list);
  comEdit_Click();
}

void frmZarnWNPTab::comEdit_Click() {
  // Made on first use and kept for later edits; as a child of this window it is deleted with it.
  if (!editor) editor = new frmWNPEdit(this);
  // Remembered because Form_Activate sets the global back to the active zero point. With number 2
  // active and 7 edited, the refill selects row 1, then the last line selects row 6 again.
  const int16_t edited = gZeroPointTableRow;
  editor->exec();
  // The edited row stays selected; the active zero point changes only
  // with "OK", so its number and its coordinates never part.
  Form_Activate();
  if (edited > 0) SelectZeroPointRow(edited - 1);
}

void frmZarnWNPTab::comOK_Click() {
  // The callback runs only if the row was taken over and a callback is set; the window closes as
  // accepted in either case.
  if (TakeOverZeroPointRow(gZeroPointTableRow) && onTakenOver) onTakenOver();
  done(QDialog::Accepted);
}

void frmZarnWNPTab::comCancel_Click() { done(QDialog::Rejected); }
