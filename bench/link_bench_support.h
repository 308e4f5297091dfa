// What the linker benches share: ports that answer nothing (every message
// box is "OK"), the element append and the stores of a fresh link.
#pragma once
#include <string>

#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "startup/state.h"
#include "bench_temp.h"

class SilentBenchUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t, const std::string&) override { return kAnswerOk; }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

struct LinkBenchPorts {
  SilentBenchUi ui;
  ViewHooks view;
  EventPump events;
  ControllerLinkHooks link;
  LinkHost host;
  LinkMachining machining;
  LinkTextLayout textLayout;
  LinkBenchPorts() {
    UiPort().Install(&ui);
    ViewHooksPort().Install(&view);
    EventPumpPort().Install(&events);
    ControllerLinkPort().Install(&link);
    LinkHostPort().Install(&host);
    LinkMachiningPort().Install(&machining);
    LinkTextLayoutPort().Install(&textLayout);
  }
};

// Appends r as the drawing's next element.
inline void AppendBenchElement(const ElementRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
}

// Empty element and program stores, the linker's state reset.
inline void OpenLinkBenchStores() {
  bench_support::MakeBenchFolder("zarn-bench");
  ResetCoreState();
  ResetStartupState();
  ResetLinkerState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  OpenProgramStore();
}
