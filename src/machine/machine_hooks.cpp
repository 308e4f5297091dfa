// Hooks of the central reporter and the program's controller-error reporter.
#include "machine/machine_hooks.h"
#include "machine/job_boxes.h"

#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/reports.h"
#include "machine/link/transport.h"
#include "machine/link/waits.h"
#include "machine/operator_question.h"
#include "machine/state.h"

#include <atomic>

namespace {

// Set while the window thread runs the core's reporter for the machine
// thread: the link work is left to the machine thread.
std::atomic<bool> gReportingForMachine{false};
std::atomic<bool> gServoResetWanted{false};

}  // namespace

void ZarnControllerLinkHooks::DrainZarnSerialInput() {
  if (!gReportingForMachine) ::DrainZarnSerialInput();
}

std::string ZarnControllerLinkHooks::BuildZarnSwitchStatusText() { return ::BuildZarnSwitchStatusText(); }

int16_t ZarnControllerLinkHooks::ZarnStatusByte(int index) {
  return index >= 0 && index < static_cast<int>(gZarnStatusBytes.size()) ? gZarnStatusBytes[index] : 0;
}

void ZarnControllerLinkHooks::ResetZarnCAxisServo() {
  if (gReportingForMachine) {
    gServoResetWanted = true;
    return;
  }
  int16_t err = 0;
  ZarnUploads().ResetZarnCAxisServo(err);
}

// The settle before the C-servo reset is a plain wait: a stop pending (the
// very stop whose report this is, often) does not cut it short.
void ZarnControllerLinkHooks::Wait500Ms() {
  if (!gReportingForMachine) ::Wait500Ms();
}

void ZarnControllerLinkHooks::ClipCursorToManualWindow() { ZarnManualView().ClipCursorToManualWindow(); }

void CoreControllerErrorReporter::ReportControllerError(int16_t& status) {
  if (status == kZarnEmergencyStopped) {
    ::DrainZarnSerialInput();
    return;
  }
  // A line that has gone has one box while manual control is shown: the
  // send failure a job ends with is that box, raised by whoever comes first
  // (the job's report, the idle loop's look for the controller), once.
  if (status == kZarnSendFailed && (gZarnLinkLossShown || ZarnManualView().IsVisible())) {
    ShowZarnSendFailure();
    return;
  }
  if (ZarnWindow().IsCurrent()) {
    ::ReportControllerError(status);
    return;
  }
  ::DrainZarnSerialInput();
  gServoResetWanted = false;
  const int16_t code = status;
  CallOnZarnWindowThread([code] {
    gReportingForMachine = true;
    ::ReportControllerError(code);
    gReportingForMachine = false;
    return int16_t{0};
  });
  if (gServoResetWanted.exchange(false)) {
    ::Wait500Ms();
    int16_t err = 0;
    ZarnUploads().ResetZarnCAxisServo(err);
  }
}

void CoreControllerErrorReporter::ReportControllerErrorAt(int16_t& status, const std::string& where) {
  if (where.empty()) {
    ReportControllerError(status);
    return;
  }
  ::DrainZarnSerialInput();
  const int16_t code = status;
  CallOnZarnWindowThread([code, where] {
    ::ReportControllerError(code, where);
    return int16_t{0};
  });
}

void ZarnAlertWithoutWindow::ShowModal(const std::string&) {
  int16_t status = 0;
  RunZarnEmergencyStopAlertWait(status);
}

int16_t CoreOperatorQuestion::Ask(ZarnJobBox box, const std::string& prompt) { return ShowZarnJobBox(box, prompt); }
