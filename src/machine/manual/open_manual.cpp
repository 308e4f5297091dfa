// Opening manual control.
#include "machine/manual/open_manual.h"

#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/connection.h"
#include "machine/link/protocol.h"
#include "machine/link/link_env.h"
#include "machine/machine_thread.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"

int16_t ConnectForManualControl() {
  const std::string device = ZarnSerialDeviceOf(gSerialPort);
  // A port number outside the table is no line to open.
  if (device.empty()) {
    gZarnConnected = 0;
    return gZarnConnected;
  }
  ZarnSerialPort& serial = ZarnSerial();
  serial.Close();
  serial.SetCommPort(device);
  gZarnLineHungUp = false;
  gZarnVersionCode = -1;
  const int16_t status = DetectZarnBaudRate();
  // Stopped by the operator: nothing to say about the controller.
  if (status == kZarnStopped || status == kZarnEmergencyStopped) return kZarnStopped;
  return gZarnConnected;
}

bool CheckConnectionForManualControl(int16_t connected) {
  ManualControlView& view = ZarnManualView();
  if (connected == kZarnStopped) {
    view.ReleaseCursorClip();
    return false;
  }
  if (connected == 0) {
    // "Not ready or not connected" would send the user to the cables when
    // the line never opened; the reason it did not comes first.
    if (const std::string problem = ZarnPortProblem(gSerialPort); !problem.empty())
      ShowMessageBox(problem, kMbOk | kMbIconExclamation, LoadResText(texts::kZarn));
    else
      view.ShowMachineErrorBox(5, 0, LoadResText(texts::kZarn));
    view.ReleaseCursorClip();
    return false;
  }
  if (connected == 2) {
    view.ShowMachineErrorBox(6, gSerialPort, LoadResText(texts::kUnknownDevice));
    view.ReleaseCursorClip();
    return false;
  }
  if (gZarnMemoryState == 1) view.ShowMachineErrorBox(7, 0, LoadResText(texts::kZarnWarning));
  if (gZarnMemoryState == 2) view.ShowMachineErrorBox(8, 0, LoadResText(texts::kZarnWarning));
  return true;
}

namespace {

int16_t StartConnection(ZarnMachineThread& machine, std::function<int16_t()> connect, std::function<void()> show,
                        std::function<void()> ended) {
  RefreshZarnPortDevices();
  // The connection takes a moment (a second per unanswered byte): the
  // status bar says so and how to stop it, and gets its texts back after.
  const std::string title = GetStatusPanelText(kPanelTitle);
  const std::string prompt = GetStatusPanelText(kPanelPrompt);
  SetStatusTitleAndPrompt(LoadResText(texts::kPleaseWait), LoadResText(texts::kCancelWithKeyOrClick));
  const int16_t started = machine.StartJob(std::move(connect),
                                           [show = std::move(show), ended = std::move(ended), title,
                                            prompt](int16_t connected) {
                                             SetStatusTitleAndPrompt(title, prompt);
                                             if (ended) ended();
                                             if (CheckConnectionForManualControl(connected)) show();
                                           });
  if (started != 0) SetStatusTitleAndPrompt(title, prompt);
  return started;
}

}  // namespace

int16_t StartManualControl(ZarnMachineThread& machine, std::function<void()> show, std::function<void()> ended) {
  return StartConnection(
      machine,
      [] {
        const int16_t connected = ConnectForManualControl();
        // Manual control starts its machining time from 0 (newest generation).
        if (connected != kZarnStopped) {
          int16_t st = 0;
          ResetZarnMachiningTime(st);
        }
        return connected;
      },
      std::move(show), std::move(ended));
}

int16_t StartControllerConnection(ZarnMachineThread& machine, std::function<void()> show,
                                  std::function<void()> ended) {
  return StartConnection(
      machine, [] { return ConnectForManualControl(); }, std::move(show), std::move(ended));
}
