// frmDBWSuchen: search and take-over.
#include "tools/ui/frm_db_wsuchen.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <climits>

#include "cam/techno/state.h"
#include "cam/ui/techno_window.h"
#include "core/mode_state.h"
#include "core/services/ui_services.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "startup/state.h"
#include "tools/db/machining_calc.h"
#include "tools/db/machining_db.h"
#include "tools/db/machining_list.h"
#include "tools/db/machining_transfer.h"

namespace {

// The filter of a diameter text that names no diameter: the list stays empty.
constexpr int32_t kNoDiameter = INT32_MIN;


// Looks through the top-level widgets for a technology dialog with this object name and returns
// the first match, or null when there is none. The visibility test matters: a dialog that exists
// but is hidden must not count as a receiver.
TechnoWindow* OpenTechnoWindow(const std::string& name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* t = dynamic_cast<TechnoWindow*>(w);
    if (t != nullptr && t->isVisible() && t->objectName() == QString::fromStdString(name)) return t;
  }
  return nullptr;
}

// The two STL dialogs choose their pass by a tab, and PlanMachiningTakeOver needs its index. Every
// other dialog name gives -1.
int32_t StlTab(const std::string& dialog) {
  if (dialog == "frmTechnoSTL") return frmTechnoSTL.Selection("TabStrip1");
  if (dialog == "frmTechnoSTLZudida") return frmTechnoSTLZudida.Selection("TabStrip1");
  return -1;
}

}  // namespace

// Sets the controls to "all records" before the text signal is connected, so none of these
// settings starts a search; the one Refill at the end fills the list.
frmDBWSuchen::frmDBWSuchen(QWidget* owner) : QDialog(owner) {
  setObjectName("frmDBWSuchen");
  setWindowTitle(ResQ(texts::kMachiningDatabase));
  lblWarnung = new QLabel(ResQ(texts::kDataWithoutWarranty) + "\n" + ResQ(texts::kNoLiabilityForDamage), this);
  lblWarnung->setAlignment(Qt::AlignCenter);
  QFont bold = lblWarnung->font();
  bold.setBold(true);
  lblWarnung->setFont(bold);

  Werkstoff = new QGroupBox(ResQ(texts::kMaterial), this);
  auto* g1 = new QVBoxLayout(Werkstoff);
  for (int i = 0; i < 7; ++i) {
    // The seven texts have consecutive ids: button 0 shows 3992 and button 6 shows 3998, the text
    // that also ends the tool kinds below.
    Option1[static_cast<size_t>(i)] = new QRadioButton(ResQ(3992 + i), Werkstoff);
    g1->addWidget(Option1[static_cast<size_t>(i)]);
    // clicked is sent for the user's choice but not for setChecked, so the preset further down
    // does not run the handler.
    connect(Option1[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  }
  Frame1 = new QGroupBox(ResQ(texts::kMachiningKind), this);
  auto* g2 = new QVBoxLayout(Frame1);
  // The position in this array decides the filter, not the text id: entry 3 shows text 1044 and
  // Option2_Click turns it into toolKind 4. Reordering the entries changes what the buttons search
  // for.
  static constexpr int32_t kToolKinds[] = {4000, 4001, 4002, 1044, 3996, 3998};
  for (int i = 0; i < 6; ++i) {
    Option2[static_cast<size_t>(i)] = new QRadioButton(ResQ(kToolKinds[i]), Frame1);
    g2->addWidget(Option2[static_cast<size_t>(i)]);
    connect(Option2[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
  }
  g2->addStretch();
  Frame2 = new QGroupBox(ResQ(texts::kToolDiameter), this);
  auto* g3 = new QVBoxLayout(Frame2);
  Text1 = new QLineEdit(Frame2);
  Text1->setObjectName("Text1");
  List2 = new QListWidget(Frame2);
  g3->addWidget(Text1);
  g3->addWidget(List2);
  List1 = new MachiningListWidget(this);
  List1->setObjectName("List1");
  List1->setMinimumSize(560, 180);
  comOK = new QPushButton(ResQ(texts::kTakeOverData), this);
  comDBNew = new QPushButton(ResQ(texts::kCancel), this);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(lblWarnung);
  auto* frames = new QGridLayout;
  const std::array<QGroupBox*, 3> boxes{Werkstoff, Frame1, Frame2};
  for (int i = 0; i < 3; ++i) {
    // Step numbers stand in the even columns and frames in the odd ones: i = 2 puts "3." in column
    // 4 and its frame in column 5.
    frames->addWidget(new QLabel(QString::number(i + 1) + "."), 0, 2 * i, Qt::AlignTop);
    frames->addWidget(boxes[static_cast<size_t>(i)], 0, 2 * i + 1);
  }
  outer->addLayout(frames);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(new QLabel("4."), 0, Qt::AlignTop);
  listRow->addWidget(List1, 1);
  outer->addLayout(listRow);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(comOK);
  buttons->addStretch();
  buttons->addWidget(comDBNew);
  outer->addLayout(buttons);

  // Every opening starts with all records.
  Option1[6]->setChecked(true);
  Option2[5]->setChecked(true);
  Text1->setText(ResQ(texts::kAllChoice));
  // textChanged also fires for setText, which is how a quick choice from List2 reaches the filter.
  connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
  connect(List2, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List2_Click(item); });
  connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
  connect(comOK, &QPushButton::clicked, this, [this] { comOK_Click(); });
  connect(comDBNew, &QPushButton::clicked, this, &QDialog::reject);
  // Opened where no dialog can receive a record (a defaults or thread
  // dialog), the window is for looking only.
  receiver_ = OpenTechnoWindow(MachiningTakeOverDialog(gEditTechno, gLatheMode)) != nullptr;
  // Without a database there is nothing to choose from.
  const bool available = gDbAvailable != 0 && gMachiningDb;
  // List1 and comOK need no switching here: without a database Refill empties the one and disables
  // the other.
  for (QRadioButton* b : Option1) b->setEnabled(available);
  for (QRadioButton* b : Option2) b->setEnabled(available);
  Text1->setEnabled(available);
  List2->setEnabled(available);
  // The quick choices: the common small tool diameters, then "Alle".
  for (const char* d : {"0.8 mm", "1.0 mm", "2.0 mm", "3.0 mm"}) List2->addItem(d);
  List2->addItem(ResQ(texts::kAllChoice));
  Refill();
}

// Runs after each filter change. The button goes off first because the new list may lack the
// record chosen before; only a click in List1 turns it on again.
void frmDBWSuchen::Refill() {
  comOK->setEnabled(false);
  if (gDbAvailable == 0 || !gMachiningDb) {
    List1->Fill({});
    return;
  }
  // kNoDiameter is never handed to the search; it yields an empty list directly.
  List1->Fill(filter.diameter == kNoDiameter ? std::vector<MachiningRecord>{} : gMachiningDb->Search(filter));
}

void frmDBWSuchen::Option1_Click(int index) {
  // The filter counts from 1 and the buttons from 0, so index 0 gives kind 1 and index 6 gives 7.
  filter.materialKind = index + 1;  // 7 every kind
  Refill();
}

void frmDBWSuchen::Option2_Click(int index) {
  filter.toolKind = index + 1;  // 6 every kind
  Refill();
}

void frmDBWSuchen::Text1_Change() {
  // A text that is no diameter finds nothing.
  filter.diameter = ReadDiameterFilter(Text1->text().toStdString()).value_or(kNoDiameter);
  Refill();
}

void frmDBWSuchen::List2_Click(QListWidgetItem* item) { Text1->setText(item->text()); }

// receiver_ is settled when the window opens, so with no dialog to write to the button stays off
// whatever is selected.
void frmDBWSuchen::List1_Click() { comOK->setEnabled(List1->SelectedId() != 0 && receiver_); }

void frmDBWSuchen::comOK_Click() {
  // An id of 0 means that no row is selected.
  const int32_t id = List1->SelectedId();
  if (id == 0 || !gMachiningDb) return;
  MachiningRecord r;
  // The list shows the records as they were at the last Refill, so the record is read again by its
  // id before use.
  if (!gMachiningDb->Find(id, r)) {
    // Removed meanwhile: nothing to take over.
    ShowMessageBox(LoadResText(texts::kMachiningDataGone), kMbOk | kMbIconExclamation,
                   LoadResText(texts::kMachiningDatabase));
    Refill();
    return;
  }
  // The search window closes before the technology dialog is activated and its checks can report
  // anything. The record is a local copy and does not depend on the list.
  accept();
  TakeOverMachiningRecord(r);
}

// Plans the writes first, then carries them out in order on the open dialog, stopping at the first
// refused value.
bool TakeOverMachiningRecord(const MachiningRecord& r) {
  const std::string dialog = MachiningTakeOverDialog(gEditTechno, gLatheMode);
  // The tool changer counts as on only when the flag is exactly -1.
  const MachiningTakeOver plan =
      PlanMachiningTakeOver(r, gEditTechno, gLatheMode, gToolChangerOn == -1, StlTab(dialog));
  TechnoWindow* window = OpenTechnoWindow(plan.dialog);
  // This exit must stay ahead of BeginTakeOver, so that no take-over is begun without its end.
  if (window == nullptr || plan.writes.empty()) return false;
  window->activateWindow();
  window->BeginTakeOver();
  bool passed = true;
  for (const TakeOverWrite& w : plan.writes) {
    using K = TakeOverWrite::Kind;
    // Captions and plain texts are set without a check and cannot fail. The remaining kinds go
    // through TakeOverField, whose last argument tells a Field write from the others.
    if (w.kind == K::Caption || w.kind == K::Text) window->TakeOverCaption(w.control, w.text);
    else passed = window->TakeOverField(w.control, w.text, w.kind == K::Field);
    // Leaves the loop with break, not return, because EndTakeOver has to run after a refusal too.
    if (!passed) break;
  }
  window->EndTakeOver();
  // The id ties the technology to the record, so it is stored only when every write went through.
  if (passed) StoreTakenOverId(plan, gEditTechno);
  return passed;
}
