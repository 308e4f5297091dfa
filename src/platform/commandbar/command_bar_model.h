// The command-bar control as plain data: one control-wide tool list (a tool
// is found by its id or by the id written as text) and bands that hold
// ordered placements of those tools, so one tool can stand on several bands
// or several times on one and every placement shows its changes. A Qt view
// draws it and feeds clicks back; the writer dumps the whole control as text.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Control types of a tool.
enum ToolControlType : int16_t { kToolButton = 0, kToolLabel = 4, kToolSeparator = 5 };
// Display styles: 0 text items, 1 category headers, 2 picture tools, 3 popup
// items with picture and text.
enum ToolStyle : int16_t { kStyleText = 0, kStyleCaption = 1, kStylePicture = 2, kStylePictureText = 3 };
// Band types.
enum BandType : int16_t { kBandNormal = 0, kBandMenuBar = 1, kBandPopup = 2, kBandStatusBar = 3 };
// Docking areas.
enum BandDock : int16_t { kDockTop = 0, kDockLeft = 2 };

struct CommandTool {
  int32_t id = 0;
  std::string name;            // not unique; tools are found by id
  int32_t commandNumber = 0;   // the number the click handlers switch on
  std::string caption;
  std::string tooltip;
  std::string description;
  std::string category;        // groups the tools in the customise lists
  int16_t controlType = kToolButton;
  int16_t style = kStyleText;
  bool enabled = true;
  bool checked = false;
  bool visible = true;
  std::string subBandName;     // the band the tool opens, empty for none
  int32_t width = 0;           // twips
  int16_t look = 0;            // border style of a label: 1 raised, 2 sunken
  int16_t panelA = 0;
  int16_t panelB = 0;
  int32_t pictureId = 0;       // resource picture number, 0 for none
  // The key that runs the tool from the main window as its click does: a
  // Windows virtual-key code (0 for none) and its shift state (1 Shift,
  // 2 Ctrl, 4 Alt).
  int16_t key = 0;
  int16_t keyShift = 0;
};

// Flag bit of a band: the user may customise it (drop tools on it, drag its
// placements away). Bands without it are locked in customise mode.
inline constexpr int32_t kBandFlagCustomise = 0x20;

struct CommandBand {
  std::string name;
  std::string caption;
  int16_t type = kBandNormal;
  int32_t flags = 0;           // kBandFlagCustomise; the other bits are stored only
  int16_t dock = kDockTop;
  bool visible = true;
  // 1 and 2: toolbars the user may rename and delete; 0 and 3: bands that
  // may be reset.
  int16_t kind = 0;
  bool customize = false;
  std::array<int32_t, 5> settings{};  // S1 to S5, stored, no effect yet
  std::vector<int32_t> tools;         // placements, by tool id, in order
};

class CommandBarModel {
 public:
  CommandBarModel() = default;
  CommandBarModel(const CommandBarModel&) = delete;
  CommandBarModel& operator=(const CommandBarModel&) = delete;

  // ---- Bands
  // Adds a band at the end (an existing one of that name is removed first).
  CommandBand& AddBand(const std::string& name);
  // Exact, case-sensitive name; nullptr when missing.
  CommandBand* FindBand(const std::string& name);
  const CommandBand* FindBand(const std::string& name) const;
  bool RemoveBand(const std::string& name);
  void RemoveAllBands();
  int32_t BandCount() const { return static_cast<int32_t>(bands_.size()); }
  CommandBand& BandAt(int32_t index) { return *bands_[static_cast<size_t>(index)]; }
  const CommandBand& BandAt(int32_t index) const { return *bands_[static_cast<size_t>(index)]; }

  // ---- Tools
  // Adds a tool to the control's list with its command number equal to its
  // id. A tool of that id that exists already is returned with every
  // property reset: ids stay unique and a rebuilt band holds each tool once.
  CommandTool& AddTool(int32_t id, const std::string& name);
  // The tool of that id; nullptr when the control has none (a status the
  // callers skip where errors are ignored).
  CommandTool* FindTool(int32_t id);
  const CommandTool* FindTool(int32_t id) const;
  // The tool found by its id written as decimal text ("2112").
  CommandTool* FindTool(const std::string& key);
  // The first tool whose key is key with shift, or nullptr (key 0: none).
  CommandTool* FindToolByKey(int16_t key, int16_t shift);
  void RemoveAllTools();
  int32_t ToolCount() const { return static_cast<int32_t>(tools_.size()); }
  CommandTool& ToolAt(int32_t index) { return *tools_[static_cast<size_t>(index)]; }
  const CommandTool& ToolAt(int32_t index) const { return *tools_[static_cast<size_t>(index)]; }
  // Places an existing tool at position (-1 appends); false when the control
  // has no tool of that id.
  bool InsertTool(CommandBand& band, int32_t id, int32_t position = -1);
  // Gives a tool a new id that no tool has yet; every placement follows.
  bool ChangeToolId(int32_t oldId, int32_t newId);

  // ---- Setters that skip a missing tool and tell the view.
  bool SetEnabled(int32_t id, bool enabled);
  bool SetVisible(int32_t id, bool visible);
  bool SetChecked(int32_t id, bool checked);
  bool SetBandVisible(const std::string& name, bool visible);

  // Numbered interface texts of the control (33 the entry that starts
  // customising, 8 and 9 the delete confirmation).
  void SetInterfaceText(int32_t number, const std::string& text) { texts_[number] = text; }
  std::string InterfaceText(int32_t number) const;
  void ClearInterfaceTexts() { texts_.clear(); }

  // Called after a change the view must show: a tool (id) or, with 0, the
  // layout (bands shown, hidden, added, removed or refilled).
  std::function<void(int32_t)> changed;
  void RecalcLayout() { Notify(0); }
  void RedrawTool(int32_t id) { Notify(id); }

  // The whole control as UTF-8 text, one record per line, every property
  // included: the interface texts, the tools in list order, then the bands
  // in order with their placements.
  std::string Dump() const;

 private:
  void Notify(int32_t id) {
    if (changed) changed(id);
  }
  // Bands and tools keep their address while others come and go.
  std::vector<std::unique_ptr<CommandBand>> bands_;
  std::vector<std::unique_ptr<CommandTool>> tools_;
  std::map<int32_t, CommandTool*> byId_;
  std::map<int32_t, std::string> texts_;
};

// Removes, for each tool of the named band that opens a sub-band, that
// sub-band's own sub-bands depth first and then the sub-band itself; the
// named band stays.
void RemoveSubBandsRecursive(CommandBarModel& bar, const std::string& bandName);
