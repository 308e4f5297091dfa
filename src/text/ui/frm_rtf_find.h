// frmRtfFind: find and replace in the TrueType editor that is open, kept
// above the other windows while it is shown.
#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RtfEditorWindow;

class frmRtfFind final : public QDialog {
  Q_OBJECT
 public:
  explicit frmRtfFind(QWidget* owner);
  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Text2 = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;

  // The editor the buttons work on: the visible one, asked at every press.
  std::function<RtfEditorWindow*()> openEditor;

  void ShowFormRtfFind(RtfEditorWindow& editor);
  void HideFormRtfFind();
  void CenterFormRtfFind();
  // An editor's show: replacement and options cleared.
  void Reset();

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Options() const;
  void UpdateButtons();
  void NotFound();
};
