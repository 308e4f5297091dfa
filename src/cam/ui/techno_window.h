// A technology dialog on screen over its model: a widget for every control
// of the model, named after it ("sidbEdit1(2)" as objectName "sidbEdit1_2"),
// placed by a table of frames and rows; it shows the model and hands every
// user event to the dialog's own logic, then shows the model again. The
// technology windows derive from it and bind their named members.
#pragma once
#include <QDialog>
#include <map>
#include <set>
#include <string>
#include <vector>

class QGridLayout;
struct TechnoControl;
class TechnoDialogModel;

// Where the controls stand: each frame's rows, a row's cells left to right.
// "a|b" are two fields on one place (the model shows one of them), "x*8"
// the members 0 to 7 of a control array side by side.
struct TechnoFrameLayout {
  const char* frame;
  const char* parent;  // "" the window's column, "pages" one of the stacked tab pages, else a frame
  std::vector<std::vector<const char*>> rows;
};

class TechnoWindow : public QDialog {
 public:
  TechnoWindow(TechnoDialogModel& model, const std::vector<TechnoFrameLayout>& layouts,
               const std::vector<const char*>& buttonRow, QWidget* owner);
  ~TechnoWindow() override;

  // Shows the model again (after code changed it).
  void Refresh();
  // Fields written from outside (the machining database's take-over), as a
  // user would type them. TakeOverField first runs the check of the field
  // the take-over gave the focus before, as moving on does (false when that
  // check refused the value: the dialog has said so and has the focus back
  // there, and the take-over stops), then gives the field the focus and the
  // text. withFocus false writes the text only, unchecked. EndTakeOver
  // leaves the focus in the last field, checked when the user leaves it.
  void BeginTakeOver();
  bool TakeOverField(const std::string& field, const std::string& text, bool withFocus = true);
  // A label's caption or a text box's text.
  void TakeOverCaption(const std::string& control, const std::string& text);
  void EndTakeOver();

  // The widget of a control by its model name; null when there is none.
  QWidget* Control(const std::string& name) const;
  static QString ObjectName(const std::string& modelName);

 protected:
  virtual std::string Title() const = 0;
  // The user's events, the model already showing the new state of a box,
  // option or field.
  virtual void CheckClicked(const std::string& name, bool on) = 0;
  virtual void OptionClicked(const std::string& name, int16_t index) { (void)name, (void)index; }
  virtual void FieldLeft(const std::string& name) = 0;
  virtual void ButtonClicked(const std::string& name) = 0;
  // F1, shift 1 with Shift, Ctrl or Alt held; no other control sees it.
  virtual void HelpKey(int shift) { (void)shift; }

  // Refresh, then the focus the model asks for.
  void AfterEvent();
  // Hides or closes the window without the fields' focus loss checking them.
  void CloseQuietly(bool accepted);

  void keyPressEvent(QKeyEvent* event) override;

  TechnoDialogModel& model_;
  bool refreshing_ = false;

 private:
  QWidget* Make(const TechnoControl& c);
  void AddRow(QGridLayout* grid, int row, const std::vector<const char*>& cells);
  QWidget* Cell(const std::string& layout);
  void Connect(const TechnoControl& c, QWidget* w);
  void EditFinished(const std::string& name);

  std::map<std::string, QWidget*> widgets_;
  std::set<QWidget*> unplaced_;
  bool checking_ = false;
  bool takingOver_ = false;
  std::string takeOverFocus_;
};
