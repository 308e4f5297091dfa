// frm3DWIN ("Perspektivische Ansicht"): the drawing and its model sections
// as a wireframe in one of four parallel projections, chosen with four
// buttons. A small modeless window over the main window; its picture
// changes only when a view button is pressed.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "view3d/raster_surface.h"

// pic3D: the pixel picture, its scale in pixels from 0.
class PerspectivePicture : public QWidget {
 public:
  explicit PerspectivePicture(QWidget* parent);
  RasterView3DSurface surface;

 protected:
  void paintEvent(QPaintEvent*) override;
};

class frm3DWIN : public QWidget {
  Q_OBJECT

 public:
  // repaintOwner makes the main window repaint its drawing area.
  frm3DWIN(QWidget* owner, std::function<void()> repaintOwner);

  void Form_Activate();
  void comS_Click() { ShowView(1); }
  void comI_Click() { ShowView(2); }
  void comD_Click() { ShowView(3); }
  void comT_Click() { ShowView(4); }
  void comOK_Click();

  PerspectivePicture* pic3D;
  QLabel* txtAnsichtTitel;
  QPushButton *comS, *comI, *comD, *comT, *comOK;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Only comOK closes the window.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowView(int16_t kind);
  std::function<void()> repaintOwner_;
  bool closing_ = false;
};

// Tool 1072: places the window at the right edge of the owner, centred in
// height, and shows it modeless. window is the one made before, or null to
// make it; returns the window shown.
frm3DWIN* ShowPerspectiveWindow(QWidget* owner, frm3DWIN* window, std::function<void()> repaintOwner);
