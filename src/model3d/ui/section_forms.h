// The small modal windows of the model commands: frmNeuerSchnitt,
// frmBeliebigeSchnitte, frmSchnittInter and frmSchnittWahl. Each keeps its
// controls by their names and answers as the commands need it.
#pragma once
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "model3d/sections/section_dialogs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Neuer Schnitt": the choice of one section by hand or 5, 10, 15 or any
// number distributed.
class frmNeuerSchnitt : public QDialog {
 public:
  explicit frmNeuerSchnitt(QWidget* parent = nullptr);
  // The list index on OK, -1 on Abbrechen.
  int16_t answer = -1;
  QGroupBox* Frame1;
  QComboBox* cboSchnittZahl;
  QPushButton* comOK;
  QPushButton* comCancel;
};

// "Beliebige Schnittzahl": the count typed; the text box keeps its last text.
class frmBeliebigeSchnitte : public QDialog {
 public:
  explicit frmBeliebigeSchnitte(QWidget* parent = nullptr);
  bool confirmed = false;
  QGroupBox* Frame1;
  QLineEdit* txtSchnittZahl;
  QPushButton* comOK;
  QPushButton* comAbbrechen;
};

// "Interpolation": start and end section, count, kind and one option per
// layer 1..8.
class frmSchnittInter : public QDialog {
 public:
  frmSchnittInter(const InterpolationDialog& dialog, QWidget* parent = nullptr);
  // The choices into dialog.
  void Read(InterpolationDialog& dialog) const;
  bool confirmed = false;
  QComboBox* cboInterVon;
  QComboBox* cboInterBis;
  QComboBox* cboInterAnzahl;
  QComboBox* cboInterArt;
  QComboBox* cboInterOpt[8];
  QLabel* lblLayColor[8];
  QPushButton* comOK;
  QPushButton* comCancel;
};

// "Schnitt wählen": each entry chosen shows its section at once.
class frmSchnittWahl : public QDialog {
 public:
  frmSchnittWahl(const std::vector<std::string>& sections, std::function<void(int32_t)> preview,
                 QWidget* parent = nullptr);
  int32_t answer = -1;
  QGroupBox* Frame1;
  QComboBox* cboSchnittWahl;
  QPushButton* comOK;
  QPushButton* comCancel;

 private:
  std::function<void(int32_t)> preview_;
};

// Shows a modal window centred on the screen at its own size.
int ShowCentredModal(QDialog& dialog);
