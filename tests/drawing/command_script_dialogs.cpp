// The array and properties dialogs' values for the command scripts.
#include <cstdio>

#include "cam/geometry/state.h"
#include "command_script.h"

// The angle is kept in 1/100 degree: 4505 with a count of 6 reads "45.05, 6", and the two-digit
// remainder keeps the zero after the point.
std::string CircularArrayProposal() {
  char shown[48];
  std::snprintf(shown, sizeof shown, "%d.%02d, %d", gRotateAngle / 100, gRotateAngle % 100, gRotateCopyCount);
  return shown;
}

void StoreCircularArrayAnswer(int32_t angle, int32_t count) {
  gRotateAngle = angle;
  gRotateCopyCount = count;
}

void StorePropertiesAnswer(const std::array<int16_t, 6>& o) {
  gCadPropsOptions = {o[0], o[1], o[2], o[3], o[4], o[5]};
}
