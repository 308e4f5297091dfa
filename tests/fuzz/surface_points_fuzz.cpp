// libFuzzer target of the surface point files: any bytes through the whole
// import; the first byte answers the import's two windows (element kind,
// optimising, negative heights, rows along Y, the size across). Nothing may
// crash; an import adds a zone with its sections or nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/ports.h"
#include "files/state.h"
#include "model3d/zones/surface_import.h"
#include "model3d/zones/surface_state.h"
#include "fuzz_support.h"

namespace {

std::string gPath;

class FirstByteDialogs final : public SurfaceImportDialogs {
 public:
  void ShowFrmSurface() override {
    gSurfImportElementKind = static_cast<int16_t>(answers & 1);
    gSurfImportOptimize = static_cast<int16_t>((answers & 2) ? -1 : 0);
    gSurfImportNegative = static_cast<int16_t>((answers & 4) ? -1 : 0);
    gSurfImportAlongY = static_cast<int16_t>((answers & 8) ? -1 : 0);
  }
  void ShowFrmSurfImport() override {
    // 0 is "Abbrechen"; else 1 mm to 100 m across.
    const int size = answers >> 4;
    gSurfImportSizeAcross = size == 0 ? 0 : SurfImportSizeOfEntry(size * size * 400.0);
  }
  uint8_t answers = 0;
};

void Setup() {
  static ViewHooks view;
  static DrawingFileHooks fileHooks;
  static FileCommandHooks fileCommands;
  ViewHooksPort().Install(&view);
  FileHooksPort().Install(&fileHooks);
  FileCommandPort().Install(&fileCommands);
  const std::string folder = PrepareFuzzTarget("surface-fuzz");
  gPath = folder + "/points.txt";
  OpenElementStore();
  OpenTriangleStore();
}

void ResetStores() {
  CloseElementStore();
  gElementCount = 1;
  gDeletedElementCount = 0;
  gElementStoreHasRoom = -1;
  OpenElementStore();
  gTriangleCount = 0;
  gSurfacePoints.clear();
  gSurfacePointCount = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  ResetStores();
  if (size == 0) return 0;
  FirstByteDialogs dialogs;
  dialogs.answers = data[0];
  if (std::FILE* f = std::fopen(gPath.c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
  }
  const int32_t before = gElementCount;
  ImportSurfacePointFile(gPath, dialogs);
  if (gElementCount != before && gElementCount < before + 2) std::abort();  // a zone needs a section
  return 0;
}
