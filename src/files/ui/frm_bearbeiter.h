// frmBearbeiter ("Speichern unter"): before a save, the operator and the date
// of creation (a new document) or of the last change.
#pragma once
#include <QDialog>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Characters the field of the last change's operator takes.
constexpr int kChangeOperatorMaxLength = 40;

class frmBearbeiter : public QDialog {
 public:
  // mode is the main window's mode (1 drawing); anything else is new.
  explicit frmBearbeiter(int16_t mainWindowMode, QWidget* parent = nullptr);
  // True when the "Erstellt" pair is asked for.
  static bool IsNewDocument(int16_t mainWindowMode);
  bool IsNew() const { return new_; }
  // OK: checks the enabled pair, stores it and closes; a failing field keeps
  // the window open with its message.
  void Command1_Click(int index);

  QPushButton* Command1[2];
  QGroupBox* Frame1[2];
  QLabel* Label1[2];
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* sitxBearbeiter;
  QLineEdit* sitxDatum;
  QLineEdit* sitx2Bearbeiter;
  QLineEdit* sitxLetzteAnderung;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool CheckField(QLineEdit* field, const QString& placeholder);
  int16_t mode_;
  bool new_;
};
