// Drawing limits: the axis-parallel box that the live elements of the chosen
// layers and section occupy, and the four routines that grow a box by an arc,
// a curve run, a circle and a single-stroke text. Coordinates in hundredths of
// a millimetre, angles in radians.
#pragma once
#include <cstdint>
#include <string>

// Flags of ComputeDrawingLimits; bits 0-9 are layers 1-10.
constexpr int16_t kLimitsLayerBits = 0x03FF;
constexpr int16_t kLimitsCurrentSection = 0x0400;  // section gCurrentSection, else section 0
constexpr int16_t kLimitsVisibleLayers = 0x0800;   // start from the visible layers
constexpr int16_t kLimitsMaskLayers = 0x1000;      // AND the layer bits
constexpr int16_t kLimitsMachining = 0x2000;       // without layer 9, with layer 10, no clamps
constexpr int16_t kLimitsSimulation = 0x4000;      // also without unclamp text and markers

// Start values of the box: minimum above maximum, nothing found.
constexpr int32_t kLimitsEmptyMin = 2000000000;
constexpr int32_t kLimitsEmptyMax = -2000000000;

// Walks the element store once. error is 0, or the store's failure; on a
// failure the box keeps what it grew so far.
void ComputeDrawingLimits(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY, int16_t flags,
                          int16_t& error);
// The arc from startAngle with increasing angle to endAngle.
void ExtendLimitsByArc(int32_t centreX, int32_t centreY, int32_t radius, float startAngle, float endAngle,
                       int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY);
void ExtendLimitsByCircle(int32_t centreX, int32_t centreY, int32_t radius, int32_t& minX, int32_t& minY,
                          int32_t& maxX, int32_t& maxY);
// The control polygon and the curve of the run holding elementIndex.
void ExtendLimitsByPolyline(int32_t elementIndex, int16_t& error, int32_t& minX, int32_t& minY, int32_t& maxX,
                            int32_t& maxY);
// The end points of the strokes of a single-stroke text, slanted, rotated and
// mirrored (mirror bit 0 in x, bit 1 in y) as the painter draws them.
void ExtendLimitsByText(int32_t originX, int32_t originY, const std::string& text, int16_t fontIndex,
                        float rotation, float slant, int32_t height, int16_t spacing, int16_t mirrorFlags,
                        int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY);
