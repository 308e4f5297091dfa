// One row per older drawing version.
#include "files/legacy/legacy_readers.h"

#include <array>

#include "files/legacy/drawing_v1.h"

namespace {

constexpr std::array<LegacyDrawingReaderFn, 9> kReaders = {
    nullptr,                // 0 is not an older version
    LoadCadDrawingFileV1,   // 1 keyword text
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

LegacyDrawingReaderFn LegacyDrawingReader(int16_t version) {
  if (version < 1 || version > 8) return nullptr;
  return kReaders[static_cast<size_t>(version)];
}
