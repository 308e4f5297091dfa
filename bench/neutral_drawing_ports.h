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
#include "bench_temp.h"

namespace bench_support {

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
