// The kinds of machine job a user starts, with where the program starts each
// one. Every way out of the program must stop each of them, and the exit's
// test takes its rows from this list: a kind added here without a row there
// fails it.
#pragma once
#include <cstdint>
#include <iterator>

#include "core/services/ui_services.h"
#include "core/text/text_ids.h"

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

// The boxes and pages the long jobs on the window thread that are not the
// simulation (manual control's run and typed moves, the commissioning
// wizard) stand at while the user looks, one row each. The code that shows
// one names its value here and takes its title and buttons from its row
// (machine/job_boxes.h), so no such box is shown without a row. Every way
// out of the program must end them as their closing answer does, and the
// exit's test takes its rows from this list: a box added without a row
// there fails it.
enum class ZarnJobBox : uint8_t {
  kLinkNotes,       // manual control's link of the drawing before a run: its notes ("binden")
  kStartCheck,      // "Programmlauf": the run's start check
  kFeedQuestion,    // "Programmlauf": the feeds the newest controller runs faster, after the start check
  kTypedFeedNote,   // "Hinweis": a typed block's feed below the controller's slowest level
  kRepeatQuestion,  // "Wiederholen": "Programm wiederholen?" after a run
  kWizardPage,      // a page of the commissioning wizard ("talvo Wizard")
  kCount,
};

struct ZarnJobBoxRow {
  ZarnJobBox box;
  const char* name;
  int32_t title;  // the resource text of its title bar
  // Its buttons, icon and default (kMb… of core/services/ui_services.h);
  // a page of a window rather than a message box has none.
  int16_t flags;
};

// The questions of a run and a typed block default to No: a Return pressed
// by habit starts nothing.
inline constexpr int16_t kZarnJobYesNoNoFirst = kMbYesNo | kMbIconExclamation | kMbDefaultButton2;

inline constexpr ZarnJobBoxRow kZarnJobBoxes[] = {
    {ZarnJobBox::kLinkNotes, "link notes", texts::kCompileAndLinkDrawing, kMbOk | kMbIconExclamation},
    {ZarnJobBox::kStartCheck, "start check", texts::kProgramRun, kMbYesNoCancel | kMbIconExclamation},
    {ZarnJobBox::kFeedQuestion, "feed question", texts::kProgramRun, kZarnJobYesNoNoFirst},
    {ZarnJobBox::kTypedFeedNote, "typed feed note", texts::kNote, kZarnJobYesNoNoFirst},
    {ZarnJobBox::kRepeatQuestion, "repeat question", texts::kRepeatTitle,
     kMbYesNo | kMbIconQuestion | kMbDefaultButton2},
    {ZarnJobBox::kWizardPage, "wizard page", texts::kWizardCaption, 0},
};

constexpr bool ZarnJobBoxesInOrder() {
  for (size_t i = 0; i < std::size(kZarnJobBoxes); ++i)
    if (static_cast<size_t>(kZarnJobBoxes[i].box) != i) return false;
  return true;
}
static_assert(ZarnJobBoxesInOrder() && std::size(kZarnJobBoxes) == static_cast<size_t>(ZarnJobBox::kCount),
              "one row per box, in the enum's order");
