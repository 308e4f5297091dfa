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
#include "fuzz_support.h"

namespace {

std::string gPath;

void Setup() {
  static ViewHooks view;
  static DrawingFileHooks fileHooks;
  ViewHooksPort().Install(&view);
  FileHooksPort().Install(&fileHooks);
  const std::string folder = PrepareFuzzTarget("stl-fuzz");
  gPath = folder + "/input.stl";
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
