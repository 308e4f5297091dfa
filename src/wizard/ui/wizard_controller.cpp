// The wizard's window lifecycle, page lookup and starters.
#include "wizard/ui/wizard_controller.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/path_helpers.h"
#include "platform/folders.h"
#include "wizard/machine_actions.h"
#include "wizard/state.h"

WizardController::WizardController(WizardWindowHost& host, QWidget* owner, ZarnMachineThread* machine)
    : host_(host), owner_(owner), machine_(machine) {}

WizardController::~WizardController() {
  // The QPointer reads null if the window was already destroyed elsewhere, for instance along with
  // a parent, so it is not deleted twice.
  if (window_) delete window_.data();
}

// Creates the window on first use and returns the same one until it is unloaded. The next, back
// and cancel handlers capture this controller, so they may only run while it exists.
frmWizard1& WizardController::LoadedWindow() {
  if (!window_) {
    frmWizard1::Handlers handlers;
    handlers.next = [this] { Next(); };
    handlers.back = [this] { Back(); };
    handlers.cancel = [this] { Cancel(); };
    handlers.homingStop = [] { WizardHomingEmergencyStop(); };
    handlers.spindleStop = [] { WizardSpindleEmergencyStop(); };
    window_ = new frmWizard1(host_, std::move(handlers), owner_);
  }
  return *window_;
}

// The rows are copied, so the caller's array may go away afterwards. Among added pages with the
// same number, the one added first wins.
void WizardController::AddPages(std::span<const WizardPageProcedure> pages) {
  extraPages_.insert(extraPages_.end(), pages.begin(), pages.end());
}

std::string WizardController::PictureFolder() const {
  std::string folder = GetProgramFolder();
  // A slash is added only where it is lacking: "/opt/app" and "/opt/app/" both give
  // "/opt/app/wizard/". An empty program folder gives the relative "wizard/".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "wizard/";
}

void WizardController::DefaultPlace(int32_t& left, int32_t& top) const {
  QRect over;
  if (owner_ != nullptr) over = owner_->frameGeometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen()) over = screen->availableGeometry();
  // Centred across the owner or screen, but only a quarter of the way down: with y 40 and height
  // 800 the top is 240.
  left = over.x() + (over.width() - kWizardWindowWidth) / 2;
  top = over.y() + over.height() / 4;
}

// True tells a starter that a wizard is already open, so it returns before its prepare step and
// the running sequence is not started over.
bool WizardController::BringToFront() {
  if (!window_) return false;
  window_->SetWizardTopmost();
  return true;
}

void WizardController::StartCommissioning() {
  if (BringToFront()) return;
  int32_t left = 0, top = 0;
  DefaultPlace(left, top);
  PrepareCommissioningWizard(PictureFolder(), host_, left, top);
  ShowWizardPage(*this, kWizardCommissioningFirstPage);
  // A first page without its show procedure leaves nothing on screen: the
  // tools must not stay locked behind it.
  if (!IsOpen()) CloseWizard(*this);
}

void WizardController::StartPartDesign() {
  if (BringToFront()) return;
  int32_t left = 0, top = 0;
  DefaultPlace(left, top);
  PreparePartDesignWizard(PictureFolder(), left, top);
  ShowWizardPage(*this, kWizardPartDesignFirstPage);
}

bool WizardController::StartByRoutine(const std::string& routine) {
  if (routine == "frmWizard1.Inbetriebnahme") StartCommissioning();
  else if (routine == "frmWizard1.Zeichnung") StartPartDesign();
  else return false;
  return true;
}

bool WizardController::RunMachineJob(std::function<int16_t()> job, std::function<void(int16_t)> done) {
  // A controller without a machine thread is turned away before the navigation is locked.
  if (machine_ == nullptr) return false;
  if (window_) window_->LockNavigation();
  return StartWizardMachineJob(*machine_, std::move(job), std::move(done));
}

// Without a window the default-constructed choice is returned. The list index is -1 when the combo
// box has no selection.
WizardChoice WizardController::ReadChoice() {
  WizardChoice c;
  if (!window_) return c;
  for (size_t i = 0; i < c.option.size(); ++i) c.option[i] = window_->Option[i]->isChecked();
  c.listIndex = window_->Combo[0]->currentIndex();
  return c;
}

void WizardController::HideWizardPageControls() {
  if (window_) window_->HideWizardPageControls();
}

void WizardController::HideWindow() {
  if (window_) window_->hide();
}

// The first match wins, so an added page replaces a built-in one of the same number. The window is
// loaded only on a match: an unknown number shows nothing and creates no window, which is what the
// IsOpen check in StartCommissioning relies on.
void WizardController::ShowPage(int32_t page) {
  for (const WizardPageProcedure& p : extraPages_)
    if (p.page == page) return p.show(*this, LoadedWindow());
  for (const WizardPageProcedure& p : PartDesignPageProcedures())
    if (p.page == page) return p.show(*this, LoadedWindow());
  for (const WizardPageProcedure& p : CommissioningPageProcedures())
    if (p.page == page) return p.show(*this, LoadedWindow());
}

void WizardController::UnloadWindows() {
  if (!window_) return;
  frmWizard1* w = window_.data();
  // The pointer is cleared at once although the window is deleted later. IsOpen is then false
  // immediately, and a new start creates a fresh window instead of reusing the one about to go.
  window_.clear();
  w->UnloadHintBubble();
  w->hide();
  // A button of the window may still be in its click.
  w->deleteLater();
}

void WizardController::RestoreMainToolStates() { RestoreWizardToolStates(host_); }
