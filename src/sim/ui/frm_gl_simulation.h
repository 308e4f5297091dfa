// frmGlSimulation: the milling-simulation viewer window, with our own
// viewer in place of the library (table, workpiece block and tool as a
// wireframe in the three view modes), the tool choice and the tool picture;
// and frmGlWorkpieceSize, its workpiece dialog. No menu command opens them.
#pragma once
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>

#include "platform_qt/controls/numeric_edit.h"
#include "sim/viewer.h"

// Our viewer: what it was given, drawn as lines.
class WireframeMillSim final : public QWidget, public MillSimLibrary {
 public:
  explicit WireframeMillSim(QWidget* parent);
  int32_t MillSimOpen(std::function<void()> yield, std::function<void(int32_t, int32_t)> yield2) override;
  // Clears only the flag; the stored table, part and tool values stay as they were, and no repaint
  // is requested here.
  void MillSimClose(int32_t) override { open_ = false; }
  void MillSimResize(int32_t) override { update(); }
  // Keeps the table array and drops the other arguments. No repaint is requested, so the change
  // shows with the next paint event, for example after MillSimUpdate.
  void MillSimMachine(int32_t, int32_t, int32_t, int32_t, const std::array<double, 3>& table, double,
                      double) override {
    table_ = table;
  }
  // Size and position are stored together, again without a repaint; the index, the angle-like last
  // value and the second array are not used.
  void MillSimClampPart(int32_t, int32_t, int32_t, const std::array<double, 3>& size,
                        const std::array<double, 3>& position, const std::array<double, 3>&, double) override {
    partSize_ = size;
    partPos_ = position;
  }
  void MillSimClampTool(int32_t, const MillingToolRecord* milling, const TurningToolRecord* turning,
                        int32_t) override;
  void MillSimSettings(int32_t, const std::array<int32_t, 10>&) override { update(); }
  // The mode is stored as given, without a range check, so callers must pass a value the painting
  // knows.
  void MillSimSetViewerMode(int32_t, int32_t mode) override {
    mode_ = mode;
    update();
  }
  void MillSimZoomAll(int32_t) override { update(); }
  // Empty on purpose of the interface: the call is accepted, and the speed passed in changes
  // nothing in the drawing.
  void MillSimSpeed(int32_t, double) override {}
  void MillSimSetUpdate(int32_t, int32_t) override {}
  void MillSimUpdate(int32_t, int32_t) override { update(); }
  void MillSimStop(int32_t) override {}
  // Unlike MillSimMoveSkip this does not ask for a repaint; a new zero shows with the next paint.
  void MillSimSetZero(int32_t, const std::array<double, 3>& zero) override { zero_ = zero; }
  // Since update() only queues a paint event, several moves made before the event loop runs are
  // drawn once, at the last position.
  void MillSimMoveSkip(int32_t, const std::array<double, 3>& position) override {
    tool_ = position;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool open_ = false;
  int32_t mode_ = 0;
  // The braces zero all five arrays, so a paint that comes before the first MillSim call reads
  // defined values.
  std::array<double, 3> table_{}, partSize_{}, partPos_{}, zero_{}, tool_{};
  // Start values that hold until something replaces them; unlike the arrays above they are not
  // zero.
  double toolRadius_ = 1, toolLength_ = 40;
};

// The tool pictures' device: pixel lines onto an image (the profiles use no
// other primitive).
class ToolImageDevice final : public DrawDevice {
 public:
  // Borrowed, not owned: null until it is pointed at an image, which must then outlive the
  // drawing.
  QImage* image = nullptr;
  void WinLongLineDirect(int32_t px1, int32_t py1, int32_t px2, int32_t py2, int32_t colour, int16_t pattern,
                         int16_t width) override;
  // From here on the other drawing primitives have empty bodies. A profile that began to use one
  // of them would lose that part of its picture without any error.
  void WinLongLineVE(int32_t, int32_t, int32_t, int32_t, int32_t, int16_t, int16_t) override {}
  void WinLongLine(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void WinLongLineB(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void WinLongArcVE(int32_t, int32_t, int32_t, int32_t, float, float, int16_t, int16_t) override {}
  void WinLongCircleVE(int32_t, int32_t, int32_t, int32_t, float, float, int16_t, int16_t) override {}
  void WinLongCircle(int32_t, int32_t, int32_t, int32_t) override {}
  void WinLongEllipse(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void WinLongRectVE(int32_t, int32_t, int32_t, int32_t, float, float, int32_t, int16_t, int16_t) override {}
  void WinLongRectText(int32_t, int32_t, int32_t, int32_t, float, int16_t, int32_t, int16_t, int16_t) override {}
  void DrawVarPointVE(int32_t, int32_t, int32_t, int16_t) override {}
  void DrawArrow(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void cTextOut(int32_t, int32_t, int32_t, int32_t, const std::string&, int32_t, const std::string&) override {}
  void cTextOutFix(int32_t, int32_t, int32_t, int32_t, const std::string&, int32_t, const std::string&,
                   float) override {}
  // Both sizes are set to 0 rather than left untouched, so a caller that lays out by text size
  // does not read unset variables.
  void GetTextSize(int32_t, const std::string&, int32_t, const std::string&, int32_t& w, int32_t& h) override {
    w = h = 0;
  }
  void cRasterZeichnen(int32_t, int32_t, int32_t, int32_t, int16_t) override {}
  void SetPixel(int32_t px, int32_t py, int32_t colour) override;
};

// A picture box the tool profiles draw into.
class ToolProfileBox final : public QWidget {
 public:
  explicit ToolProfileBox(QWidget* parent);
  // The box as the profile drawers want it, cleared.
  ToolPicture Begin();
  void End();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Declared before device_, so it is destroyed after it; an image pointer in device_ that refers
  // to this member stays valid for the device's whole life.
  QImage image_;
  ToolImageDevice device_;
};

class frmGlSimulation final : public QWidget {
 public:
  explicit frmGlSimulation(QWidget* owner);
  ~frmGlSimulation() override;

  QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6;
  // One pointer with two roles, the widget to be laid out and the MillSimLibrary that receives the
  // calls, because WireframeMillSim inherits both.
  WireframeMillSim* viewer;
  ToolProfileBox* picToolProfile;
  QLabel *lblTool, *XPos, *YPos, *ZPos, *UPos, *lblY, *Label5;
  QComboBox* cboTool;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void cboTool_Click();
  void DrawTool();
  bool loaded_ = false;
};

class frmGlWorkpieceSize final : public QDialog {
 public:
  // Takes the library through its interface, so the dialog does not depend on the wireframe
  // viewer's class.
  frmGlWorkpieceSize(MillSimLibrary& library, QWidget* owner);
  void Command1_Click();

  // The braces start each pointer in these arrays as null until a control is assigned.
  std::array<QGroupBox*, 4> Frame1{};
  std::array<NumericEdit*, 2> sidbWorkZero{}, sidbWorkPos{};
  std::array<NumericEdit*, 3> sidbWorkSize{};
  QComboBox* Combo1;
  QPushButton* Command1;

 private:
  // A reference, not a copy: the library must outlive the dialog, and the dialog cannot be
  // switched to another one.
  MillSimLibrary& library_;
};
