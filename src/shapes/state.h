// Global state of the shape generators that no lower area keeps: the
// picture being placed, the hatch settings and the gear values. The symbol
// buffer's count and the placement state are the symbol readers'
// (files/legacy/state.h), the picture table the drawing files'
// (files/state.h).
#pragma once
#include <cstdint>
#include <string>

// The picture file loaded for placing.
inline std::string gPicturePath;

void ResetShapesState();

// ---- Hatching: the step between neighbouring scan lines (1/100 mm), the
// direction (0 vertical, 1 horizontal, 2 at 45 degrees, 3 at 135 degrees; any
// other value counts as 0) and the target layer (0 layer 9, else the current
// layer). Spacing and direction start again with every new drawing; the
// layer choice lasts the whole run.
inline int32_t gHatchSpacing = 1000;
inline int16_t gHatchDirection = 0;
inline int16_t gHatchLayerChoice = 0;
// The range of the spacing, 0.10 to 999.99 mm.
inline constexpr int32_t kMinHatchSpacing = 10;
inline constexpr int32_t kMaxHatchSpacing = 99999;
void ResetHatchForNewDrawing();

// ---- Gears and racks, as the gear dialog stores them: the module (mm), the
// number of teeth, the construction points along one involute (10 to 40),
// the bore (external gear) or the ring's outer diameter (internal gear) in
// 1/100 mm, and -1 for a horizontal rack (0 vertical). For a rack
// gGearDiameter and gGearPreviewSize are the signed width and height of the
// placement box; for a gear gGearPreviewSize is the preview circle's radius.
inline float gGearModule = 0.3f;
inline int16_t gGearToothCount = 13;
inline int16_t gGearResolution = 20;
inline int32_t gGearDiameter = 0;
inline int32_t gGearPreviewSize = 0;
inline int16_t gRackHorizontal = -1;
