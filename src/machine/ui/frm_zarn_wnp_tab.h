// frmZarnWNPTab ("Werkstück-Nullpunkt Tabelle"): the twenty workpiece zero
// points in six lists that select together; "OK" makes the selected one
// active, "Editieren" or a double-click edits it in frmWNPEdit. Opened with
// Tab from manual control; created once and shown again.
#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <functional>

#include "machine/ui/manual_window_parts.h"

class frmWNPEdit;

class frmZarnWNPTab final : public ManualDialog {
 public:
  explicit frmZarnWNPTab(QWidget* owner);
  // After "OK" took a row over (the link check is the caller's).
  std::function<void()> onTakenOver;

  // Every activation: the lists filled anew, the active row selected.
  void Form_Activate() override;
  void SelectZeroPointRow(int index);
  void List_Click(int list);
  void List_DblClick(int list);
  void comEdit_Click();
  void comOK_Click();
  void comCancel_Click();

  QGroupBox* Frame1;
  QLabel *Label1, *Label7, *Label8, *Label9, *Label10, *Label6;
  QListWidget *List1, *List6, *List7, *List8, *List9, *List10;
  std::array<QListWidget*, 6> lists{};
  QPushButton *comEdit, *comOK, *comCancel;
  frmWNPEdit* editor = nullptr;
};
