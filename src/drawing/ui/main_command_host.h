// The main window as the drawing commands see it: its command bar's tools,
// Timer1, the file dialog of the placement commands, and the hatching and gear
// dialogs. The dialogs and
// operations of modules not built yet keep the neutral answers.
#pragma once
#include <QPointer>

#include "drawing/commands/command_host.h"

class frmMain;
class frmBahnKorr;
class frmNcsFlaeche;
class frmNcsKontur;
class frmNcsVerduennen;
class frmRundenFasen;
struct ParameterDialogHooks;

class MainCommandHost : public CommandHost {
 public:
  explicit MainCommandHost(frmMain& window) : window_(window) {}
  void RestartTimer1() override;
  bool ViewToolChecked() override;
  void SetViewToolsChecked(bool checked) override;
  void SetToolEnabled(int32_t id, bool enabled) override;
  bool LoadFileForPlacement(int16_t kind) override;
  bool ShowHatchingDialog() override;
  bool ShowGearDialog() override;
  void ShowPolyLayerSelect() override;
  void Beep() override;
  // The parameter dialogs of the picking commands, modeless over the main
  // window, each made once and then shown and hidden.
  void ShowFormBahnKorr() override;
  void ShowFormNcsFlaeche() override;
  void ShowFormNcsKontur() override;
  void ShowFormNcsVerduennen() override;
  void ShowFormRundenFasen() override;

 private:
  ParameterDialogHooks DialogHooks();
  frmMain& window_;
  QPointer<frmBahnKorr> bahnKorr_;
  QPointer<frmNcsFlaeche> ncsFlaeche_;
  QPointer<frmNcsKontur> ncsKontur_;
  QPointer<frmNcsVerduennen> ncsVerduennen_;
  QPointer<frmRundenFasen> rundenFasen_;
};
