// M97: the digitising kinds by gDigitiseKind.
#include "machine/digitise/digitise.h"

#include "machine/digitise/circle_figure.h"
#include "machine/digitise/digitise_state.h"
#include "machine/digitise/edge_contour.h"
#include "machine/digitise/edge_height_line.h"
#include "machine/digitise/rotation_digitise.h"
#include "machine/digitise/surface_digitise.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// All the given bits must be set: 0x90 needs both 0x80 and 0x10.
bool HasAll(int32_t bits) { return (gZarnFeatureFlags & bits) == bits; }

}  // namespace

// Clears err, then hands the settings to the routine for their kind; a kind outside 1 to 6
// digitises a rectangular area.
void RunDigitiseKind(int16_t& err) {
  err = 0;
  const DigitiseSettings& d = gDigitise;
  switch (d.kind) {
    case 1:
      DigitiseSingleSection(d.sectionLength, d.sectionStep, d.safetyDistance, d.sectionAxis, err);
      break;
    case 2:
      DigitiseSinglePoint(err);
      break;
    case 3:
      DigitiseEdgeContour(d.direction, d.resolutionX, d.resolutionY, static_cast<float>(d.feed), err);
      break;
    case 4:
      // This routine takes no err, so the caller sees 0 after kind 4.
      DigitiseEdgeHeightLine(d.direction, d.sectionStep, d.passDistance, d.passWidth, d.safetyDistance, d.feed);
      break;
    case 5: {
      // Only the lowest bit selects the axis: position 2 gives 0, position 3 gives 1.
      int16_t axis = static_cast<int16_t>(gUAxisMountPosition & 1);
      // Either complete pair of bits is enough. Without one, the retract settings are not used.
      if (HasAll(0x90) || HasAll(0x2080))
        DigitiseRotationWithRetract(d.startX, d.startY, d.angleStep, d.lengthX, d.lengthY, d.safetyDistance,
                                    d.retractUp, d.retractDown, d.resolutionX, d.resolutionY, axis, err);
      else
        DigitiseRotationWithSafetyLift(d.startX, d.startY, d.angleStep, d.lengthX, d.lengthY, d.safetyDistance,
                                       d.resolutionX, d.resolutionY, axis, err);
      break;
    }
    case 6:
      // The centre comes from its own globals, not from gDigitise.
      DigitiseCircleFigure(gCircleCentreX, gCircleCentreY, static_cast<float>(d.feed), err);
      break;
    default:
      // These are the masks of the rotation case with 0x400 added, so a controller with 0x90 alone
      // gets the plain area routine.
      if (HasAll(0x490) || HasAll(0x2480))
        DigitiseRectangularAreaFollowing(0, 0, d.startX, d.startY, d.lengthX, d.lengthY, d.safetyDistance,
                                         d.retractUp, d.retractDown, d.resolutionX, d.resolutionY, err);
      else
        DigitiseRectangularArea(0, 0, d.startX, d.startY, d.lengthX, d.lengthY, d.safetyDistance, d.resolutionX,
                                d.resolutionY, err);
      break;
  }
}
