// The machine parameter dialog as plain logic: its controls (a
// ZarnParaModel), the fill from the working parameters, the page enabling,
// the option handlers and the take-over with "OK" and "Speichern". The
// window (machine/ui/frm_zarn_para) mirrors the model and calls these.
#pragma once
#include <cstdint>
#include <string>

#include "core/port.h"
#include "machine/params/machine_parameter_set.h"
#include "machine/params/zarn_para_model.h"

inline constexpr int kZarnParaPages = 9;

// "name(index)", the name of one control of a control array.
std::string Ix(const std::string& name, int index);

// What the dialog asks of the windows above it.
class ZarnParaHost {
 public:
  virtual ~ZarnParaHost() = default;
  // A window the pages open (frmAdvancedParams, frmParameterWegmesssystem,
  // the machining-unit windows), modally; readOnly restricts it to viewing.
  virtual void OpenZarnParaSubWindow(const std::string& /*form*/, bool /*readOnly*/) {}
  // The main window's menu tool 3702 (tool magazine).
  virtual void SetToolMagazineEnabled(bool /*enabled*/) {}
  // The mode-dependent drawing tools after a change of the machine kind
  // (in the drawing mode only).
  virtual void UpdateToolsForMachineMode() {}
  // The main window lays out and repaints its drawing area.
  virtual void RelayoutDrawFrame() {}
  // gMainWindowMode: 1 drawing mode, 2 CNC editor mode, 0 neither.
  virtual int16_t MainWindowMode() { return 0; }
  // The main window shows the coordinate boxes that gCoordinateModeMask
  // allows (InitCoordinateBoxes, machine/params/coordinate_boxes.h).
  virtual void InitCoordinateBoxes() {}
};
Port<ZarnParaHost>& ZarnParaHostPort();
ZarnParaHost& ZarnParaHosts();

// The dialog's state between openings: it is loaded once and kept.
struct ZarnParaDialog {
  ZarnParaModel m;
  // -1 from the load to the first paint: no correction-memory notice then.
  int16_t FormLoading = 0;
  // The sets the dialog shows and takes over into (the working set), and
  // that "Speichern" copies into (the stored set).
  MachineParameterSet working = WorkingMachineParams();
  MachineParameterSet stored = StoredMachineParams();
  // Values the handlers decide and the take-over commits: the wait time last
  // accepted by its field.
  int32_t acceptedWaitTime = 0;
  // Serial port shown when the stored port has no row of the list.
  int16_t shownPort = 1;
};

// Form_Load: builds the controls, connects the handlers, greys pages 4 and 8.
void ZarnParaFormLoad(ZarnParaDialog& d);
void ZarnParaFormPaint(ZarnParaDialog& d);
// Fills every page from the working set.
void InitFormZarnPara(ZarnParaDialog& d);

// Page enabling (the window's public methods).
void EnableCmdAdvancedOnly(ZarnParaDialog& d, int16_t only);
void EnableCommand3Only(ZarnParaDialog& d, int16_t only);
void EnableBAEEinstellungOnly(ZarnParaDialog& d, int16_t only);
void DisableEditZarnPara(ZarnParaDialog& d);
void DisableEditZarnParaDreh(ZarnParaDialog& d);
void EnableReiterZudida(ZarnParaDialog& d, int16_t aktiviert);
void EnableReiterUAchse(ZarnParaDialog& d, int16_t aktiviert);
void EnableHandrad(ZarnParaDialog& d, int16_t aktiviert);
void EnableAchsenOverride(ZarnParaDialog& d, int16_t aktiviert);
void EnableReduktionParameter(ZarnParaDialog& d, int16_t aktiviert);
void EnableSpannungOverride(ZarnParaDialog& d, int16_t aktiviert);

// A tab was chosen: shows its page (GetZarnParaTabPage, core/services/status_bar.h) and recomputes the handwheel fields.
void TabStrip1_Click(ZarnParaDialog& d);

// Handlers the window calls for events other than value changes.
void silgZeit_LostFocus(ZarnParaDialog& d);
void silgEditReduktionAchsen_LostFocus(ZarnParaDialog& d);
void sidbSpiel_Change(ZarnParaDialog& d, int index);  // keeps both backlash fields in step
void Command1_Click(ZarnParaDialog& d, int page);
void cmdAdvanced_Click(ZarnParaDialog& d);
void cmdBAEEinstellung_Click(ZarnParaDialog& d);
void Command3_Click(ZarnParaDialog& d);

// The field that stops the take-over ("" when every field passes).
std::string CheckZarnParaFields(const ZarnParaDialog& d);
// "OK" (0), "Speichern" (1), "Abbrechen" (2). Returns true when the window
// closes; false when a field was refused (message shown, focus set).
bool Command2_Click(ZarnParaDialog& d, int index);
