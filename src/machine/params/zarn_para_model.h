// The controls of the machine parameter dialog as plain data, keyed by their
// names: value, limits, caption, enabled and visible state, list entries and
// selection. The fill, the page enabling, the option handlers and the
// take-over work on this model; the window only mirrors it. As with the
// window's own controls, setting a value or a selection from code runs the
// control's handler, and setting the value it already has runs nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

enum class ZarnControlKind : uint8_t {
  Page,     // a page frame fraTabStrip1(i)
  Frame,
  Label,
  Button,
  Edit,     // numeric field: value, minimum, maximum, decimals
  Check3D,  // 3D check box: -1 checked, 0 not
  Check,    // plain check box: 0, 1, 2 greyed
  List,     // combo box: items and selection (-1 none)
  Options,  // a group of option buttons: selection is the chosen index
  Option,   // one option button of a group (caption and enabled state)
  Text,     // a text field: text, the longest text it takes (0 any)
};

struct ZarnControl {
  std::string name;
  ZarnControlKind kind = ZarnControlKind::Label;
  std::string parent;  // frame or page that holds it, "" for the window
  double value = 0;
  double minimum = -1e300, maximum = 1e300;
  int decimals = 0;
  std::string caption;
  bool enabled = true;
  bool visible = true;
  std::vector<std::string> items;
  int selection = -1;
  std::vector<std::string> options;  // Options: the option controls by index
  std::string text;
  int maxLength = 0;
  std::string toolTip;
  // Caption texts the fill sets, the second one on a lathe (0: the same).
  int32_t textId = 0, latheTextId = 0;
};

class ZarnParaModel {
 public:
  // Handler of a control: the new value, or for a list or option group the
  // chosen index.
  using Handler = std::function<void(int32_t)>;

  ZarnControl& Add(ZarnControl control);
  bool Has(const std::string& name) const { return index_.count(name) != 0; }
  ZarnControl& At(const std::string& name);
  const ZarnControl& At(const std::string& name) const;
  const std::vector<ZarnControl>& Controls() const { return controls_; }

  double Value(const std::string& name) const { return At(name).value; }
  int Selection(const std::string& name) const { return At(name).selection; }
  bool Checked(const std::string& name) const { return At(name).value != 0; }
  // Set from code or by the user: runs the handler when the value changes.
  void SetValue(const std::string& name, double value);
  void Select(const std::string& name, int index);
  // List contents: clearing leaves no row selected and runs nothing.
  void SetItems(const std::string& name, std::vector<std::string> items);
  void SetEnabled(const std::string& name, bool enabled) { At(name).enabled = enabled; }
  void SetVisible(const std::string& name, bool visible) { At(name).visible = visible; }
  void SetCaption(const std::string& name, std::string caption) { At(name).caption = std::move(caption); }
  // A text field's text; no handler runs.
  void SetText(const std::string& name, std::string text) { At(name).text = std::move(text); }
  const std::string& Text(const std::string& name) const { return At(name).text; }
  // Enabled itself and in every frame and page around it.
  bool EffectivelyEnabled(const std::string& name) const;

  void OnChange(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

  // The text of the selected row of a list, "" when none.
  std::string SelectedText(const std::string& name) const;

  // The control that has the focus, as the window should show it.
  std::string focus;
  // Caption of the window.
  std::string caption;

  // One line per control and property: "name property value".
  std::string Dump() const;

 private:
  void Run(const std::string& name, int32_t value);
  std::vector<ZarnControl> controls_;
  std::map<std::string, size_t> index_;
  std::map<std::string, Handler> handlers_;
};
