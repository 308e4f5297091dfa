// The main window's command bar as plain data: bands of tools, each tool with
// its id, a command number apart from the id, caption, state and the band it
// opens. The Qt view draws it and feeds clicks back; tests use it directly.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class BandKind { Menu, IconBar, Status, Popup, Hidden };

struct CommandTool {
  int32_t id = 0;
  std::string name;
  int32_t commandNumber = 0;
  std::string caption;
  std::string tooltip;
  bool enabled = true;
  bool visible = true;
  int16_t checked = 0;        // -1 on, 0 off
  int16_t displayState = 1;   // category headers: 1 mark off, 2 mark on
  int32_t pictureId = 0;      // resource bitmap, 0 for none
  std::string subBandName;    // band the tool opens, empty for none
};

struct CommandBand {
  std::string name;
  BandKind kind = BandKind::Menu;
  bool visible = true;
  int16_t origin = 0;  // 1 for a band the user added while customising
  std::vector<CommandTool> tools;
};

class CommandBarModel {
 public:
  // Adds a band (replacing one of the same name) and returns it.
  CommandBand& AddBand(const std::string& name, BandKind kind);
  // Exact, case-sensitive name; nullptr when missing.
  CommandBand* FindBand(const std::string& name);
  bool RemoveBand(const std::string& name);
  int32_t BandCount() const { return static_cast<int32_t>(bands_.size()); }
  CommandBand& BandAt(int32_t index) { return *bands_[static_cast<size_t>(index)]; }
  // Adds a tool to a band; its command number is its id unless given.
  CommandTool& AddTool(CommandBand& band, int32_t id, const std::string& name, const std::string& caption,
                       int32_t commandNumber = -1);

  // The first tool of that id in any band; nullptr when missing (the caller
  // ignores a missing key).
  CommandTool* FindTool(int32_t id);
  // The tool found by its id written as text ("2112").
  CommandTool* FindTool(const std::string& key);
  // Setters that skip a missing tool and tell the view.
  void SetEnabled(int32_t id, bool enabled);
  void SetVisible(int32_t id, bool visible);
  void SetChecked(int32_t id, int16_t checked);
  void SetBandVisible(const std::string& name, bool visible);

  // Called after a change that the view must show: a tool (id) or, with 0,
  // the layout (bands shown, hidden, added or removed).
  std::function<void(int32_t)> changed;
  void RecalcLayout() { Notify(0); }
  void RedrawTool(int32_t id) { Notify(id); }

 private:
  void Notify(int32_t id) {
    if (changed) changed(id);
  }
  // Bands keep their address while others are added or removed.
  std::vector<std::unique_ptr<CommandBand>> bands_;
};

// Band names of the main window.
inline constexpr const char* kBandMainMenu = "bMainMenu";
inline constexpr const char* kBandMainIconMenu = "bMainIconMenu";
inline constexpr const char* kBandDummyIconMenu = "bDummyMainIconMenu";
inline constexpr const char* kBandMainStatusBar = "bMainStatusBar";
inline constexpr const char* kBandCadPopup = "bCadPopUpMenu";

// The default bars this edition builds: the menus with the commands the main
// window runs, the icon bar's category headers, the status band with the
// panels 800 to 802 and the drawing area's popup menu.
void BuildDefaultCommandBars(CommandBarModel& model);
