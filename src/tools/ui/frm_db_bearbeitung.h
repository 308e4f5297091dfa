// frmDBBearbeitung ("Bearbeitungsdatenbank bearbeiten"): the machining
// database as a tree of material kinds, tool kinds and records; new, change
// and delete of records, the record editor opened modally over it.
#pragma once
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <vector>

#include "tools/db/machining_tree.h"

class frmDBBearbeitung final : public QDialog {
 public:
  explicit frmDBBearbeitung(QWidget* owner);

  void FillMachiningDbTree();
  void RestoreMachiningDbTreeExpansion();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void TreeView1_DblClick();
  void comNewOrMod_Click();
  void comDel_Click();
  void Command1_Click();
  // The node at a position (from 1) of the last rebuild.
  QTreeWidgetItem* NodeAt(int32_t position) const;

  QTreeWidget* TreeView1;
  QPushButton *comMod, *comNew, *comDel, *comOK, *Command1;

 private:
  std::vector<QTreeWidgetItem*> nodes_;
  MachiningTreeExpansion expansion_;
  bool filling_ = false;
};
