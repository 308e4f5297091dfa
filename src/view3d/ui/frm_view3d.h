// frmView3D ("3D-Ansicht"): the tool paths of a simulated run as a wireframe
// the user turns, zooms, pans, steps through and prints; frmDisplay chooses
// what it shows. The two drawing buffers are pixel pictures; the one drawn
// last is shown.
#pragma once
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "sim/ports.h"
#include "view3d/raster_surface.h"

class QPrinter;
class QCheckBox;
class QGroupBox;
class QRadioButton;

// The drawing buffer on screen: shows one pixel picture.
class View3DPicture : public QWidget {
 public:
  explicit View3DPicture(QWidget* parent) : QWidget(parent) {}
  RasterView3DSurface* shown = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override;
};

class frmView3D : public QWidget {
 public:
  // closed runs once when the window closes; repaintDrawArea lets the main
  // window repaint its drawing area.
  frmView3D(QWidget* owner, QPrinter* printer, std::function<void()> closed, std::function<void()> repaintDrawArea);
  ~frmView3D() override;

  // The drawing area's size when the window first opens.
  static void InitialPictureSize(int32_t& width, int32_t& height);

  void Redraw();
  void RibbonClick(int index);
  void RibbonPressed(int index);
  void RibbonReleased();
  void TimerTick();
  void HScrollChange(int value);
  void VScrollChange(int value);
  void PrintFile();
  void ShowDisplayOptions();

  std::array<QToolButton*, 16> SSRibbon1{};
  std::array<QLabel*, 4> lblView3D{}, lblView3DKoor{};
  QScrollBar *VScroll1, *HScroll1;
  QPushButton* Command1;
  View3DPicture* picture;
  QWidget *picV3dIcon, *PicStatus;
  QMenuBar* menu;
  QTimer tmrView3D;
  std::array<std::unique_ptr<RasterView3DSurface>, 2> picBuff3D;
  int16_t repeatActive = 0, heldButton = 0, firstPaintPending = 0;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool Apply(int index);
  void SetScrollEnabled(bool enabled);
  void Layout();
  QPrinter* printer_;
  std::function<void()> closed_, repaint_;
  bool closedOnce_ = false;
};

// frmDisplay ("3D-Ansicht - Anzeige"): the show flags and the single step.
class frmDisplay : public QDialog {
 public:
  explicit frmDisplay(frmView3D* view);
  void Check4Click();
  void OkClick();

  std::array<QCheckBox*, 5> Check1{};
  std::array<QRadioButton*, 4> Option1{};
  QGroupBox *Frame1, *Frame2;
  std::array<QPushButton*, 2> Command1{};

 private:
  void SetOptionsEnabled(bool enabled);
  frmView3D* view_;
};

// The simulation's 3D-view port: opens frmView3D over the main window.
class ToolPath3DViewWindow final : public ToolPath3DView {
 public:
  ToolPath3DViewWindow(QWidget* owner, QPrinter* printer, std::function<void()> repaintDrawArea)
      : owner_(owner), printer_(printer), repaint_(std::move(repaintDrawArea)) {}
  // An open window goes without answering the simulation.
  ~ToolPath3DViewWindow() override;
  void PictureSize(int32_t& width, int32_t& height) override { frmView3D::InitialPictureSize(width, height); }
  void Show(std::function<void()> closed) override;
  frmView3D* Window() const { return window_; }

 private:
  QWidget* owner_;
  QPrinter* printer_;
  std::function<void()> repaint_;
  frmView3D* window_ = nullptr;
};

// True when the printer prints in colour.
bool IsColourPrinting(const QPrinter& printer);
