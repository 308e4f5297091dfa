// libFuzzer targets of the foreign-format readers: any bytes as a DXF file
// (the whole import with layers by number, fit answered by the default
// button), as a ".cxf" layer-assignment file, or as an HPGL plot. Nothing may
// crash, read past the buffer or leave an element with a negative layer.
//   ZARN_IMPORT_FUZZ=1 DXF, 2 ".cxf", 3 HPGL
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/dxf/dxf_import.h"
#include "files/dxf/dxf_layers.h"
#include "files/dxf/import_host.h"
#include "files/dxf/state.h"
#include "files/hpgl/hpgl_import.h"
#include "files/ports.h"
#include "files/state.h"
#include "startup/state.h"
#include "fuzz_support.h"

namespace {

std::string gPath;

void Setup() {
  static ViewHooks view;
  static DrawingFileHooks fileHooks;
  static FileCommandHooks fileCommands;
  static ForeignImportHost host;
  ViewHooksPort().Install(&view);
  FileHooksPort().Install(&fileHooks);
  FileCommandPort().Install(&fileCommands);
  ForeignImportPort().Install(&host);
  const std::string folder = PrepareFuzzTarget("import-fuzz");
  gPath = folder + "/input";
  gDxfLayerOrderFolder = folder;
  gStrokeFontCount = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  if (std::FILE* f = std::fopen(gPath.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  CloseElementStore();
  gElementCount = 1;
  gDeletedElementCount = 0;
  gElementStoreHasRoom = -1;
  gTextCount = 1;
  gTextTableHasRoom = -1;
  OpenElementStore();
#if ZARN_IMPORT_FUZZ == 1
  // The manual type on every other input, so provisional keys are exercised.
  gDxfLayerAssignment = static_cast<int16_t>(size % 3);
  ImportDxfFile(gPath);
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full == 0 && gElementStore[slot].layer < 0) std::abort();
  }
#elif ZARN_IMPORT_FUZZ == 2
  if (ReadDxfLayerConfig(gPath)) {
    if (gDxfLayerCount < -1 || gDxfLayerCount > kDxfLayerTableLast) std::abort();
    if (!WriteDxfLayerConfig(gPath + ".out")) std::abort();
  } else if (gDxfLayerCount != -1) {
    std::abort();
  }
#else
  gHpglImportInch = static_cast<int16_t>(size % 2 == 0 ? 0 : -1);
  ImportHpglFile(gPath, 1);
#endif
  return 0;
}
