// Global state of machine control: the controller link, its connection and
// reports, and the run and window flags the link shares with manual control.
// ResetMachineState puts everything back as at program start, also the
// state of the other concerns, each in a header of its own:
//   machine/settings_names.h     the machine values of the settings
//   machine/link/function_state.h uploads, ramps, outputs, C axis, encoders
//   machine/run/din_state.h      the DIN interpreter
//   machine/spool/spool_state.h  the spooled program stream and look-ahead
//   machine/params/params_state.h the machine parameter dialog
//   machine/cycles/cycle_state.h the move output and the milling cycles
#pragma once
#include <atomic>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "startup/state.h"

// ---- Transport -------------------------------------------------------------
// Device handles of the USB link; index 0 unused, index 1 the device in use,
// 0 there means the serial port.
inline std::vector<int32_t> gZarnUsbHandle{0};
// Bytes received over USB and not read yet. A queue that grows: the memory
// dump alone brings 65,536 bytes.
inline std::deque<uint8_t> gZarnUsbRing;
// Report buffers of the open device (byte 0 the report id, byte 1 the data byte).
inline std::vector<uint8_t> gZarnUsbOutReport;
inline std::vector<uint8_t> gZarnUsbInReport;
// Resumable USB transfers: pending flags and the start of the last transfer (ms).
inline int16_t gZarnUsbWritePending = 0;
inline int16_t gZarnUsbReadPending = 0;
inline int64_t gZarnUsbTransferStart = 0;
// Clock value of the last successful device opening, valid while stamped.
inline int64_t gZarnUsbLastOpenTick = 0;
inline bool gZarnUsbOpenStamped = false;

// ---- Link state shared with manual control ---------------------------------
// The flags below marked "shared" are written on one thread and read on the
// other while a machine job runs (the window thread's keys, buttons and exit,
// the machine thread's loops and replies): atomic, so that every loop sees a
// change at once and no value is torn or kept in a register.
inline std::atomic<int16_t> gZarnAbortRequested{0};  // shared; -1 once a stop is pending; every machine loop ends on it
inline std::atomic<int16_t> gZarnUserInterrupt{0};   // shared; -1: the user asked to stop (keys, mouse)
inline std::atomic<int16_t> gZarnJogKey{0};          // shared; key code of the running jog, 0 when none
inline int16_t gZarnJogSpeedLevel = 0;     // 0 to 5
inline int16_t gZarnCServoPending = 0;     // -1: the next C move switches its servo on again
inline int16_t gZarnAbortBusy = 0;         // 1 while an abort or reset runs
// Above 0 while the host finishes an exchange the controller has begun (a
// report it answers with SYN and ACK) or a stop's ESC waits for its answer:
// a stop is taken by the wait after it, as an ESC inside the exchange would
// be read as part of it.
inline int16_t gZarnReportExchange = 0;
inline int16_t gZarnUpdatingControls = 0;  // -1 while code changes manual-window controls
inline int16_t gZarnSavedOutputFlags = 255;
inline int16_t gZarnVoltageBeforeAbort = 0;
inline int16_t gZarnRunModeFlag = 0;       // read by the run-mode key wait; abort and reset clear it

// Outputs and spindle axis.
inline std::atomic<int16_t> gZarnOutputFlags{255};   // shared; bit n-1 relay n, active low
inline std::atomic<int16_t> gZarnSpindleOn{0};       // shared
inline int16_t gZarnOutputFeedback = 0;    // byte of command 46 on older generations
inline int16_t gZarnSavedVoltage = 0;      // analogue output last set, 0..255
inline std::atomic<int16_t> gZarnSpindleAxisOn{0};   // shared
inline int16_t gZarnSpindleAxisShownSpeed = 5;  // displayed speed of the spindle axis (rpm)
inline int16_t gZarnSpindleAxisSpeed = 0;       // commanded speed of the spindle axis (rpm)
inline int16_t gZarnSpindleDriveState = 0;
inline int32_t gZarnSpindleDriveRpm = 0;
inline int16_t gZarnManualSpindleOn = 0;   // -1 after the manual window switched the spindle on
// What the manual window's spindle fields hold: sidbVoltage(0) in V (0..25
// scale) and sidbSpindleRPM in rpm. The link keeps them with what it writes
// there; the window writes the operator's entries back.
inline std::atomic<float> gZarnVoltageField{0};      // shared
inline std::atomic<int32_t> gZarnSpindleRpmField{0};  // shared
inline int16_t gZarnCAxisSpindleMode = 0;
inline float gZarnCAxisAnglePerStep = 0;   // 1/100 degree per C step
inline int16_t gZarnCycleOutputState = 0;  // bits 0 and 1: tool-output change pending
inline int16_t gZarnToolOutputState = 0;   // 0, 2 or 3

// Run values kept by manual control.
// Shared: the manual window shows it when the run posts that it changed,
// while the run may already set the next.
inline std::atomic<float> gZarnFeed{5};    // 1/10 mm per second
inline float gZarnPrevFeed = 5;

// ---- Connection and identification -----------------------------------------
inline std::atomic<int16_t> gZarnConnected{0};       // shared; 0 none, 2 answered but not ready, -1 ready
inline std::atomic<int32_t> gZarnFeatureFlags{0};    // shared; capability word of the connected controller
inline int16_t gZarnVersionCode = -1;      // a x 100 + b of command 254; -1 not queried yet
inline std::array<uint8_t, 2> gZarnMasterVersion{};
inline std::array<uint8_t, 2> gZarnHardwareVersion{};
inline std::array<uint16_t, 8> gZarnSlaveVersions{};
inline int16_t gZarnMemoryState = 0;       // 0 normal, 1 missing or faulty, 2 faulty
inline int16_t gZarnAlwaysOpenManual = 0;  // service option "Handsteuerung immer öffnen"

// ---- Positions and reports -------------------------------------------------
inline std::array<int32_t, 5> gZarnStepPos{};      // motor steps X, Y, Z, U, C
inline std::array<int32_t, 4> gZarnPrevStepPos{};
// 1/100 mm X, Y, Z; U and C in steps. The settings' TablePos is this one
// position: the host keeps it across program starts and gives it to a
// controller that reports a restart.
inline auto& gZarnMachinePos = gStartup.tablePosition;
// -1: the position kept is not known to be the machine's (the settings'
// TablePosUnknown beside TablePos).
inline auto& gZarnPositionUnknown = gStartup.tablePositionUnknown;
inline std::array<int32_t, 5> gZarnSpoolPos{};
inline std::array<int16_t, 9> gZarnStatusBytes{};  // status block of the newest generation
inline std::array<double, 3> gZarnExpectedCounts{};
inline std::array<float, 3> gZarnMeasuredPos{};    // encoder positions X, Y, Z
inline std::array<float, 3> gZarnMeasureRatio{1000, 1000, 1000};  // ratio x 1000
inline std::array<int16_t, 3> gZarnMeasureRatioMode{};
inline int16_t gZarnServiceCode = 0;

// Manual-control window and idle loop.
inline std::atomic<int16_t> gZarnManualWindowOpen{0};  // shared; 1 while the manual window is active
inline std::atomic<int16_t> gZarnLinkUp{0};            // shared; -1 after the idle loop has connected
inline std::atomic<int16_t> gZarnManualActive{0};      // shared; -1 while manual control may drive the machine
inline std::atomic<int16_t> gZarnIdleLoopEnd{0};       // shared; -1 ends the idle loop
inline int16_t gZarnEscDuringJog = 0;      // 1 when a status report arrived during a jog
// The failed send of this loss has been told (one box per loss); cleared
// when a connection completes again.
inline std::atomic<bool> gZarnLinkLossShown{false};  // read by the window thread's reporter
// The serial line hung up and was closed; it is opened again only for the
// device its port number leads to again. Cleared when a connection completes.
inline bool gZarnLineHungUp = false;
// -1 from the moment a motion is sent until the controller has told its end
// (its end report, the answer to the stop, a stream's end report): a line
// lost meanwhile leaves the position not known.
inline int16_t gZarnAxesMayMove = 0;
// The not-known position has been told at a connection; cleared when it is
// lost anew.
inline bool gZarnPositionUnknownTold = false;
// The program is being left: the machine thread's questions and boxes are
// answered as a stop at once instead of reaching a window that goes, and
// the simulation's run ends at its next step and asks nothing more. The
// one mark of the exit for every job (taken back when the user stays).
inline std::atomic<bool> gZarnLeaving{false};  // set by the window thread, read by the machine and simulation threads

// ---- Guards ----------------------------------------------------------------
// Longest silence (clock ms) a wait without a time-out of its own accepts
// before it reports 35; 0 waits for ever. The controller's keep-alive SYN
// during a long move restarts it, up to the move's own time.
inline int32_t gZarnLinkWatchdogMs = 60000;

// Closes the USB devices and resets everything above.
void ResetMachineState();
