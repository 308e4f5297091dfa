// libFuzzer target: any bytes as an STL file, through the kind detector and
// both readers with the import around them. An import must either add its
// triangles with one zone element or leave the stores as they were; nothing
// may crash or read past the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/ports.h"
#include "files/state.h"
#include "files/stl_file.h"
#include "platform/system_figures.h"

namespace {

std::string gPath;

class QuietUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t, const std::string&) override { return 1; }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

void Setup() {
  static QuietUi ui;
  static ViewHooks view;
  static DrawingFileHooks fileHooks;
  UiPort().Install(&ui);
  ViewHooksPort().Install(&view);
  FileHooksPort().Install(&fileHooks);
  char folder[] = "/tmp/zarn-stl-fuzz-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  setenv("TMPDIR", folder, 1);
  gPath = std::string(folder) + "/input.stl";
  // Small store blocks, so block changes are part of every larger input.
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  SizeRecordStoreBlocks();
  OpenElementStore();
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
  const int16_t detected = DetectStlFileKind(gPath);
  if (detected != kStlNone && detected != kStlAscii && detected != kStlBinary) std::abort();
  // Both readers on every input, whatever the detector says.
  for (const int16_t kind : {kStlAscii, kStlBinary}) {
    const int32_t triangles = gTriangleCount, elements = gElementCount;
    ImportStlModel(kind, gPath, 0, 0, 0);
    const bool added = gElementCount == elements + 1;
    if (!added && (gElementCount != elements || gTriangleCount != triangles)) std::abort();
    if (added && gTriangleCount <= triangles) std::abort();
  }
  // Keep the stores small between inputs.
  gTriangleCount = 0;
  gElementCount = 1;
  return 0;
}
