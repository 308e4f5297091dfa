// frmToolDesc ("Werkzeug-Geometrie"): the geometry of one milling tool,
// turning insert or drill with its sketch and a preview of its profile;
// loads and saves it as a tool file. It never changes the magazines.
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform_qt/controls/numeric_edit.h"
#include "sim/ui/frm_gl_simulation.h"
#include "tools/tool_description.h"
#include "tools/ui/tool_sketch.h"

class frmToolDesc final : public QDialog {
 public:
  explicit frmToolDesc(QWidget* owner);

  void TabStrip1_Click();
  void chkDrillTool_Click();
  void cmdRedraw_Click() { DrawPreview(); }
  void Command1_Click(int index);
  // The kind shown: the tab, and on "Radeza" the check box.
  ToolDescKind ShownKind() const;
  const ToolDescEditor& Editor() const { return editor_; }

  QTabBar* TabStrip1;
  QCheckBox* chkDrillTool;
  std::array<QGroupBox*, 3> Frame1{};
  std::array<ToolSketch*, 3> imgToolDesc{};
  std::array<ToolProfileBox*, 2> picTool{};
  QPushButton* cmdRedraw;
  std::array<QPushButton*, 3> Command1{};
  // Milling.
  QLineEdit* txtMillToolName;
  NumericEdit *sidbShankDiameter, *sidbDiameter, *sidbTipDiameter, *sidbInnerDiameter, *sidbAngle, *sidbLength,
      *sidbGripLength, *sidbBevelLength, *sidbFreeLength, *sidbCuttingLength;
  // Turning insert: edges L1, L2, R2, R1.
  QLineEdit* txtTurnToolName;
  NumericEdit *sidbAngle1, *sidbAngle2, *sidbAngle3, *sidbAngle4, *sidbLength1, *sidbLength2, *sidbLength3,
      *sidbLength4, *sidbOrientation, *sidbFreeAngle, *sidbCutAngle, *sidbHeight;
  // Drill.
  QLineEdit* txtTurnToolNameDrill;
  NumericEdit *sidbDrillDiameter, *sidbDrillAngle, *sidbDrillLength;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMillingFrame();
  void BuildTurningFrame();
  void BuildDrillFrame();
  void ShowFrames();
  void DrawPreview();
  // Fields to the editor's values and back, through the pairs of each
  // control and the editor's value it shows.
  void BindFields();
  void TakeFields();
  void ShowFields();
  QLineEdit* ShownNameBox() const;
  void LoadFile();
  void SaveFile();

  ToolDescEditor editor_;
  std::vector<std::pair<QLineEdit*, std::string*>> names_;
  std::vector<std::pair<NumericEdit*, double*>> numbers_;
  std::string millingPath_, turningPath_;
};
