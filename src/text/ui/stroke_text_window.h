// The stroke-font text windows' common window: the text box, the settings
// frame (font, height with its unit label, line spacing, slant, letter
// spacing), the alignment toolbars as far as the window has them and
// OK / Abbrechen. frmOldTextEdit, frmOldTextEditMulti and
// frmOldTextEditPath choose their parts.
#pragma once
#include <QDialog>
#include <QEventLoop>
#include <vector>

#include "text/editors/editor_fields.h"
#include "text/editors/editor_request.h"

class NumberedToolBar;
class NumericEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

enum class StrokeWindowKind { kSingleLine, kMultiLine, kArc };

class StrokeTextWindow : public QDialog {
  Q_OBJECT
 public:
  NumberedToolBar* Toolbar1 = nullptr;  // not in the single-line window
  NumberedToolBar* Toolbar2 = nullptr;
  NumberedToolBar* Toolbar3 = nullptr;  // the arc window only
  QPlainTextEdit* Text1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  // Single line: sidbEdit1 the slant; the others: sidbEdit1 the line
  // spacing, sidbEdit2 the slant.
  NumericEdit* sidbEdit1 = nullptr;
  NumericEdit* sidbEdit2 = nullptr;
  NumericEdit* silgEdit1 = nullptr;
  std::vector<QLabel*> Label1;
  QLabel* lblUnit = nullptr;
  QPushButton* Command1[2] = {nullptr, nullptr};

  // The start-up fill: fonts, heights, an empty text.
  void FillStrokeFontCombos();
  // The height list and unit label again (the unit has changed).
  void FillHeights();
  QLabel* UnitLabel() const;
  bool Edit(TextEditRequest& request);
  void Command1_Click(int index);
  void Combo2_LostFocus();

 protected:
  StrokeTextWindow(QWidget* owner, const char* name, StrokeWindowKind kind);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void ShowSettings(const StrokeSettings& s);
  StrokeSettings ReadSettings() const;
  void Toolbar1_ButtonClick(int number);
  void UpdateEditButtons();
  void Finish(bool confirmed);
  StrokeWindowKind kind_;
  TextEditRequest* request_ = nullptr;
  QEventLoop loop_;
  bool confirmed_ = false;
};
