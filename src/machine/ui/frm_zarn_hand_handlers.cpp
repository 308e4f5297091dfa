// The older manual-control window's buttons, relays and ribbons: each hands
// its key to the dispatcher or runs its machine job through the live
// window's job runner, after the stop-first step where the window asks for
// it.
#include <QSignalBlocker>

#include "core/services/registry_help.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/spindle.h"
#include "machine/manual/jog.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/manual_switches.h"
#include "machine/manual/older_manual_window.h"
#include "machine/manual/zero_points.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand.h"
#include "machine/ui/frm_zarn_hand_neu.h"
#include "machine/ui/frm_zarn_hand_neu_parts.h"
#include "startup/state.h"


namespace {

constexpr int32_t kManualHelpTopic = 9400;
// The older handwheel set-up's one parameter.
constexpr int32_t kHandwheelParameter = 120;

// The stop-first step on the machine thread. The outputs are then all off:
// the window counts its seven as idle and relay 8 stays off as well.
void StopFirstStep(int16_t& err) {
  SendZarnByteCheckReply(kZarnEsc, err);
  SwitchOffAllZarnRelays();
  gZarnOutputFlags = 255;
  gZarnSpindleOn = 0;
}

}  // namespace

void frmZarnHand::ClearCommandLine() { cboEingaben->clear(); }

void frmZarnHand::RefocusCommandLine() {
  if (cboEingaben->isVisible() && cboEingaben->isEnabled()) cboEingaben->setFocus();
}

bool frmZarnHand::StopFirstForOutputs() const {
  return OlderStopFirstNeeded(ManualStopFirst::kSpindleAxisOrOutputs, gZarnSpindleAxisOn != 0, gZarnOutputFlags,
                              gProgramPaused != 0);
}

void frmZarnHand::StopFirstThen(bool needed, std::function<void()> next) {
  if (!needed) {
    next();
    return;
  }
  const bool started = live_.StartMachineJob(
      [] {
        int16_t err = 0;
        StopFirstStep(err);
        return err;
      },
      [this, next](int16_t) {
        ShowRelayStates();
        next();
      });
  if (!started) RefocusCommandLine();
}

void frmZarnHand::Dispatch(int16_t code, bool shift, bool alt, bool ctrl) {
  int16_t key = code;
  HandleManualControlCommand(key, shift ? -1 : 0, alt ? -1 : 0, ctrl ? -1 : 0);
}

void frmZarnHand::KeyButton(QPushButton* button) {
  const auto key = OlderManualButtonKeyOf(button->objectName().toStdString(), gProgramPaused != 0);
  if (!key) return;
  // The run-mode answers neither clear the command line nor move the focus.
  const bool runMode = key->code >= 116 && key->code <= 119;
  if (runMode) {
    ZarnManualView().ClearAsyncKeyStates();
    Dispatch(key->code, key->shift, key->alt, key->ctrl);
    return;
  }
  const bool needed =
      OlderStopFirstNeeded(key->stopFirst, gZarnSpindleAxisOn != 0, gZarnOutputFlags, gProgramPaused != 0);
  StopFirstThen(needed, [this, k = *key] {
    ClearCommandLine();
    Dispatch(k.code, k.shift, k.alt, k.ctrl);
    RefocusCommandLine();
  });
}

bool frmZarnHand::SpindleAxisTakesPlusMinus() {
  if (gZarnSpindleAxisOn == 0 || gZarnJogKey != 0) return false;
  ribMinus->setChecked(false);
  ribPlus->setChecked(false);
  return true;
}

void frmZarnHand::HoldButton(QPushButton* button, int16_t code) {
  connect(button, &QPushButton::pressed, this, [this, code] {
    if ((code == 107 || code == 109) && SpindleAxisTakesPlusMinus()) return;
    keys_.SetKey(code, true, ZarnKeySnapshot::By::kMouse);
    heldCode_ = code;
    Dispatch(code, false, false, false);
  });
  connect(button, &QPushButton::released, this, [this, code] {
    keys_.SetKey(code, false);
    if (heldCode_ == code) heldCode_ = 0;
    RefocusCommandLine();
  });
}

void frmZarnHand::comStop_Click() {
  // As the live window's stop: a running jog or command is stopped, an idle
  // machine gets the full stop (every output off).
  live_.cmdStop_Click();
  RefocusCommandLine();
}

void frmZarnHand::comOK_Click() { CloseManualControl(); }

void frmZarnHand::comToolMeasure_Click() {
  ToggleToolMeasuring();
  setWindowTitle(ResQ(texts::kManualControl) + (gToolMeasuring != 0 ? ResQ(texts::kMeasureToolCaption) : QString()));
  RefocusCommandLine();
}

void frmZarnHand::SSCommand1_Click() {
  StopFirstThen(StopFirstForOutputs(), [this] {
    if (gZarnJogKey == 0 && gManualBusy == 0)
      ShowHelpTopic(kManualHelpTopic, 0);
    else
      RefocusCommandLine();
  });
}

void frmZarnHand::comRefVor_Click() { StepZeroPoint(-1); }
void frmZarnHand::comRefRueck_Click() { StepZeroPoint(1); }

void frmZarnHand::StepZeroPoint(int step) {
  StopFirstThen(StopFirstForOutputs(), [this, step] {
    if (gZarnJogKey != 0 || gManualBusy != 0) {
      RefocusCommandLine();
      return;
    }
    const int16_t next = NextManualZeroPoint(gCurrentZeroPointNo, step);
    ShowZeroPoint(next);
    ClearCommandLine();
    RefocusCommandLine();
    // The zero point as the live window's selector sets it, without a
    // refresh of its own: the link check's answer brings the position.
    live_.StartMachineJob(
        [next] {
          int16_t err = 0;
          SelectWorkZeroPoint(next, false, err);
          SendZarnByteCheckReply(ZarnCommand::kLinkCheck, err);
          return err;
        },
        [](int16_t) {});
  });
}

void frmZarnHand::ShowRelayStates() {
  for (size_t i = 0; i < comRelais.size(); ++i) {
    const bool on = gZarnRelayStates[i] == -1;
    const QSignalBlocker block(comRelais[i]);
    comRelais[i]->setChecked(on);
    comRelais[i]->setToolTip(ResQ(OlderRelayToolTip(static_cast<int>(i) + 1, on)));
  }
}

void frmZarnHand::comRelais_Click(int relay) {
  if (relay < 1 || relay > 6) return;
  QCheckBox* box = comRelais[static_cast<size_t>(relay - 1)];
  const bool relayOn = gZarnRelayStates[static_cast<size_t>(relay - 1)] == -1;
  {
    // The relay decides, not the box: it shows the relay until the block ran.
    const QSignalBlocker block(box);
    box->setChecked(relayOn);
  }
  ClearCommandLine();
  if (gManualBusy != 0) return;
  if (gZarnJogKey != 0) {
    gJogEndRequested = true;
    live_.RequestMachineStop();
    return;
  }
  StartManualBlock(ManualRelayBlock(relay - 1, relayOn), 0, [this, relay](int16_t) {
    ShowRelayStates();
    // Relay 1 alone checks the link after its block.
    if (relay != 1) return;
    live_.StartMachineJob(
        [] {
          int16_t err = 0;
          SendZarnByteCheckReply(ZarnCommand::kLinkCheck, err);
          return err;
        },
        [](int16_t) {});
  });
  RefocusCommandLine();
}

void frmZarnHand::ribMinus_Click(bool pressed) { RibbonClicked(true, pressed); }
void frmZarnHand::ribPlus_Click(bool pressed) { RibbonClicked(false, pressed); }

void frmZarnHand::RibbonClicked(bool minus, bool pressed) {
  ClearCommandLine();
  if (pressed) {
    ZarnManualView().ClearAsyncKeyStates();
    const int16_t speed = gSpindleValueS;
    const int16_t direction = minus ? 255 : 0;
    live_.StartMachineJob(
        [speed, direction] {
          int16_t err = 0;
          // A spindle axis that runs is stopped first, with every output.
          if (gZarnSpindleAxisOn != 0) JogFullStop(err);
          err = 0;
          SetZarnSpindle(speed, direction, err);
          return err;
        },
        [](int16_t) {});
  } else {
    live_.StartMachineJob(
        [] {
          int16_t err = 0;
          StopZarnSpindle(err);
          return err;
        },
        [](int16_t) {});
  }
  RefocusCommandLine();
}

void frmZarnHand::ssrSelWheel_Click(bool pressed) {
  if (gZarnJogKey != 0 || gManualBusy != 0) {
    gZarnUserInterrupt = -1;
    live_.RequestMachineStop();
    return;
  }
  if (pressed) {
    gHandwheelActive = 1;
    live_.StartMachineJob(
        [] {
          int16_t err = 0;
          SendZarnCommand(ZarnCommand::kUploadHandwheelSetup, kZarnSyn, err, 1);
          if (err != 0) return err;
          SendZarnByte(kHandwheelParameter, err);
          if (err == 0) ExpectZarnByte(kZarnAck, err);
          // Without the ACK the outputs go off; the handwheel stays on.
          if (err != 0) {
            int16_t stop = 0;
            StopFirstStep(stop);
          }
          return err;
        },
        [this](int16_t) { ShowRelayStates(); });
  } else {
    gHandwheelActive = 0;
    live_.StartMachineJob(
        [] {
          int16_t err = 0;
          SendZarnByteCheckReply(ZarnCommand::kLinkCheck, err);
          return err;
        },
        [](int16_t) {});
  }
  RefocusCommandLine();
}
