// The port registry of machine control and the interfaces' default bodies.
#include "machine/ports.h"

#include <atomic>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/function_state.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/position_labels.h"
#include "machine/missing_port.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

template <class Port>
struct Slot {
  std::atomic<Port*> installed{nullptr};
};

Slot<ManualControlView> gView;
Slot<EmergencyStopAlertView> gAlert;
Slot<ControllerErrorReporter> gReporter;
Slot<ZarnConnectionUploads> gUploads;
Slot<ZarnWindowThread> gWindow;
Slot<ZarnOperatorQuestion> gQuestion;
Slot<ZarnKeyStates> gKeys;
Slot<ZarnCncEditor> gEditor;
Slot<ZarnMoveOutput> gMoves;

// Stand-ins a missing port hands out after its error has been reported.
class NoView final : public ManualControlView {};
class NoAlert final : public EmergencyStopAlertView {
 public:
  void ShowModal(const std::string&) override {}
};
class NoReporter final : public ControllerErrorReporter {
 public:
  void ReportControllerError(int16_t&) override {}
};
class NoWindow final : public ZarnWindowThread {
 public:
  void Post(std::function<void()>) override {}
  bool IsCurrent() override { return true; }
};
class NoQuestion final : public ZarnOperatorQuestion {
 public:
  int16_t Ask(ZarnJobBox, const std::string&) override { return 0; }
};
class NoKeys final : public ZarnKeyStates {
 public:
  bool IsKeyDown(int) override { return false; }
};
class NoEditor final : public ZarnCncEditor {
 public:
  void SelectCncLine(int32_t) override {}
  void ShowCncSelection(bool) override {}
  void AppendCncText(const std::string&) override {}
  std::string StatusPromptText() override { return std::string(); }
  void ShowStatusPrompt(const std::string&) override {}
  void ShowInfoPanel(bool) override {}
};

template <class Port, class Stand>
Port& Use(Slot<Port>& slot, const char* name) {
  if (Port* p = slot.installed.load()) return *p;
  ReportMissingZarnPort(name);
  static Stand stand;
  return stand;
}

}  // namespace

void ManualControlView::SetControlText(const std::string&, const std::string&) {}
void ManualControlView::ShowMachineMessage(int16_t) {}
void ManualControlView::DisableManualControls(int16_t) {}
void ManualControlView::EnableManualControls(int16_t) {}
void ManualControlView::ShowTurningFeedRate(int16_t) {}
void ManualControlView::ShowRealFeed(int16_t value) { SetControlText("lblRealFeed", ZarnRealFeedText(value)); }
void ManualControlView::ShowRealFeedThreeDecimals(float value) {
  SetControlText("lblRealFeed", ZarnRealFeedThreeDecimalsText(value));
}
void ManualControlView::ShowMachiningTime(int32_t) {}
void ManualControlView::ShowRunningTime(int32_t) {}
void ManualControlView::RestartMachiningTime(double total) {
  gMachiningTimeTotal = total;
  ShowMachiningTime(0);
}

void ManualControlView::ShowZarnPosition(const ZarnShownPosition& position) {
  for (const ZarnLabelText& l : ZarnPositionLabels(position)) SetControlText(l.control, l.text);
}

void ManualControlView::ShowZarnPositionUnknown() {
  for (const char* label : {"lblXKoord", "lblYKoord", "lblZKoord", "lblUKoord", "lblCKoord", "lblAKoord"})
    SetControlText(label, kZarnUnknownValueText);
}

void ManualControlView::ShowMachineErrorBox(int16_t kind, int32_t, const std::string& title) {
  if (kind == kZarnBoxPositionUnknown) {
    ShowMessageBox(LoadResText(texts::kPositionNotKnown), kMbOk | kMbIconExclamation, title);
    return;
  }
  if (kind != 5) return;
  const std::string text = LoadResText(texts::kMachineNotReadyOrConnected) + "\n" +
                           LoadResText(texts::kCheckAllConnections) + "\n" + LoadResText(texts::kMakeSurePowerIsOn);
  ShowMessageBox(text, kMbOk | kMbIconExclamation, title);
}

void ZarnConnectionUploads::SendZarnBitMask239(int16_t, int16_t& err) { err = 0; }
void ZarnConnectionUploads::UploadZarnRampTable(int16_t, int16_t& err) { err = 0; }
void ZarnConnectionUploads::ClearZarnMachiningTime(int16_t&) {}

void ZarnMoveOutput::StreamZarnMove(int16_t, int16_t, int16_t, int32_t, int32_t, int32_t, int32_t,
                                    int16_t& status) {
  status = 18;
}

void ZarnMoveOutput::SendZarnBacklashMove(int16_t axisMask, int16_t xNegative, int16_t yNegative,
                                          int16_t zNegative, int16_t& err) {
  err = 0;
  if (!(gZarnFeatureFlags & 0x2000)) return;
  const int16_t flags[3] = {xNegative, yNegative, zNegative};
  for (int i = 0; i < 3; ++i) {
    if (!(axisMask & (1 << i)) || flags[i] == gZarnLastAxisDirection[i]) continue;
    if (i == 2 && gZarnWithZAxis != -1) continue;
    gZarnLastAxisDirection[i] = flags[i];
    if (gAxisBacklash[i] != 0) err = 18;
  }
}

void InstallZarnManualView(ManualControlView* view) { gView.installed = view; }
ManualControlView& ZarnManualView() { return Use<ManualControlView, NoView>(gView, "manual-control view"); }

void InstallZarnAlertView(EmergencyStopAlertView* view) { gAlert.installed = view; }
EmergencyStopAlertView& ZarnAlertView() { return Use<EmergencyStopAlertView, NoAlert>(gAlert, "alert view"); }

void InstallZarnErrorReporter(ControllerErrorReporter* reporter) { gReporter.installed = reporter; }
ControllerErrorReporter& ZarnErrorReporter() {
  return Use<ControllerErrorReporter, NoReporter>(gReporter, "controller error reporter");
}

void InstallZarnConnectionUploads(ZarnConnectionUploads* uploads) { gUploads.installed = uploads; }
ZarnConnectionUploads& ZarnUploads() {
  return Use<ZarnConnectionUploads, ZarnConnectionUploads>(gUploads, "connection uploads");
}

void InstallZarnWindowThread(ZarnWindowThread* thread) { gWindow.installed = thread; }
ZarnWindowThread& ZarnWindow() { return Use<ZarnWindowThread, NoWindow>(gWindow, "window thread"); }

void InstallZarnOperatorQuestion(ZarnOperatorQuestion* question) { gQuestion.installed = question; }
ZarnOperatorQuestion& ZarnQuestion() {
  return Use<ZarnOperatorQuestion, NoQuestion>(gQuestion, "operator question");
}

void InstallZarnMoveOutput(ZarnMoveOutput* output) { gMoves.installed = output; }
ZarnMoveOutput& ZarnMoves() { return Use<ZarnMoveOutput, ZarnMoveOutput>(gMoves, "move output"); }

void InstallZarnKeyStates(ZarnKeyStates* keys) { gKeys.installed = keys; }
ZarnKeyStates& ZarnKeys() { return Use<ZarnKeyStates, NoKeys>(gKeys, "key states"); }

void InstallZarnCncEditor(ZarnCncEditor* editor) { gEditor.installed = editor; }
ZarnCncEditor& ZarnEditor() { return Use<ZarnCncEditor, NoEditor>(gEditor, "CNC editor"); }
