// The machine diagnostics windows by name, for the manual-control window's
// key combinations: "frmShowWegmessZaehler", "frmShowWegmessZaehler_ohneMotor"
// "frmService" and "frmServoTestprog", modeless over owner; the input tests
// "frmShowDIN", "frmShowDIN2", "frmShowDIN3" and the dispensing test
// "frmTestDispense" modal, without blocking the caller. False for any other name.
#pragma once
#include <string>

class QWidget;
class ZarnMachineThread;

bool OpenDiagnosticWindow(const std::string& name, ZarnMachineThread& machine, QWidget* owner);
