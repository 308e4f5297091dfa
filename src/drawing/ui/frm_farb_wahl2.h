// frmFarbWahl2, the layer and table colour dialog: ten layer swatches and the
// table swatch, edited in the swatches and written to the colours by OK and
// Speichern (which also stores them in the settings); Abbrechen and
// Standardwerte change nothing until then.
#pragma once
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class ColorPickerService;
class MainServices;

class frmFarbWahl2 : public QDialog {
  Q_OBJECT
 public:
  frmFarbWahl2(MainServices& services, ColorPickerService& picker, QWidget* parent = nullptr);

  // The colour a swatch shows (Windows colour).
  int32_t SwatchColor(const QLabel* swatch) const;

  QGroupBox* Frame1;
  QGroupBox* Frame2;
  std::array<QLabel*, 10> Label1{};
  std::array<QLabel*, 10> lblLayerColor{};
  std::array<QPushButton*, 10> Command1{};
  QLabel* Label2;
  QLabel* lblMiscColor;
  QPushButton* Command3;
  QPushButton* cmdStandard;
  std::array<QPushButton*, 3> Command2{};

  void Command1_Click(int index);
  void Command3_Click();
  void cmdStandard_Click();
  void Command2_Click(int index);

 private:
  void Form_Load();
  void SetSwatch(QLabel* swatch, int32_t colour);
  void Pick(QLabel* swatch);

  MainServices& services_;
  ColorPickerService& picker_;
};
