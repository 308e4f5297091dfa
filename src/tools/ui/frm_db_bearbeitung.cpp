// frmDBBearbeitung: the machining database tree.
#include "tools/ui/frm_db_bearbeitung.h"

#include <QApplication>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "core/ui/res_text_qt.h"
#include "tools/db/machining_db.h"
#include "tools/db/machining_export.h"
#include "tools/ui/frm_db_werkzeug.h"

namespace {

constexpr int kPx = 15;  // twips per pixel
// Each item carries its position in the node list, counted from 1, and its key. The key's first
// two letters tell what the node is.
constexpr int kPositionRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;


}  // namespace

frmDBBearbeitung::frmDBBearbeitung(QWidget* owner) : QDialog(owner) {
  setObjectName("frmDBBearbeitung");
  // The sizes are in twips and divided by kPx: 8280 by 5640 gives 552 by 376 pixels.
  setFixedSize(8280 / kPx, 5640 / kPx);
  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setGeometry(60 / kPx, 60 / kPx, 8160 / kPx, 4980 / kPx);
  // Text number 0 stands for the fixed caption instead of a resource text. Without auto default,
  // Enter does not trigger these buttons.
  auto button = [this](const char* name, int32_t text, int l, int w) {
    auto* b = new QPushButton(text != 0 ? ResQ(text) : QStringLiteral("Drucken"), this);
    b->setObjectName(name);
    b->setGeometry(l / kPx, 5160 / kPx, w / kPx, 360 / kPx);
    b->setAutoDefault(false);
    return b;
  };
  // comMod and comNew overlap at the left edge, so at most one of them may be shown at a time.
  // TreeView1_NodeClick keeps to this.
  comMod = button("comMod", 4012, 120, 2400);
  comNew = button("comNew", 4408, 210, 2235);
  comDel = button("comDel", 4407, 2640, 2400);
  Command1 = button("Command1", 0, 5160, 1440);
  comOK = button("comOK", 4409, 6720, 1440);
  setWindowTitle(ResQ(texts::kEditMachiningDatabase));
  comMod->hide();
  comNew->hide();
  comDel->hide();
  Command1->hide();
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
  // The click handler runs first so that gDbRecordId and gDbKindCode belong to the node under the
  // mouse before the editor opens from them.
  connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n) {
    TreeView1_NodeClick(n);
    TreeView1_DblClick();
  });
  // Records what the user opens and closes, for the restore after a rebuild. Signals raised while
  // the tree is being filled are ignored, or the rebuild itself would alter the remembered state.
  auto remember = [this](QTreeWidgetItem* n, bool expanded) {
    if (filling_) return;
    expansion_.Set(n->data(0, kKeyRole).toString().toStdString(), n->data(0, kPositionRole).toInt(), expanded);
  };
  connect(TreeView1, &QTreeWidget::itemExpanded, this, [remember](QTreeWidgetItem* n) { remember(n, true); });
  connect(TreeView1, &QTreeWidget::itemCollapsed, this, [remember](QTreeWidgetItem* n) { remember(n, false); });
  connect(comNew, &QPushButton::clicked, this, [this] { comNewOrMod_Click(); });
  connect(comMod, &QPushButton::clicked, this, [this] { comNewOrMod_Click(); });
  connect(comDel, &QPushButton::clicked, this, [this] { comDel_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(comOK, &QPushButton::clicked, this, &QDialog::accept);
  FillMachiningDbTree();
}

// Rebuilds the whole tree from the database; without a database the node list is made from no
// records. The expansion is not restored here, callers do that afterwards with
// RestoreMachiningDbTreeExpansion.
void frmDBBearbeitung::FillMachiningDbTree() {
  filling_ = true;
  TreeView1->clear();
  // clear() has deleted the items, so the old pointers must go too.
  nodes_.clear();
  const std::vector<MachiningRecord> records =
      gMachiningDb ? gMachiningDb->ByMaterial() : std::vector<MachiningRecord>{};
  const std::vector<MachiningTreeNode> list = MachiningTreeNodes(records);
  nodes_.reserve(list.size());
  QList<QTreeWidgetItem*> roots;
  for (size_t i = 0; i < list.size(); ++i) {
    const MachiningTreeNode& n = list[i];
    // The parent is a position from 1, and 0 means a root. Parent 3 is nodes_[2], so a parent must
    // come before its children in the list.
    QTreeWidgetItem* item = n.parent == 0 ? new QTreeWidgetItem() : new QTreeWidgetItem(nodes_[n.parent - 1]);
    item->setText(0, QString::fromStdString(n.text));
    item->setData(0, kPositionRole, static_cast<int>(i + 1));
    item->setData(0, kKeyRole, QString::fromStdString(n.key));
    if (n.parent == 0) roots.append(item);
    nodes_.push_back(item);
  }
  // The roots join the tree only once their children hang below them.
  TreeView1->addTopLevelItems(roots);
  filling_ = false;
}

// Null for a position outside 1 to the node count, which can happen when a remembered position
// lies beyond the end of a tree that has become shorter.
QTreeWidgetItem* frmDBBearbeitung::NodeAt(int32_t position) const {
  if (position < 1 || position > static_cast<int32_t>(nodes_.size())) return nullptr;
  return nodes_[static_cast<size_t>(position - 1)];
}

void frmDBBearbeitung::RestoreMachiningDbTreeExpansion() {
  for (int32_t position : expansion_.Positions())
    if (QTreeWidgetItem* n = NodeAt(position)) n->setExpanded(true);
  // The rebuilt tree has no clicked node yet, so no record action is offered until the next click.
  comNew->hide();
  comDel->hide();
  comMod->hide();
}

// Turns the node's key into the two globals the record editor works from and shows the buttons
// that fit. Grouping nodes clear both globals, a record sets both, and a tool kind node sets only
// the kind, which allows a new record.
void frmDBBearbeitung::TreeView1_NodeClick(QTreeWidgetItem* node) {
  if (node == nullptr) return;
  const std::string key = node->data(0, kKeyRole).toString().toStdString();
  const std::string head = key.substr(0, 2);
  if (head == "hh" || head == "mm" || head == "kk" || head == "bb" || head == "ss") {
    gDbRecordId = 0;
    gDbKindCode = 0;
    comNew->hide();
    comDel->hide();
    comMod->hide();
  } else if (head == "id") {
    // The record's id is the node's own, whatever its number of digits.
    gDbRecordId = std::stoi(key.substr(2));
    QTreeWidgetItem* parent = node->parent();
    // A record takes its kind code from the key of its parent. One without a parent gets 60, whose
    // tens digit 6 lies outside the material kinds 1 to 5, so the editor treats it as private.
    gDbKindCode = parent != nullptr ? KindCodeOfKey(parent->data(0, kKeyRole).toString().toStdString()) : 60;
    comNew->hide();
    comDel->show();
    comMod->show();
  } else if (head == "pp" || head == "pr") {
    gDbKindCode = KindCodeOfKey(key);
    gDbRecordId = 0;
    comNew->show();
    comDel->hide();
    comMod->hide();
  }
}

void frmDBBearbeitung::TreeView1_DblClick() {
  // Both are 0 after a click on a grouping node, where a double click only opens or closes the
  // branch.
  if (gDbRecordId != 0 || gDbKindCode != 0) comNewOrMod_Click();
}

void frmDBBearbeitung::comNewOrMod_Click() {
  // The buttons carry the mode: comMod shown means change the record, comNew shown means a new
  // one, for which the choice of all diameters is offered. The record id and the kind travel in
  // gDbRecordId and gDbKindCode.
  frmDBWerkzeug editor(this, !comMod->isHidden(), !comNew->isHidden());
  CenterFormOnScreen(&editor, editor.width(), editor.height());
  editor.exec();
  // Rebuilt after a cancel as well; the editor's result is not looked at.
  FillMachiningDbTree();
  RestoreMachiningDbTreeExpansion();
}

void frmDBBearbeitung::comDel_Click() {
  if (ShowMessageBox(LoadResText(texts::kReallyDeleteMachiningData), kMbYesNo, LoadResText(texts::kDelete)) !=
      kAnswerYes)
    return;
  if (gMachiningDb) gMachiningDb->Delete(gDbRecordId);
  QApplication::beep();
  FillMachiningDbTree();
  RestoreMachiningDbTreeExpansion();
}

void frmDBBearbeitung::Command1_Click() {
  std::string error;
  if (gMachiningDb && !ExportMachiningDataText(*gMachiningDb, MachiningExportPath(), error))
    ShowMessageBox(error, kMbOk, FormatResText1(texts::kErrorTitle, kProductName));
  QApplication::beep();
}
