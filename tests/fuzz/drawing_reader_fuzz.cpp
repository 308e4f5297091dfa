// libFuzzer target: any bytes as a drawing file, through the version
// detector and the reader of the current format. A file must either load or
// leave an empty drawing; it may never crash or read past a table.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/ports.h"
#include "files/state.h"
#include "startup/ports.h"
#include "fuzz_support.h"

namespace {

std::string gPath;

// The ports a load uses, with neutral implementations.
void InstallQuietPorts() {
  static ViewHooks view;
  static PolygonCurveBuilder curves;
  static SettingsHooks settings;
  static DrawingFileHooks fileHooks;
  static FileCommandHooks fileCommands;
  ViewHooksPort().Install(&view);
  CurveBuilderPort().Install(&curves);
  SettingsHooksPort().Install(&settings);
  FileHooksPort().Install(&fileHooks);
  FileCommandPort().Install(&fileCommands);
}

void Setup() {
  InstallQuietPorts();
  const std::string folder = PrepareFuzzTarget("fuzz");
  gPath = folder + "/input.cad";
  OpenElementStore();
  OpenProgramStore();
  OpenTriangleStore();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  if (std::FILE* f = std::fopen(gPath.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  const int16_t version = DetectDrawingFileVersion(gPath);
  // Every input goes through the current reader, whatever the detector says.
  const bool loaded = LoadCadDrawingFile(gPath);
  if (!loaded && (gElementCount != 1 || gTextCount != 1 || gTechnoCount != 1 || gTriangleCount != 0))
    std::abort();  // a refused file must leave an empty drawing
  (void)version;
  // A loaded drawing refers only to entries it holds.
  for (int32_t i = 1; loaded && i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full) break;
    const ElementRecord& r = gElementStore[slot];
    const int32_t ref = r.refIndex;
    bool bad = false;
    if (r.type == kElTechnology) bad = ref < 0 || ref >= gTechnoCount;
    if (r.type == kElAddTechnology) bad = ref < 0 || ref >= gAddTechnoCount;
    if (r.type == kElStrokeLabel || r.type == kElRichLabel) bad = ref < 0 || ref >= gTextCount;
    if (r.type == kElPicture) bad = ref < 0 || ref > gPictureCount;
    if (r.type == kElZoneStl) bad = r.triFirst < 0 || r.triLast >= gTriangleCount;
    if (bad) std::abort();
  }
  ClearDrawingAfterFailedLoad();
  return 0;
}
