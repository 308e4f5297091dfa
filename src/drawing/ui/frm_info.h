// frmInfo, the about box: product, version, revision and a caution text.
#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class frmInfo : public QDialog {
  Q_OBJECT
 public:
  explicit frmInfo(QWidget* parent = nullptr);
  // The texts of the two labels, as Form_Load builds them.
  static QString ProductBlock();
  static QString CautionBlock();

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label3;
  QPushButton* Command1;
  // Form_Unload: the owner's drawing container is painted anew.
  std::function<void()> onUnload;

 protected:
  void done(int result) override;

 private:
  void Command1_Click();
};
