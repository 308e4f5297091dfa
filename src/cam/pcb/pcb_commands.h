// The board commands on the drawing: pads and tracks as outline lines on
// layer 1, the merge of the layer-1 outlines into closed contours, and the
// chaining of touching lines into polygon runs by layer. Each sets the undo
// point first, so one undo takes it back.
#pragma once
#include <cstdint>

#include "core/geometry/outline_geometry.h"

// ---- Pads and tracks.
// Points on layers 2..8 become octagonal pads, lines and polygon runs their
// two side lines at half the track width, with the sizes of gPcbLayerOptions.
// error: 0, or the failure flag of the store access that failed. A drawing
// scale above 2 (no whole board units per drawing unit) is refused with a
// message and leaves the drawing alone.
void GeneratePadsAndTracks(int16_t& error);
// The board scale factor: floor(1 / drawing scale + 0.5).
float PcbScaleFactor(float drawingScale);
void GenerateOctagonPad(int32_t x, int32_t y, int16_t layer, float t, int16_t& error);
void GenerateTrackOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t layer, float t, int16_t& error);

// ---- Outline merge.
// Replaces the live lines, polygon records and rectangles of layer 1 by the
// outer contours of their union: error 0, 34 (element store full), 64 (no
// memory for the segments), 126 (stopped by Esc or the right button) or the
// failure flag of a store access.
void MergePcbOutlines(int16_t& error);

// ---- Polygon runs by layer.
// Bit i of mask: layer i + 1. The loose lines and polygon records of each such
// layer whose ends meet within one hundredth become polygon runs (a chain of
// one becomes a line); the pieces are flagged deleted.
void GenerateLayerPolygons(int16_t mask, int16_t& error);
