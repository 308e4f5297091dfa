// Tool measurement on the lathe.
#include "machine/manual/tool_measure.h"

#include <cmath>

#include "core/text/number_format.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// round(v) = floor(v + 0.5): halves go upward here.
int32_t RoundUp(double v) { return SaturateToInt32(std::floor(v + 0.5)); }

}  // namespace

int32_t ToolMeasureOffset(const ToolMeasureInput& in, int32_t machineX, int32_t machineZ) {
  const double m = in.measureValue, s = in.toolSize;
  // A length of 30 and a parting width of 3 give 3150, so machine X 10000 stores 6850.
  if (in.axis == 1) return machineX - RoundUp((in.sizedTool ? m + s / 2 : m) * 100);
  // Factor 50 converts mm to 1/100 mm and halves diameters to radii: stock 40 and drill 10 add
  // 2500.
  return machineZ + RoundUp((in.sizedTool ? s + m : m) * 50);
}

bool StoreToolMeasurement(const ToolMeasureInput& in) {
  // Index kToolCount is itself valid, since entry 0 stands for no tool.
  if (gActiveTool < 0 || gActiveTool > kToolCount) return false;
  ToolEntryRecord& t = gToolTable[static_cast<size_t>(gActiveTool)];
  const int32_t offset = ToolMeasureOffset(in, gZarnMachinePos[0], gZarnMachinePos[2]);
  if (in.axis == 1) t.radius = offset;
  else t.length = offset;
  return true;
}
