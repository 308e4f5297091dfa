// The neutral ports of the drawing benchmarks: a quiet message box and
// status bar, no frame, no window, no painting.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "cam/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/ports.h"
#include "drawing/display/draw_frame.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/ports.h"

namespace bench_support {

// A fresh temporary folder for the bench's files, with TMPDIR pointed into
// it; when the program ends the stores are closed and the folder goes.
inline std::string MakeBenchFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) std::abort();
  setenv("TMPDIR", pattern.c_str(), 1);
  // The name kept apart: the handler runs after local strings are gone.
  static const std::string* toRemove = nullptr;
  toRemove = new std::string(pattern);
  std::atexit([] {
    CloseAllStores();
    std::error_code ignored;
    std::filesystem::remove_all(*toRemove, ignored);
  });
  return pattern;
}

class QuietUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t, const std::string&) override { return kAnswerNo; }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

struct NeutralDrawingPorts {
  QuietUi ui;
  ViewHooks view;
  EventPump events;
  MainNeighbours neighbours;
  NullDrawFrame frame;
  NullViewControls controls;
  DrawingAreaHost host;
  GeometryViewHooks geometry;
  ZoneDeletions zones;
  DeferredPainters deferred;
  NeutralDrawingPorts() {
    UiPort().Install(&ui);
    ViewHooksPort().Install(&view);
    EventPumpPort().Install(&events);
    MainNeighboursPort().Install(&neighbours);
    DrawFramePort().Install(&frame);
    ViewControlsPort().Install(&controls);
    DrawingAreaHostPort().Install(&host);
    GeometryViewPort().Install(&geometry);
    ZoneDeletionsPort().Install(&zones);
    DeferredPaintersPort().Install(&deferred);
  }
};

// Writes r at gElementCount and commits it, as the drawing commands append.
inline void AppendRecord(const ElementRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
}

}  // namespace bench_support
