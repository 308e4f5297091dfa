// One row per older drawing version.
#include "files/legacy/legacy_readers.h"

#include <array>

#include "files/legacy/drawing_v1.h"
#include "files/legacy/drawing_v2.h"
#include "files/legacy/drawing_v3_v6.h"
#include "files/legacy/drawing_v7_v8.h"

namespace {

constexpr std::array<LegacyDrawingReaderFn, 9> kReaders = {
    nullptr,                // 0 is not an older version
    LoadCadDrawingFileV1,   // 1 keyword text
    LoadCadDrawingFileV2,   // 2
    LoadCadDrawingFileV3, LoadCadDrawingFileV4, LoadCadDrawingFileV5, LoadCadDrawingFileV6,
    LoadCadDrawingFileV7, LoadCadDrawingFileV8,
};

}  // namespace

LegacyDrawingReaderFn LegacyDrawingReader(int16_t version) {
  if (version < 1 || version > 8) return nullptr;
  return kReaders[static_cast<size_t>(version)];
}
