// The state one DXF import shares between its driver, the group-code reader,
// the entity readers and the block expansion; it lives until the next import
// (the driver still uses the layer table after the entity loop).
#pragma once
#include <array>
#include <cstdint>
#include <string>

// One DXF layer name met in an import or loaded from a ".cxf" file.
struct DxfLayerEntry {
  int16_t key = 0;     // manual assignment: -(index + 1), the layer elements carry until it is applied
  int16_t target = 0;  // manual assignment: layer 1..9, 0 not imported, negative not yet assigned
  std::string name;    // as read, trimmed, UTF-8
};

constexpr int16_t kDxfLayerTableLast = 1023;

// How layer names become layers (0 numbers or colour names, 1 order of first
// appearance, 2 and above manual) and the file mode of the manual way.
inline int16_t gDxfImportType = 0;
inline int16_t gDxfConfigMode = 0;
inline std::array<DxfLayerEntry, kDxfLayerTableLast + 1> gDxfLayerTable{};
inline int16_t gDxfLayerCount = -1;
// -1 once manual mapping appended a name the table did not hold.
inline int16_t gDxfNewLayerFound = 0;
// Names beyond the table's 1024 entries: how many, and (manual type) whether
// the shared overflow key was handed out.
inline int32_t gDxfLayerOverflowCount = 0;
// The layer the outermost INSERT with a code 8 imposes on its contents.
inline int16_t gDxfBlockLayer = 1;
inline int16_t gDxfBlockLayerSet = 0;
// The drawing scale factor of the fit (1 / k), 1 without a fit.
inline float gDxfScale = 1.0f;
// The entity being read belongs to a layout (group 67 = 1): it stores
// nothing.
inline bool gDxfPaperEntity = false;
inline int64_t gDxfFileLength = 0;
inline int64_t gDxfProgressPos = 0;
inline int16_t gDxfProgressPercent = 0;
inline int16_t gDxfProgressShown = -1;

// The key every name beyond the table's last entry shares under manual
// assignment; it has no table entry of its own.
constexpr int16_t kDxfOverflowKey = -(kDxfLayerTableLast + 2);

// Empties the layer table (keys, targets and names) and sets the count to -1.
void ClearDxfLayerTable();
void ResetDxfImportState();

// Manual assignment: the layer the shared overflow key was given in the
// dialog (negative while not assigned).
inline int16_t gDxfOverflowTarget = kDxfOverflowKey;
