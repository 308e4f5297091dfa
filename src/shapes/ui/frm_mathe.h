// frmMathe, the formula-curve dialog: the formula y = f(X) and its four value
// ranges, each a formula. It stays loaded between uses, so the last entries
// are offered again; OK hands the entries on, an empty or failing field keeps
// the dialog open with the focus on it.
#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "shapes/formula/formula_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMathe : public QDialog {
  Q_OBJECT
 public:
  explicit frmMathe(QWidget* owner = nullptr);

  std::array<QGroupBox*, 2> Frame1{};
  std::array<QLabel*, 5> Label1{};
  QLineEdit* Text1 = nullptr;
  std::array<QLineEdit*, 4> Text2{};
  std::array<QPushButton*, 2> Command1{};

  // OK with the formula as typed and Xmin, Ymin, Xmax, Ymax.
  std::function<void(const std::string& formula, float xmin, float ymin, float xmax, float ymax)> accepted;
  // Abbrechen, or the window closed.
  std::function<void()> cancelled;

  void Command1_Click(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
};
