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
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/ports.h"
#include "files/state.h"
#include "platform/system_figures.h"
#include "startup/ports.h"

namespace {

std::string gPath;

// Boxes answered with their default button, nothing shown.
class QuietUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t flags, const std::string&) override {
    return DefaultAnswerOfFlags(flags);
  }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

// The ports a load uses, with neutral implementations.
void InstallQuietPorts() {
  static QuietUi ui;
  static ViewHooks view;
  static PolygonCurveBuilder curves;
  static SettingsHooks settings;
  static DrawingFileHooks fileHooks;
  static FileCommandHooks fileCommands;
  UiPort().Install(&ui);
  ViewHooksPort().Install(&view);
  CurveBuilderPort().Install(&curves);
  SettingsHooksPort().Install(&settings);
  FileHooksPort().Install(&fileHooks);
  FileCommandPort().Install(&fileCommands);
}

void Setup() {
  InstallQuietPorts();
  char folder[] = "/tmp/zarn-fuzz-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  setenv("TMPDIR", folder, 1);
  gPath = std::string(folder) + "/input.cad";
  // Small store blocks, so block changes are part of every larger input.
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  SizeRecordStoreBlocks();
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
