// Tool measurement on the lathe: with the tool touching the stock, the
// stock's diameter (axis X) or length (axis Z), and for a drill or a
// parting tool its size, give the tool's offset against the machine position
// of the measured axis, stored in the active tool's entry of gToolTable.
#pragma once
#include <cstdint>

// What the measurement dialog hands over: the axis (gToolMeasureAxis: 0 X,
// measured on the machine's Z axis; 1 Z, on the machine's X axis), the stock
// value M and the tool size S in mm, and whether the tool is a drill (X) or
// a parting/grooving tool (Z), which is when S counts.
struct ToolMeasureInput {
  int16_t axis = 0;
  double measureValue = 0;
  double toolSize = 0;
  bool sizedTool = false;
};

// The offset in 1/100 mm: axis X machine Z + the stock radius (plus the
// drill's radius); axis Z machine X - the stock length (minus half the
// parting tool's width). Sums in floating point, rounded halves upward.
int32_t ToolMeasureOffset(const ToolMeasureInput& in, int32_t machineX, int32_t machineZ);

// Stores the offset of the current machine position (gZarnMachinePos) in
// the active tool's entry: length for axis X, radius for axis Z. With no
// tool in the spindle (gActiveTool 0) that is entry 0, the state without a
// tool. False, storing nothing, for an index outside the table.
bool StoreToolMeasurement(const ToolMeasureInput& in);
