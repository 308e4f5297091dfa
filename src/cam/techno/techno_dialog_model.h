// The controls of a technology dialog as plain data, keyed by their names
// ("sidbEdit1(2)", "Combo1(0)"): what the fillers set (value and bounds,
// text, caption, visibility, check state, tool tip, list entries and the
// selected entry) and what the dialog's handlers read back. The window binds
// its widgets to the model. As with the window's own lists, a change of a
// list's selected entry runs the list's handler, also when code makes it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

enum class TechnoControlKind : uint8_t {
  Label,   // caption
  Edit,    // numeric field: value, minimum, maximum, decimals; or a text
  Check,   // check box: value 1 checked, 0 not
  Option,  // option button of the group that shares its array name
  List,    // combo box: entries and the selected one (-1 none)
  Text,    // text box: text
  Frame,
  Tabs,    // tab strip: the captions in order and the selected tab
  Button,  // caption
};

// Background colours the fillers give edit fields.
inline constexpr const char* kBackWindow = "window";
inline constexpr const char* kBackButtonFace = "buttonFace";

struct TechnoControl {
  std::string name;
  TechnoControlKind kind = TechnoControlKind::Label;
  double value = 0;
  double minimum = 0;
  double maximum = 0;
  int decimals = 0;
  std::string text;     // edit: the text when one was set (its value is then the text's number)
  std::string caption;
  bool visible = true;
  bool enabled = true;
  std::string toolTip;
  std::string backColor;             // "" as designed, kBackWindow, kBackButtonFace
  std::vector<std::string> items;    // list entries, tab captions
  int selected = -1;                 // list entry or tab, -1 none
};

class TechnoDialogModel {
 public:
  // A list's handler gets the newly selected index.
  using Handler = std::function<void(int32_t)>;

  explicit TechnoDialogModel(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  TechnoControl& Add(const std::string& name, TechnoControlKind kind);
  bool Has(const std::string& name) const { return index_.count(name) != 0; }
  // An unknown name is a fault of the caller: it stops the program.
  TechnoControl& At(const std::string& name);
  const TechnoControl& At(const std::string& name) const;
  const std::vector<TechnoControl>& Controls() const { return controls_; }

  // Edits and check boxes. A value set drops a text set before; a text set on
  // an edit gives it the text's number as value. A change of an edit's value
  // runs its change handler.
  void SetValue(const std::string& name, double value);
  void SetText(const std::string& name, std::string text);
  void SetMinimum(const std::string& name, double v) { At(name).minimum = v; }
  void SetMaximum(const std::string& name, double v) { At(name).maximum = v; }
  void SetDecimals(const std::string& name, int d) { At(name).decimals = d; }
  void SetCaption(const std::string& name, std::string caption) { At(name).caption = std::move(caption); }
  void SetVisible(const std::string& name, bool visible) { At(name).visible = visible; }
  void SetEnabled(const std::string& name, bool enabled) { At(name).enabled = enabled; }
  void SetToolTip(const std::string& name, std::string tip) { At(name).toolTip = std::move(tip); }
  void SetBackColor(const std::string& name, std::string colour) { At(name).backColor = std::move(colour); }
  // Check box 1 or 0; an option button set to true clears the others of its group.
  void SetChecked(const std::string& name, bool checked);
  double Value(const std::string& name) const { return At(name).value; }
  bool Checked(const std::string& name) const { return At(name).value != 0; }
  const std::string& Text(const std::string& name) const { return At(name).text; }
  const std::string& Caption(const std::string& name) const { return At(name).caption; }

  // Lists and tab strips. Clearing selects nothing and runs no handler.
  void ClearItems(const std::string& name);
  void AddItem(const std::string& name, std::string text);
  // Inserts at a 0-based position (the end when beyond it); a selection
  // behind it moves with its entry.
  void InsertItem(const std::string& name, size_t position, std::string text);
  void RemoveItem(const std::string& name, size_t position);
  const std::vector<std::string>& Items(const std::string& name) const { return At(name).items; }
  // Selects an entry; an index outside the list selects nothing. A change of
  // the selected entry runs the handler.
  void Select(const std::string& name, int32_t index);
  int32_t Selection(const std::string& name) const { return At(name).selected; }
  std::string SelectedText(const std::string& name) const;

  void OnSelect(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
  // An edit's handler gets the new value, rounded.
  void OnChange(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

  // The control that gets the focus when the window shows.
  std::string focus;

  // One line per control and property, "name property value", in the order
  // the controls were added; line feeds in texts show as "\n".
  std::string Dump() const;
  // The lines of one control.
  std::string Dump(const std::string& name) const;

 private:
  std::string name_;
  std::vector<TechnoControl> controls_;
  std::map<std::string, size_t> index_;
  std::map<std::string, Handler> handlers_;

  void Run(const std::string& name, int32_t value);
};
