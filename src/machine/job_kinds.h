// The kinds of machine job a user starts, with where the program starts each
// one. Every way out of the program must stop each of them, and the exit's
// test takes its rows from this list: a kind added here without a row there
// fails it.
#pragma once
#include <cstdint>
#include <iterator>

#include "core/services/ui_services.h"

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
// simulation (manual control's run and typed moves, its probing, the
// commissioning wizard) stand at while the user looks, one row each
// (machine/job_boxes.cpp). A box of these jobs is shown by its value alone:
// the question port of the machine thread takes nothing else, and its row
// gives the box its title, buttons and the answer that ends the job. Every
// way out of the program must end them as that answer does, and the exit's
// test takes its rows from this list: a box added without a row there fails
// it.
enum class ZarnJobBox : uint8_t {
  kLinkNotes,          // manual control's link of the drawing before a run: its notes ("binden")
  kCopiesWarning,      // "ACHTUNG": the table makes copies, before the start check
  kStartCheck,         // "Programmlauf": the run's start check
  kFeedQuestion,       // "Programmlauf": the feeds the newest controller runs faster, after the start check
  kTypedFeedNote,      // "Hinweis": a typed block's feed below the controller's slowest level
  kStopQuestion,       // "Nothalt": "Programm abbrechen ?" once a stop has halted a record-by-record run
  kAxisFaultQuestion,  // "Hinweis": an axis fault halted the run, whether to end the program
  kProbeStuck,         // "talvo75 Fehler": the contour probe stays in contact, retry or cancel
  kRepeatQuestion,     // "Wiederholen": "Programm wiederholen?" after a run
  kWizardPage,         // a page of the commissioning wizard ("talvo Wizard")
  kCount,
};

struct ZarnJobBoxRow {
  ZarnJobBox box;
  const char* name;
  int32_t title;  // the resource text of its title bar
  bool titleNamesProduct;  // the title's "%1" is the product's name
  // Its buttons, icon and default (kMb… of core/services/ui_services.h);
  // a page of a window rather than a message box has none.
  int16_t flags;
  // The answer that ends the job: what a stop or the program's exit answers
  // while the box stands (0 for a page or a note that ends nothing).
  int16_t ends;
};

// The questions of a run and a typed block default to No: a Return pressed
// by habit starts nothing.
inline constexpr int16_t kZarnJobYesNoNoFirst = kMbYesNo | kMbIconExclamation | kMbDefaultButton2;
