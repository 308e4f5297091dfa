// Defaults of the link's services: quiet views, the core's error reporter
// and uploads that have nothing to send yet; the hooks the core reporter uses.
#include "machine/link/link_services.h"

#include "core/services/controller_hooks.h"
#include "core/services/error_report.h"
#include "core/text/res_text.h"
#include "core/services/ui_services.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/reports.h"
#include "machine/link/transport.h"
#include "machine/state.h"

namespace {

ManualControlView gQuietView;
EmergencyStopAlertView gPlainAlert;
ControllerErrorReporter gPlainReporter;
ZarnConnectionUploads gNoUploads;

ManualControlView* gView = nullptr;
EmergencyStopAlertView* gAlert = nullptr;
ControllerErrorReporter* gReporter = nullptr;
ZarnConnectionUploads* gUploads = nullptr;

}  // namespace

void ManualControlView::SetControlText(const std::string&, const std::string&) {}
void ManualControlView::ShowMachineMessage(int16_t) {}
void ManualControlView::DisableManualControls(int16_t) {}
void ManualControlView::EnableManualControls(int16_t) {}
void ManualControlView::ShowTurningFeedRate(int16_t) {}
void ManualControlView::ShowRealFeed(int16_t) {}
void ManualControlView::ShowMachiningTime(int32_t) {}

void ManualControlView::ShowMachineErrorBox(int16_t kind, int32_t, const std::string& title) {
  if (kind != 5) return;
  const std::string text = LoadResText(3816) + "\n" + LoadResText(3817) + "\n" + LoadResText(3818);
  ShowMessageBox(text, kMbOk | kMbIconExclamation, title);
}

void SetZarnManualView(ManualControlView* view) { gView = view; }
ManualControlView& ZarnManualView() { return gView ? *gView : gQuietView; }

void EmergencyStopAlertView::ShowModal(const std::string&) { RunZarnEmergencyStopAlertWait(); }

void SetZarnAlertView(EmergencyStopAlertView* view) { gAlert = view; }
EmergencyStopAlertView& ZarnAlertView() { return gAlert ? *gAlert : gPlainAlert; }

void ControllerErrorReporter::ReportControllerError(int16_t& status) {
  if (status == kZarnEmergencyStopped) {
    DrainZarnSerialInput();
    return;
  }
  ::ReportControllerError(status);
}

void SetZarnErrorReporter(ControllerErrorReporter* reporter) { gReporter = reporter; }
ControllerErrorReporter& ZarnErrorReporter() { return gReporter ? *gReporter : gPlainReporter; }

namespace {

class ZarnControllerLinkHooks final : public ControllerLinkHooks {
 public:
  void DrainZarnSerialInput() override { ::DrainZarnSerialInput(); }
  std::string BuildZarnSwitchStatusText() override { return ::BuildZarnSwitchStatusText(); }
  int16_t ZarnStatusByte(int index) override {
    return index >= 0 && index < static_cast<int>(gZarnStatusBytes.size()) ? gZarnStatusBytes[index] : 0;
  }
  void ResetZarnCAxisServo() override {
    int16_t err = 0;
    ZarnUploads().ResetZarnCAxisServo(err);
  }
  void Wait500Ms() override {
    const int64_t start = ZarnTickCount();
    while (ZarnTickCount() - start < 500) LinkYield();
  }
  void ClipCursorToManualWindow() override { ZarnManualView().ClipCursorToManualWindow(); }
};

ZarnControllerLinkHooks gHooks;

}  // namespace

void InstallZarnControllerLinkHooks() { SetControllerLinkHooks(&gHooks); }

void ZarnConnectionUploads::SendZarnBitMask239(int16_t, int16_t& err) { err = 0; }
void ZarnConnectionUploads::UploadZarnRampTable(int16_t, int16_t& err) { err = 0; }
void ZarnConnectionUploads::ClearZarnMachiningTime(int16_t&) {}

void SetZarnConnectionUploads(ZarnConnectionUploads* uploads) { gUploads = uploads; }
ZarnConnectionUploads& ZarnUploads() { return gUploads ? *gUploads : gNoUploads; }
