// Where Next leads from each page: one row per line, tried from the top; the
// first row whose condition holds gives the answer to store, the side effects
// in order and the page that follows (or the end of the wizard).
#pragma once
#include <array>
#include <cstdint>
#include <span>

// What Next reads of the window: the option buttons and the list position.
struct WizardChoice {
  std::array<bool, 11> option{};
  int32_t listIndex = -1;  // -1 when no entry is chosen
};

enum class WizardCondition : uint8_t {
  kAlways,
  kOption,           // option a is set
  kLowestOption,     // the lowest set option among a .. b
  kShapeIs,          // gWizardShapeType == a
  kFound,            // controller found, test not stopped
  kNotFoundAllTried, // not found, not stopped, all four ports tried
  kNotFoundUntried,  // not found, not stopped, a port not tried yet
  kTestStopped,      // gWizardTestStopped set
  kSpindleOffFailed, // the spindle test could not switch the relays off
};

enum class WizardAnswerRule : uint8_t {
  kKeep,         // the answer keeps its value
  kValue,        // the row's value
  kListPosition, // the list position p
  kOptionFound,  // the option index the condition found
};

enum class WizardEffect : uint8_t {
  kNone,
  kDrop,                // takes the page's own history slot off again
  kShapeType,           // gWizardShapeType = value
  kModelFromList,       // gWizardModel = "Modell p+1" for p 0..9
  kSerialNumber,        // gWizardSerialNumber = value
  kPortFromList,        // gWizardPort = p + 1
  kSpindleKind,         // gWizardSpindleKind = text
  kClearTestStopped,    // gWizardTestStopped = 0
  kApplyModelDefaults,  // ApplyMachineModelDefaults
  kSaveTechnoDefaults,  // SaveWizardTechnoDefaults
};

struct WizardEffectStep {
  WizardEffect effect = WizardEffect::kNone;
  int32_t value = 0;
  const char* text = nullptr;
};

// Next page values beside a page number.
inline constexpr int32_t kWizardNextNone = 0;    // shows nothing (a dead end)
inline constexpr int32_t kWizardNextClose = -1;  // CloseWizard

struct WizardTransition {
  int32_t page = 0;
  WizardCondition condition = WizardCondition::kAlways;
  int32_t a = 0, b = 0;
  WizardAnswerRule answer = WizardAnswerRule::kKeep;
  int16_t value = 0;
  std::array<WizardEffectStep, 2> effects{};
  int32_t next = kWizardNextNone;
};

std::span<const WizardTransition> WizardTransitionTable();

// The row that decides Next on page for this choice (reading the wizard's
// test flags and shape type), nullptr when none holds; optionFound is the
// option the condition looked at (kLowestOption).
const WizardTransition* FindWizardTransition(int32_t page, const WizardChoice& choice, int32_t& optionFound);
