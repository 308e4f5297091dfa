// libFuzzer target of the digitised point files: the bytes as points (12
// bytes each: X, Y, Z in hundredths of a millimetre), written by the
// digitising's point-file writer with an indent and read back by the surface
// import's reader, which must give the same points; the same points as an
// area's STL (the first byte picks the points per line), which the STL
// detection must take as binary and the import must read. Nothing may crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/ports.h"
#include "core/records/byte_io.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/ports.h"
#include "files/state.h"
#include "files/stl_file.h"
#include "machine/digitise/point_files.h"
#include "fuzz_support.h"
#include "surface_read_back.h"

namespace {

std::string gPath;

void Setup() {
  static ViewHooks view;
  static DrawingFileHooks fileHooks;
  ViewHooksPort().Install(&view);
  FileHooksPort().Install(&fileHooks);
  const std::string folder = PrepareFuzzTarget("digitise-fuzz");
  gPath = folder + "/points.txt";
  OpenElementStore();
  OpenTriangleStore();
}

// The file holds the value with two decimals through a single float: the
// last places of a large value may go.
bool Near(int32_t written, int32_t read) {
  const int64_t d = std::llabs(int64_t{written} - read);
  return d <= 1 + std::llabs(int64_t{written}) / 4000000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  if (size < 13) return 0;
  std::vector<SurfacePointRecord> points;
  for (size_t at = 1; at + 12 <= size && points.size() < 4096; at += 12) {
    SurfacePointRecord p;
    // Within the range a digitised point can have (the table's travel).
    p.x = GetI32LE(data + at) % 10000000;
    p.y = GetI32LE(data + at + 4) % 10000000;
    p.z = GetI32LE(data + at + 8) % 10000000;
    points.push_back(p);
  }
  int16_t runtimeError = 0;
  if (!WriteSurfacePointFile(gPath, points, static_cast<int32_t>(points.size()) - 1, data[0] % 15, runtimeError))
    std::abort();
  std::vector<std::array<int32_t, 3>> back;
  if (!ReadBackSurfacePoints(gPath, back) || back.size() != points.size()) std::abort();
  for (size_t i = 0; i < points.size(); ++i)
    if (!Near(points[i].x, back[i][0]) || !Near(points[i].y, back[i][1]) || !Near(points[i].z, back[i][2]))
      std::abort();
  // The area's STL: a grid of a x b points in serpentine order.
  const int32_t a = 2 + data[0] % 7;
  const int32_t b = static_cast<int32_t>(points.size()) / a;
  if (b >= 2) {
    const std::string stl = gPath + ".stl";
    if (!WriteSurfaceGridStl(a, b, points, stl, runtimeError)) std::abort();
    if (DetectStlFileKind(stl) != kStlBinary) std::abort();
    gTriangleCount = 0;
    gElementCount = 1;
    ImportStlModel(kStlBinary, stl, 0, 0, 0);
    gTriangleCount = 0;
    gElementCount = 1;
  }
  return 0;
}
