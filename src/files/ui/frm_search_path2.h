// frmSearchPath2 ("Ordner wählen"): the default folder of each file kind,
// changed through a folder browser and saved with the settings.
#pragma once
#include <QDialog>
#include <functional>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;

constexpr int kSearchPathRows = 12;

class frmSearchPath2 : public QDialog {
 public:
  explicit frmSearchPath2(QWidget* parent = nullptr);
  void Command1_Click(int index);
  void Command2_Click(int index);

  QGroupBox* Frame1[kSearchPathRows];
  QLabel* Label1[kSearchPathRows];
  QPushButton* Command1[kSearchPathRows];
  QPushButton* Command2[2];
  // The folder browser: the chosen folder, "" when nothing was chosen. The
  // program's asks the user; tests put answers in.
  std::function<std::string(const QString& prompt, const QString& folder)> browseFolder;
};
