// The kinds of machine job a user starts, with where the program starts each
// one. Every way out of the program must stop each of them, and the exit's
// test takes its rows from this list: a kind added here without a row there
// fails it.
#pragma once
#include <cstdint>
#include <iterator>

enum class ZarnJobKind : uint8_t {
  kConnection,     // Maschine > CNC-Drehmaschine: the connection and its parameter uploads
  kTypedMove,      // a block typed into manual control's command line
  kReferenceRun,   // manual control's reference run (Pos1)
  kJog,            // manual control's jog, the key held
  kToolLength,     // the tool-length measurement at the taught point (F12)
  kDirectRun,      // the drawing's program run record by record
  kSpooledRun,     // the drawing's program through the controller's memory
  kEditorProgram,  // the CNC editor's DIN program run
  kDrilling,       // the manual drilling mode ("Bohrbetrieb…")
  kWizardHoming,   // the commissioning wizard's reference run ("Homelauf")
  kCount,
};

struct ZarnJobKindRow {
  ZarnJobKind kind;
  const char* name;
};

inline constexpr ZarnJobKindRow kZarnJobKinds[] = {
    {ZarnJobKind::kConnection, "connection"},       {ZarnJobKind::kTypedMove, "typed move"},
    {ZarnJobKind::kReferenceRun, "reference run"},  {ZarnJobKind::kJog, "jog"},
    {ZarnJobKind::kToolLength, "tool length"},      {ZarnJobKind::kDirectRun, "direct run"},
    {ZarnJobKind::kSpooledRun, "spooled run"},      {ZarnJobKind::kEditorProgram, "editor program"},
    {ZarnJobKind::kDrilling, "drilling mode"},      {ZarnJobKind::kWizardHoming, "wizard homing"},
};

constexpr bool ZarnJobKindsInOrder() {
  for (size_t i = 0; i < std::size(kZarnJobKinds); ++i)
    if (static_cast<size_t>(kZarnJobKinds[i].kind) != i) return false;
  return true;
}
static_assert(ZarnJobKindsInOrder() && std::size(kZarnJobKinds) == static_cast<size_t>(ZarnJobKind::kCount),
              "one row per job kind, in the enum's order");
