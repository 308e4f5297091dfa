// frmGewindePara ("Gewinde"): inner or outer thread, its hand, a standard
// size or none, and nominal diameter, pitch and core diameter. The dialog
// works on its own copy of gThreadParams; only a valid OK copies it back.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "drawing/commands/state.h"
#include "drawing/dialogs/dialog_fields.h"

struct ThreadFigureModel {
  ThreadParams record;  // the dialog's copy
  std::string caption, frame;
  std::array<std::string, 6> labels;  // Label1(0..5)
  std::vector<std::string> kinds, hands, sizes;
  // sidbEdit1(0..2): nominal, pitch, core in mm.
  std::array<NumberField, 3> fields{NumberField{"", "", 0, 99.98, 0, true}, NumberField{"", "", 0, 99.99, 0, true},
                                    NumberField{"", "", 0, 99.98, 0, true}};
  std::string unit, recompute;
  bool recomputeEnabled = true;  // Command2, only with "Kein"
};

// The load: result 0 in gThreadParams, its copy shown, the core computed
// for the standard size shown.
ThreadFigureModel LoadThreadFigure();
// The three lists' clicks (list index) and Command2.
void ThreadKindChosen(ThreadFigureModel& m, int index);
void ThreadHandChosen(ThreadFigureModel& m, int index);
void ThreadSizeChosen(ThreadFigureModel& m, int index);
// Standard values, the computed core (half up to 1/100 mm) and the even
// rounding of both diameters, then the fields.
void UpdateThreadValues(ThreadFigureModel& m);
// OK: refused (4375, or 4628 when the core is not below the nominal
// diameter) with the field to focus; closed (as Abbrechen) when all three
// values are 0; else stored into gThreadParams with the prompt "Position
// wählen".
DialogAnswer ThreadFigureOk(ThreadFigureModel& m);
// Abbrechen, and closing by the window frame: only the result becomes -1.
void ThreadFigureCancel();
