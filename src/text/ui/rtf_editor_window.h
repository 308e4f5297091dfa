// The TrueType editors' common window: the rich-text box, the font and
// height lists with the unit label, Toolbar1 (find, edit, bold, italic,
// alignment) and OK / Abbrechen. frmRtfEdit and frmRtfEditPath add their
// placement toolbars and what OK writes into the element.
#pragma once
#include <QDialog>
#include <QEventLoop>
#include <functional>

#include "text/editors/editor_request.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QVBoxLayout;
class NumberedToolBar;

class RtfEditorWindow : public QDialog {
  Q_OBJECT
 public:
  QTextEdit* RichTextBox1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QLabel* Label1 = nullptr;
  NumberedToolBar* Toolbar1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

  // What the editor asks of the find box: show it for this editor, hide it,
  // and reset its replacement and options.
  std::function<void(RtfEditorWindow&)> showFind, hideFind, resetFind;

  // The start-up fill: fonts, heights and the unit label, plain styles.
  void FillFonts();
  // The height list and unit label again (the unit has changed).
  void FillHeights();
  // Shows the window for the request by the dialog protocol and waits until
  // OK, Abbrechen or the frame closes it; true on OK.
  bool Edit(TextEditRequest& request);
  bool IsOpen() const { return request_ != nullptr; }

  void Command1_Click();
  void Command2_Click();
  void Combo1_Click();
  void Combo2_Click();
  void Combo2_LostFocus();
  void Toolbar1_ButtonClick(int number);
  // Bold, italic, alignment, font and height of the caret shown in the controls.
  void ShowCaretStyle();

 protected:
  RtfEditorWindow(QWidget* owner, const char* name, bool alignsParagraphs);
  // The placement toolbars' part of the layout and of the show and the OK.
  virtual void ShowPlacement(const ElementRecord& e) = 0;
  virtual void WritePlacement(ElementRecord& e) = 0;
  QVBoxLayout* layout_ = nullptr;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void ApplyHeight(float points);
  void UpdateEditButtons();
  void StartNewText();
  void Finish(bool confirmed);
  bool alignsParagraphs_;
  bool loading_ = false;
  TextEditRequest* request_ = nullptr;
  QEventLoop loop_;
  bool confirmed_ = false;
};
