// What a starter sets before the first page of a sequence: the kind, the
// picture folder, an empty history, the window's place and, for
// commissioning, the main window's machine tools locked until the wizard
// closes.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The main bars' tools by id.
class WizardToolAccess {
 public:
  virtual ~WizardToolAccess() = default;
  // none when the bars hold no tool of that id
  virtual std::optional<bool> ToolEnabled(int32_t id) = 0;
  // false when there is no such tool
  virtual bool SetToolEnabled(int32_t id, bool enabled) = 0;
};

inline constexpr int32_t kWizardCommissioningFirstPage = 100;
inline constexpr int32_t kWizardPartDesignFirstPage = 4;
// Command numbers of the two starters.
inline constexpr int32_t kCommissioningWizardCommand = 2405;
inline constexpr int32_t kPartDesignWizardCommand = 4010;

// The main window's tools that talk to the machine: the run menu and its
// turning run, and the machine parameters.
std::span<const int32_t> WizardMachineToolIds();

// defaultLeft/Top: the place centred over the main window, taken on the
// first run; later runs keep the last place.
void PrepareCommissioningWizard(const std::string& pictureFolder, WizardToolAccess& tools, int32_t defaultLeft,
                                int32_t defaultTop);
void PreparePartDesignWizard(const std::string& pictureFolder, int32_t defaultLeft, int32_t defaultTop);
// Gives every saved tool its state back (ids without a tool are passed over)
// and erases the saved states.
void RestoreWizardToolStates(WizardToolAccess& tools);
