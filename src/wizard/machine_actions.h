// The wizard's machine actions: the connection of the connection test, the
// two on-screen stops and the wait of the spindle test. The connection and
// the wait run as machine jobs on the machine thread; the stops are requests
// the window thread raises and the running job carries out.
#pragma once
#include <cstdint>
#include <functional>

class ZarnMachineThread;

// Machine thread: connects, then on the newest generation the machining-time
// totals start again from 0 (nothing goes to the controller for it); the
// outcome is gZarnConnected.
void ConnectControllerForWizard();

// Window thread: the running job's wait sends ESC (and on a silent
// controller drains the input and sends ESC once more), then the action ends
// on the abort request.
void WizardHomingEmergencyStop();
// Window thread: the spindle test's wait sends gWizardSavedOutputs at once;
// the test itself goes on to its end.
void WizardSpindleEmergencyStop();

// Machine thread: the spindle test's wait of ms milliseconds, serving the
// spindle stop meanwhile.
void WizardSpindleTestWait(int32_t ms);

// Starts job as a machine job of the wizard: navigation stays locked until
// its end is posted, then done runs (window thread). false when the machine
// thread is busy with another job (nothing is locked then).
bool StartWizardMachineJob(ZarnMachineThread& machine, std::function<int16_t()> job,
                           std::function<void(int16_t)> done);
