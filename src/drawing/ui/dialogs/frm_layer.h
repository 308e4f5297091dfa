// frmLayer ("Layer"): ten rows of layer number, colour, current-layer
// button (layers 1 to 9), an eye for visible and a padlock for released.
// Loaded once by the main window and hidden between uses; modal while shown.
#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "drawing/dialogs/layer_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmLayer final : public QDialog {
  Q_OBJECT
 public:
  // afterOk: the main window shows the current layer again.
  frmLayer(QWidget* owner, std::function<void()> afterOk);

  QGroupBox* fraLayerName;
  QGroupBox* fraLayerColor;
  QGroupBox* fraLayerAktuell;
  QGroupBox* fraLayerVisible;
  QGroupBox* fraLayerLocked;
  std::array<QLabel*, 10> lblLayerNum{};
  std::array<QLabel*, 10> picLayerColor{};
  std::array<QRadioButton*, 9> optLayerAktuell{};
  std::array<QCheckBox*, 10> chkVisLayer{};
  std::array<QCheckBox*, 10> chkLayerLocked{};
  std::array<QPushButton*, 2> cmdLayerVisible{};
  std::array<QPushButton*, 2> cmdLayerLocked{};
  QPushButton* Command1;
  QPushButton* Command2;

  // The boxes from gLayerFlags (also after a drawing was read).
  void RefreshLayerChecks();
  // Fills the dialog from the layer tables and shows it modally.
  void ShowFormLayer();
  void Command1_Click();
  void Command2_Click();

 private:
  void ShowChecks(const LayerDialogModel& m);
  LayerDialogModel Choice() const;
  std::function<void()> afterOk_;
};
