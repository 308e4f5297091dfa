// What the drawing commands need of the main window and of modules with
// windows or libraries of their own: the command bar's tools, Timer1, the
// parameter and file dialogs that command set-ups open, and the polygon-layer, 3D-model
// and zone operations that tools start. The neutral class says in
// the status bar that the routine is not available yet and answers as a
// cancelled dialog or an operation that did nothing.
#pragma once
#include <cstdint>

class CommandHost {
 public:
  virtual ~CommandHost() = default;

  // ---- The main window.
  // Timer1 at 1000 ms again (every drawing tool restarts it).
  virtual void RestartTimer1() {}
  // The two-state view tools "1002" and "21002": whether "21002" is on, and
  // both set and shown.
  virtual bool ViewToolChecked() { return false; }
  virtual void SetViewToolsChecked(bool checked) { (void)checked; }
  // Enables or disables one tool of the command bar and lets the bar show it.
  virtual void SetToolEnabled(int32_t id, bool enabled) {
    (void)id;
    (void)enabled;
  }

  // ---- Dialogs that a command's set-up shows modally: true when confirmed
  // (the dialog has stored its values), false when closed without a result.
  virtual bool ShowHatchingDialog();  // frmSchraffur
  // frmZahnPara for gValueEditKind (0 external, 1 internal gear, 2 rack).
  virtual bool ShowGearDialog();
  // The open dialog of file kind 5 (symbol) or 12 (picture) and its loader:
  // true only when a file was loaded for placing.
  virtual bool LoadFileForPlacement(int16_t kind);

  // ---- Dialogs shown without waiting; they make the previous command
  // active themselves when closed without a result.
  virtual void ShowFormBahnKorr();
  virtual void ShowFormNcsFlaeche();
  virtual void ShowFormNcsKontur();
  virtual void ShowFormNcsVerduennen();
  virtual void ShowFormRundenFasen();

  // ---- Tools of other modules.
  virtual void ShowPolyLayerSelect();                   // 1063, frmPolyLayerSelect
  virtual void ToggleModelSectionalView();              // 1069, 1129
  virtual void RunNewSectionCommand(int16_t& error);    // 1070
  virtual void RunSectionInterpolation(int16_t& error); // 1071
  virtual void RunChangeSectionCommand(int16_t& result);  // 1130
  // The height-limit input that a running section interpolation waits for
  // has answered: confirmed by the click of 1071, or given up.
  virtual void HeightLimitsAnswered() {}
  virtual void Show3DWindow();                          // 1072, frm3DWIN
  // The system's default sound, for a click a command refuses.
  virtual void Beep() {}
  // F10 on a zone: the record at slot of the element store's current block.
  // A rectangular zone's sections, and a zone section's (or circular zone's)
  // own elements, are marked deleted.
};

// The host in force (installed through CommandHostPort(), drawing/ports.h).
CommandHost& CommandHostInForce();
