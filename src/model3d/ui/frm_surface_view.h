// frmSurfaceView ("3D-Ansicht"): the display grid of the current zone as a
// red wireframe, the section rows in green, the axis cross; ribbon buttons
// turn and zoom (repeating while held), scroll bars pan at zoom above 1.
// Drawing goes into the hidden one of two pictures, which then swap.
#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "model3d/zones/surface_view.h"

class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

// One of the two drawing surfaces: an image with its background colour.
class SurfacePicture : public QWidget {
 public:
  explicit SurfacePicture(QWidget* parent);
  QImage image;
  QColor background = Qt::black;
  // Clears the image in the background colour at the widget's size.
  void Clear();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class frmSurfaceView : public QWidget, private SurfaceViewWindow, private RepeatTimer {
 public:
  explicit frmSurfaceView(QWidget* owner);
  ~frmSurfaceView() override;

  void Form_Load();
  void Form_Unload();
  bool loaded() const { return loaded_; }

  void DrawSurfaceViewWireframe();
  void UpdateSurfaceViewLabels();
  void SSRibbon1_MouseDown(int index) { control_.MouseDown(index); }
  void SSRibbon1_MouseUp(int index);
  void SSRibbon1_Click(int index);
  void tmrRotate_Timer() { control_.Tick(); }
  void HScroll1_Change();
  void VScroll1_Change();
  void Command1_Click();

  SurfacePicture* picBuff3D[2];
  QWidget* picView3DIcon;
  QToolButton* SSRibbon1[16];
  QWidget* picView3DStatus;
  QLabel* lblSurfView[4];
  QLabel* lblSurfViewKoor[4];
  QLabel* lblUnit[4];
  QScrollBar* HScroll1;
  QScrollBar* VScroll1;
  QPushButton* Command1;
  QTimer tmrRotate;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // SurfaceViewWindow
  void Redraw() override;
  void SetScrollEnabled(bool enabled) override;
  void CentreScrollBars() override;
  bool BackgroundBlack() override;
  void SetBackgroundBlack(bool black) override;
  void ShowGrid3D() override;
  void ReleaseButton(int index) override;
  // RepeatTimer
  void Start(int milliseconds) override;
  void Stop() override;

  void LayoutControls();
  void DrawAxisCross(QImage& image);

  SurfaceViewControl control_{*this, *this};
  bool loaded_ = false;
};
