// What the simulation benchmarks share: a window thread that runs every post
// at once, the program store, the three views and a fresh pass.
#pragma once
#include <functional>
#include <memory>

#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/sim_picture.h"
#include "platform/system_figures.h"
#include "sim/ports.h"
#include "sim/sim_clock.h"
#include "sim/state.h"
#include "sim/views.h"
#include "startup/state.h"

namespace sim_bench {

// The window thread of the bench runs every post at once, on the poster's thread.
class AtOnce final : public ZarnWindowThread {
 public:
  void Post(std::function<void()> call) override { call(); }
  bool IsCurrent() override { return true; }
};

inline AtOnce gWindow;
inline NeutralSimHost gHost;
inline std::unique_ptr<SimPicture> gPictures[3];

inline void Put(int32_t index, const ProgramRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekProgramRecord(index, slot, block, -1, full);
  gProgramStore[slot] = r;
  gProgramStore.MarkCurrentBlockChanged();
}

inline void Prepare() {
  ResetCoreState();
  ResetStartupState();
  ResetMachineState();
  ResetDrawingState();
  ResetSimState();
  ResetSystemFigures();
  SizeRecordStoreBlocks();
  OpenProgramStore();
  InstallZarnWindowThread(&gWindow);
  SimHostPort().Install(&gHost);
  InstallSimClock(nullptr);
  gMainWindowMode = 1;
  gWorkAreaWidth = 20000;
  gWorkAreaHeight = 15000;
  gTableTravel = {30000, 30000, 10000, 1200, 0};
  const int32_t sizes[3][2] = {{402, 302}, {112, 302}, {402, 110}};
  for (int v = 0; v < 3; ++v) {
    gPictures[v] = std::make_unique<SimPicture>(sizes[v][0], sizes[v][1], 0);
    gSimViewDevices[static_cast<size_t>(v)] = gPictures[v].get();
  }
  SetSimPictureBounds(402, 302, 110, 112);
}

inline void StartPass() {
  SetupSimViewTable();
  gSimZeroX = gSimZeroY = 0;
  gSimZeroZ = 6000;
  gSimPosX = gSimPosY = 0;
  gSimPosZ = 5800;
  gSimPathColour = kSimPalette12;
  gSimColorAir = kSimPalette10;
  ClearSimPictures();
  SetupSimPictures();
  gSimAbortRequested = 0;
}

}  // namespace sim_bench
