// What the simulation run can stand at on the window thread while the user
// looks: its boxes, its dialogs and its waits, one row each. The program's
// exit must end the run from each of them, asking nothing of the run, and
// the exit's test takes its rows from this list: a box added to the run
// without a row there fails it.
#pragma once
#include <cstdint>
#include <iterator>

enum class SimStop : uint8_t {
  kLinkBox,        // the drawing's link before the run: a box of the link (its notes, its errors)
  kZAxisQuestion,  // "Programmlauf": "Mit Z-Achse ?" before each pass
  kDinFileDialog,  // the DIN export's file dialog before the pass
  kPassRunning,    // a pass on the simulation thread, no box
  kContinueWait,   // a pass at an operator stop, "Simulation fortsetzen" shown
  kRunErrorBox,    // the error box of a pass or of the editor program's compile
  kExportNotes,    // the DIN export's box of what its words cannot say
  kRepeatQuestion, // "Programm wiederholen?" in the simulation window
  kToolPath3DView, // the recorded tool path in the 3D view
  kCount,
};

struct SimStopRow {
  SimStop stop;
  const char* name;
  // A modal box or dialog: the exit closes it, and its closing answer ends
  // the run. Else the exit ends the run where it waits.
  bool modal;
};

inline constexpr SimStopRow kSimStops[] = {
    {SimStop::kLinkBox, "link box", true},
    {SimStop::kZAxisQuestion, "Z question", true},
    {SimStop::kDinFileDialog, "DIN file dialog", true},
    {SimStop::kPassRunning, "pass running", false},
    {SimStop::kContinueWait, "continue wait", false},
    {SimStop::kRunErrorBox, "run error box", true},
    {SimStop::kExportNotes, "export notes", true},
    {SimStop::kRepeatQuestion, "repeat question", false},
    {SimStop::kToolPath3DView, "3D view", false},
};

constexpr bool SimStopsInOrder() {
  for (size_t i = 0; i < std::size(kSimStops); ++i)
    if (static_cast<size_t>(kSimStops[i].stop) != i) return false;
  return true;
}
static_assert(SimStopsInOrder() && std::size(kSimStops) == static_cast<size_t>(SimStop::kCount),
              "one row per place the run stands at, in the enum's order");
