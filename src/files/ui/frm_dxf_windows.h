// The DXF import's two windows, thin over their models: frmSelDxfImpType
// ("Art der Layerzuordnung") and frmDxfLayerOrder ("Layer zuordnen"), and the
// Qt side of the foreign-import port.
#pragma once
#include <QDialog>

#include "files/dxf/dxf_layers.h"
#include "files/dxf/import_host.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmSelDxfImpType : public QDialog {
 public:
  // The model is loaded with the number of ".cxf" files already.
  explicit frmSelDxfImpType(DxfImportTypeModel& model, QWidget* parent = nullptr);
  void Option1_Click(int index);
  void Command1_Click(int index);
  int16_t Cancelled() const { return model_.cancelled ? int16_t{-1} : int16_t{0}; }

  QGroupBox* Frame1[2];
  QRadioButton* Option1[3];
  QRadioButton* Option2[3];
  QPushButton* Command1[3];

 private:
  void Show();
  DxfImportTypeModel& model_;
};

class frmDxfLayerOrder : public QDialog {
 public:
  // The model is filled already.
  explicit frmDxfLayerOrder(DxfLayerOrderModel& model, QWidget* parent = nullptr);
  void cboLaySelect_Click();
  void cmdAddLayer_Click();
  void cmdRemoveLayer_Click();
  void lstSourceLayer_DblClick();
  void lstDestLayer_DblClick();
  void Command1_Click(int index);
  int16_t GetExitIndex() const { return model_.exitIndex; }

  QGroupBox* Frame1[2];
  QListWidget* lstSourceLayer;
  QListWidget* lstDestLayer[10];
  QComboBox* cboLaySelect;
  QLabel* lblLayColor;
  QPushButton* cmdAddLayer;
  QPushButton* cmdRemoveLayer;
  QPushButton* Command1[3];

 private:
  void ShowLists();
  DxfLayerOrderModel& model_;
};

// The windows of the port; the work area stays the neutral one here (the
// program's composition gives the machine type's).
class QtForeignImportHost : public ForeignImportHost {
 public:
  void ShowSelDxfImpType(DxfImportTypeModel& model) override;
  void ShowDxfLayerOrder(DxfLayerOrderModel& model) override;
  void ShowImportPara() override;
  void ShowPcbOptionen() override;
};
