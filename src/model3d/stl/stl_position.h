// The machining position of an STL zone and its section plane: the model
// turned back by the position angles and scaled, stored in the zone element
// of the drawing (the old element flagged deleted, undoable); and the cut of
// the positioned model at a distance below its top.
#pragma once
#include <cstdint>

// ResetModel3dState (model3d/state.h) puts them back as at program start.
// The position angles as the user entered them (degrees).
inline float gStlPositionAngleX = 0, gStlPositionAngleY = 0, gStlPositionAngleZ = 0;
// Top and foot of the positioned working copy (hundredths; top 0).
inline float gStlCutZMax = 0, gStlCutZMin = 0;

// Model angles 360 - angle (wrapped), one scale for all three axes, the
// extent from the turned box; the zone element in the drawing replaced by the
// changed one. False when the element store was full (the zone's fields in
// gCurrentZoneElement keep the new values).
bool StoreStlMachiningPosition(float angleX, float angleY, float angleZ, float scale);
// A fresh positioned working copy; sets gStlCutZMax and gStlCutZMin.
void PositionStlSectionModel(int16_t& error);
// The cut at distance (mm) below the top: false with message 4996 when it
// lies outside the model (nothing cut). The elements appended are painted.
bool CutStlSectionAtDistance(double distance);
