// frmAusschnitt, the view-section window: the overview picture picAusschnitt
// (a paint surface whose cross and rectangle are XOR figures over the
// persistent overview), the coordinate label and the OK and Abbrechen
// buttons in Frame1. The window stays loaded between uses; its events run
// the logic of drawing/overview/view_section.
#pragma once
#include <QDialog>
#include <array>

#include "drawing/overview/view_section.h"

class QFrame;
class QLabel;
class QPushButton;
class PaintSurface;

class frmAusschnitt : public QDialog, public ViewSectionWindow {
  Q_OBJECT
 public:
  explicit frmAusschnitt(QWidget* owner = nullptr);

  PaintSurface* picAusschnitt;
  QLabel* lblDetailKoor;
  QFrame* Frame1;
  std::array<QPushButton*, 2> Command1{};

  // ViewSectionWindow
  DrawFrame& Picture() override;
  void SetPictureEnabled(bool enabled) override;
  int32_t LabelHeight() const override;
  int32_t FrameHeight() const override;
  int32_t OkButtonWidthTwips() const override;
  void ApplyLayout(const ViewSectionLayout& layout) override;
  void ShowModal() override;
  void Hide() override { hide(); }
  void SetCoordinateLabel(const std::string& text) override;

  // The close box and Escape: as Abbrechen.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
