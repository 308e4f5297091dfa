// Inside the drawing-command engine: the steps of the tangent, dimension,
// text, information-text and marker commands, and the few building blocks
// those families share. The click routing calls the steps through its table.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

// ---- Shared building blocks.
// gCurrentElement moved onto layer, in that layer's colour.
void PutCurrentElementOnLayer(int16_t layer);
// The record at a global index; false when it cannot be read.
bool ReadElementAt(int32_t index, ElementRecord& out);
// The element just written painted persistently, the cursor cross drawn
// again around it (the busy mark on meanwhile).
void PaintNewestAndCross();

// ---- Tangents (1035, 1073, 1074).
void TangentFirstClick();
void TangentLaterClick();
void CircleTangentLaterClick();
// ---- Dimensions (1036 to 1040).
void LinearDimensionClick();
void RadiusDimensionFirstClick();
void RadiusDimensionLaterClick();
void AngleDimensionFirstClick();
void AngleDimensionLaterClick();
// ---- Text frames and positions (1015, 1031, 1083, 1084; 1050, 1051).
void TextFrameFirstClick();
void TextFrameLaterClick();
void TextPositionClick();
// ---- Texts on an arc (1136, 1137).
void ArcTextFirstClick();
void ArcTextLaterClick();
// ---- Text correction (1024).
void CorrectTextClick();
// ---- Information texts (1119 to 1125).
void InfoTextClick();
// ---- Machining markers.
void TechnologyFirstClick();      // 1001
void TechnologyLaterClick();
void AddTechnologyFirstClick();   // 1117
void AddTechnologyLaterClick();
void ReferencePointClick();       // 1010
void WorkZeroPointClick();        // 1032
void UnclampPositionClick();      // 1033
void ClampingClick();             // 1034
