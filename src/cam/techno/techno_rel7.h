// The standard milling technology dialog frmTechnoRel7 as plain logic: its
// one-time load (captions, unit labels, relay and input boxes), the layout
// of its tab strip in twips, the checks of OK, and the choice of the
// technology dialog for the edited technology. The field handlers are in
// techno_field_handlers.h, the spindle sections in spindle_sections.h.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "cam/techno/techno_dialog_model.h"

// The controls of the window beyond those the fillers set: frames, row and
// unit labels, notes, buttons and the older feed field.
void AddRel7WindowControls(TechnoDialogModel& m);

// Form_Load: window and tab captions, the speed label of the calibration in
// force, the unit list (entry 0 selected when the installed unit lies beyond
// it), frame and box captions, relay and input boxes with their names as
// tool tips, unit and row labels, the safety distance's lower limit, the
// older feed field put away, the dispensing controls shown and the frame of
// the selected tab shown.
void TechnoRel7FormLoad();
// The captions, boxes, tabs and field set-up of that load on a dialog with
// the standard dialog's controls (the defaults twin's load starts with it).
void LoadRel7Controls(TechnoDialogModel& w);
// Relay boxes 0..7 of the arrays captioned "1" to "8" with the relay names as
// tool tips, the four input rows "1" to "5" with the input names.
void CaptionRelayAndInputBoxes(TechnoDialogModel& w, std::initializer_list<const char*> relayArrays);
// The window caption "Technologie Standard".
std::string TechnoRel7Caption();

// ---- Tab layout, in twips (15 to a pixel).

struct TwipsRect {
  double left = 0, top = 0, width = 0, height = 0;
  double Bottom() const { return top + height; }
};

// What the layout reads of the window. clientOf gives the tab strip's client
// area for a tab strip width: with tabs in several rows the client area
// depends on the width.
struct TechnoTabGeometry {
  TwipsRect tabStrip;
  std::function<TwipsRect(double tabStripWidth)> clientOf;
  bool multiRow = false;
  TwipsRect fraAllgemein;
  TwipsRect frmBAE;
  // Without the spindle frame (the defaults twin) the first page of a
  // multi-row strip stands 60 below the number frame.
  bool spindleFrame = true;
  TwipsRect pages[5];  // fraTabStrip(0) .. (4)
  double command5Height = 0;
  double outerMinusInnerWidth = 0, outerMinusInnerHeight = 0;
};

// Where the layout puts things: tab strip size, general frame, the pages,
// the buttons' top and the window's outer size. All pages end hidden.
struct TechnoTabPlacement {
  double tabStripWidth = 0, tabStripHeight = 0;
  TwipsRect fraAllgemein;
  TwipsRect pages[5];
  double buttonsTop = 0;
  double windowWidth = 0, windowHeight = 0;
};

TechnoTabPlacement LayoutTechnoTabs(const TechnoTabGeometry& g);

// ---- Opening, OK and cancel.

// The dialog ShowFormTechnoDialog opens for gEditTechno in the working mode:
// an STL zone the STL dialog, a thread technology the thread dialog, any
// other the standard dialog (frmTechnoRel7 / frmTechnoZudida).
std::string ChooseTechnoDialog();

// The checks of OK before anything is stored. false keeps the dialog open:
// a changed key that another technology has ("Diese Nummer ist\nbereits
// vorhanden !", or for a number 0 "Nummer 0 ist in diesem\nLayer bereits
// vorhanden !"), the focus put into silgEdit1(0); or a full technology table
// (its message shown). The command hands the drawing back to the hover
// search when the dialog closes.
bool TechnoRel7OkChecks();
// The same checks for the dialog w (the thread and STL dialogs share them),
// the focus going into its number field.
bool TechnoOkChecks(TechnoDialogModel& w, const char* numberField = "silgEdit1(0)");
// What OK does to the table after the record is stored: the first technology
// in machining order gives its safety distance to every slot.
void SpreadSafetyDistance();

// F1 without Shift, Ctrl or Alt (and "?"): the help topic 9800. true when
// the key was taken.
bool TechnoRel7KeyDown(int keyCode, int shiftState);
void TechnoRel7Help();
// "Bearbeitungsdatenbank..." and "Privatdaten bearbeiten...": the machining
// database's window (frmDBWSuchen, frmDBPrivat) shown modally through
// MachiningDbWindowsPort; the dialog reads nothing back from it.
void TechnoRel7DatabaseButton(const std::string& window);

// The machining database's windows as the technology dialogs open them. The
// neutral answer says in the status bar that the window is not available.
class MachiningDbWindows {
 public:
  virtual ~MachiningDbWindows() = default;
  virtual void ShowMachiningDbWindow(const std::string& form);
};
