// The wizard in the program: loads and unloads frmWizard1, runs the pages'
// show procedures for the page engine, starts the two sequences and runs the
// wizard's machine jobs behind the navigation lock.
#pragma once
#include <QPointer>
#include <functional>
#include <span>

#include "wizard/page_engine.h"
#include "wizard/ui/frm_wizard1.h"

class WizardController;
class ZarnMachineThread;

// A page's show procedure.
using WizardShowProcedure = void (*)(WizardController& wizard, frmWizard1& window);
struct WizardPageProcedure {
  int32_t page;
  WizardShowProcedure show;
};
// The show procedures built so far (the part-design pages).
std::span<const WizardPageProcedure> PartDesignPageProcedures();
// The commissioning pages 100 .. 131.
std::span<const WizardPageProcedure> CommissioningPageProcedures();

class WizardController : public WizardPageView {
 public:
  // owner: the main window the wizard is placed over (may be null); machine:
  // the machine thread of the wizard's jobs (may be null where none runs).
  WizardController(WizardWindowHost& host, QWidget* owner, ZarnMachineThread* machine);
  ~WizardController() override;

  // The starters: the first page of the sequence, or the open wizard to the front.
  void StartCommissioning();
  void StartPartDesign();
  // "frmWizard1.Inbetriebnahme" and "frmWizard1.Zeichnung"; false for any other routine.
  bool StartByRoutine(const std::string& routine);
  // Show procedures of further pages, looked up before the built-in ones.
  void AddPages(std::span<const WizardPageProcedure> pages);

  // The window, loaded on first use; nullptr while the wizard is closed.
  frmWizard1* Window() { return window_.data(); }
  frmWizard1& LoadedWindow();
  bool IsOpen() const { return !window_.isNull(); }

  // Runs job on the machine thread with the buttons locked; done afterwards
  // on the window thread. false when the machine thread is busy.
  bool RunMachineJob(std::function<int16_t()> job, std::function<void(int16_t)> done);

  // The engine's entry points for the window's buttons.
  void Next() { WizardNextPage(*this); }
  void Back() { WizardPreviousPage(*this); }
  void Cancel() { CancelWizard(*this); }

  // WizardPageView
  WizardChoice ReadChoice() override;
  void HideWizardPageControls() override;
  void HideWindow() override;
  void ShowPage(int32_t page) override;
  void UnloadWindows() override;
  void RestoreMainToolStates() override;

 private:
  std::string PictureFolder() const;
  void DefaultPlace(int32_t& left, int32_t& top) const;
  bool BringToFront();

  WizardWindowHost& host_;
  QWidget* owner_;
  ZarnMachineThread* machine_;
  QPointer<frmWizard1> window_;
  std::vector<WizardPageProcedure> extraPages_;
};
