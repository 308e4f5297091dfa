// frmToolMagazine ("Werkzeug-Magazine"): the 20 places of the milling and
// the turning magazine, a tab each; loads tool files into places, empties
// them, previews the selected tool, and hands the shown tab's magazine over
// (OK) or also saves it as that kind's default magazine.
#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <array>
#include <string>

#include "sim/ui/frm_gl_simulation.h"
#include "tools/tool_magazine.h"

class frmToolMagazine final : public QDialog {
 public:
  explicit frmToolMagazine(QWidget* owner);

  void TabStrip1_Click();
  void ListView1_ItemClick(int16_t tab, int16_t place);
  void cmdLoadTool_Click(int16_t tab);
  void cmdRemoveTool_Click(int16_t tab);
  void Command1_Click(int index);
  int16_t ShownTab() const { return static_cast<int16_t>(TabStrip1->currentIndex() == 1 ? 1 : 0); }
  const ToolMagazineCopies& Copies() const { return copies_; }

  QTabBar* TabStrip1;
  std::array<QGroupBox*, 2> Frame1{};
  std::array<QTreeWidget*, 2> ListView1{};
  std::array<QPushButton*, 2> cmdLoadTool{}, cmdRemoveTool{};
  std::array<ToolProfileBox*, 2> picTool{};
  std::array<QPushButton*, 3> Command1{};

 private:
  void DrawPreview(int16_t tab);

  ToolMagazineCopies copies_;
  std::array<std::string, 2> paths_;
};
