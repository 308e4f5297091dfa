/*
 * Turns a window name into a newly built window over owner, so asking twice for the same name
 * builds two windows. The branches differ in who frees the window and how it is shown. The result
 * only tells whether the name was known, not how the window was used.
 */
#include "machine/ui/diagnostic_windows.h"

#include "machine/ui/frm_service.h"
#include "machine/ui/frm_servo_testprog.h"
#include "machine/ui/frm_show_din.h"
#include "machine/ui/frm_show_wegmess_zaehler.h"
#include "machine/ui/frm_test_dispense.h"
#include "machine/state.h"

bool OpenDiagnosticWindow(const std::string& name, ZarnMachineThread& machine, QWidget* owner) {
  if (name == "frmService") {
    auto* w = new frmService(machine, owner);
    w->show();
  } else if (name == "frmServoTestprog") {
    (new frmServoTestprog(machine, owner))->show();
  } else if (name == "frmShowWegmessZaehler") {
    auto* w = new frmShowWegmessZaehler(machine, owner);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->Open();
  } else if (name == "frmShowWegmessZaehler_ohneMotor") {
    auto* w = new frmShowWegmessZaehler_ohneMotor(machine, owner);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->Open();
  } else if (name == "frmShowDIN" || name == "frmShowDIN2" || name == "frmShowDIN3") {
    // The outer condition admits just three names, so the last case can only be frmShowDIN.
    const ZarnInputWindow kind = name == "frmShowDIN3"   ? ZarnInputWindow::kShowDIN3
                                 : name == "frmShowDIN2" ? ZarnInputWindow::kShowDIN2
                                                         : ZarnInputWindow::kShowDIN;
    OpenZarnInputTest(machine, kind, gZarnFeatureFlags, owner);
  } else if (name == "frmTestDispense") {
    auto* w = new frmTestDispense(machine, owner);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // With show() the modality shuts out the other windows while this call returns at once.
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
  } else {
    return false;
  }
  return true;
}
