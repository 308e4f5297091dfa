// frmPrinterPara, "Seite einrichten": the active printer, page margins, the
// print content, page options, the scale mode with its fixed scale and the
// orientation of the fixed-scale modes. "OK" applies the values, "Speichern"
// also stores them; "Abbrechen" changes nothing.
#pragma once
#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class NumericEdit;
class PrintDevice;

// The system's printer choice; false when the user cancelled.
class PrinterChooser {
 public:
  virtual ~PrinterChooser() = default;
  virtual bool Choose() = 0;
};

// QPrintDialog on the program's printer: no page range; PDF output beside the printers.
class QtPrinterChooser final : public PrinterChooser {
 public:
  QtPrinterChooser(QPrinter& printer, QWidget* owner) : printer_(printer), owner_(owner) {}
  bool Choose() override;

 private:
  QPrinter& printer_;
  QWidget* owner_;
};

class frmPrinterPara : public QDialog {
  Q_OBJECT
 public:
  frmPrinterPara(PrintDevice& printer, PrinterChooser& chooser, QWidget* owner = nullptr);

  std::array<QGroupBox*, 2> Frame1{};
  std::array<QLabel*, 5> Label1{};
  QPushButton* Command1 = nullptr;
  std::array<NumericEdit*, 4> sidbMargin{};
  QGroupBox* Frame3 = nullptr;
  QComboBox* Combo1 = nullptr;
  QGroupBox* Frame4 = nullptr;
  std::array<QCheckBox*, 4> Check1{};
  QGroupBox* Frame5 = nullptr;
  std::array<QRadioButton*, 3> optMassOption{};
  QLabel* Label2 = nullptr;
  QLabel* lblZeichnung = nullptr;
  QLabel* lblDrucker = nullptr;
  std::array<NumericEdit*, 2> sidbZoom{};
  QGroupBox* Frame6 = nullptr;
  std::array<QRadioButton*, 2> optOrientierung{};
  std::array<QPushButton*, 3> Command2{};

  void Command1_Click();
  void Command2_Click(int index);
  void optMassOption_Click(int index);

 private:
  void Form_Load();

  PrintDevice& printer_;
  PrinterChooser& chooser_;
};
