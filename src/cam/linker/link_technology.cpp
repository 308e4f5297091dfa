// Per-technology link state.
#include "cam/linker/link_technology.h"

#include <algorithm>
#include <cmath>

#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "cam/linker/techno_order.h"
#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"
#include "machine/cycles/cycle_state.h"

namespace {

constexpr int16_t kAuxLayer = 10;
constexpr int16_t kKindAnglePocket = 8;
constexpr int16_t kKindContourPocket = 32;
constexpr int16_t kKindPerElement = 64;
constexpr int16_t kKindParting = 128;
constexpr int16_t kKindInnerTurning = 256;
constexpr int16_t kKindFaceTurning = 1024;
constexpr int16_t kZoneStl = 3;

// Gives 0 both for a number outside the table and for an entry whose radius is 0, so a caller
// cannot tell the two apart. For the main tool that 0 becomes an error, for the second tool it
// just means there is none.
int32_t ToolTableRadius(int16_t tool) {
  if (tool < 0 || static_cast<size_t>(tool) >= gToolTable.size()) return 0;
  return gToolTable[static_cast<size_t>(tool)].radius;
}

// Finds the marker of the technology; false when it has none.
bool FindMarker(int16_t technoIndex, int16_t& error) {
  // The scan starts at index 1 and stops at the first match, so of several markers of one
  // technology the lowest index counts.
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* e = LinkElement(i, error);
    // The false here looks like "no marker", which is why the caller tests error before it uses
    // the result.
    if (e == nullptr) return false;
    if (e->deleted != 0 || e->layer != kAuxLayer || e->type != kElTechnology || e->refIndex != technoIndex) continue;
    // The index is kept because the end of LoadLinkTechnology repaints this same element from
    // linking to linked.
    gLinkElementNo = i;
    gLinkPosX = e->linkX1;
    gLinkPosY = e->linkY1;
    PaintElementLinkState(i, kPaintLinking, error);
    return true;
  }
  return false;
}

}  // namespace

// The code is twice the whole part of the feed and at least 2, while linkFeed keeps the fraction:
// 7.6 gives code 14 and feed 7.6. An error set earlier is not cleared here.
void ComputeLinkFeed(float feed, int16_t& code, float& linkFeed, int16_t& error) {
  const int32_t maxCode = gLowPortFlag != 0 ? 2 * gCutMaxFeed[0] : 400;
  const int32_t whole = static_cast<int32_t>(std::floor(feed));
  const int32_t c = 2 * std::max<int32_t>(1, whole);
  code = static_cast<int16_t>(std::clamp<int32_t>(c, INT16_MIN, INT16_MAX));
  linkFeed = feed;
  // A feed from 999 up to just below 1000 lands here. It returns before the range test, so it
  // passes even where the limit is 400.
  if (c == 1998) {
    code = 1000;
    linkFeed = 1000.0f;
    return;
  }
  // The lower bound above turns a feed of 0 into code 2, so 0 needs its own test; 0.5 also gives 2
  // and is accepted.
  if (c < 2 || c > maxCode || feed == 0.0f) error = kLinkErrFeed;
}

// Works in a fixed order: reset the link state, find the marker, decode the flag words, then
// convert lengths and pick the tool. After the marker is found, a feed or tool error does not stop
// the loading; later checks run only while error is 0, so the first error is the one reported.
void LoadLinkTechnology(int16_t& technoIndex, int16_t& error) {
  // Must come before the reset, which clears gLinkDosing. The saved value decides further down
  // whether the end of dosing calls for start actions.
  if (gLinkOrderPos > 1) gLinkPrevDosing = gLinkDosing;
  gLinkClockwise = 1;
  gCorrectionSide = gLinkStartActions = gLinkEndActions = gLinkIntervalTiming = gContourState = 0;
  gLinkFirstPartFlags = gLinkDosing = gLinkStartExtra = gLinkDepthControlOn = gLinkPocketKind = 0;
  gLinkZShift = 0;
  gLinkZoneKind = gLinkThreadKind = gTurningKind = gLinkDosingOptions = gLinkUAxisPositioning = 0;
  gLinkAddTechnoPoints = gLinkStlFlag = gLinkHasSecondTool = gPerElementLinkMode = 0;
  gLinkPocketAngle = gLinkOverlap = 0.0f;
  gLinkLatheStartPending = -1;
  error = 0;
  if (technoIndex < 1 || static_cast<size_t>(technoIndex) >= gTechnoTable.size()) {
    error = kLinkErrNoElement;
    return;
  }
  const TechnoRecord t = gTechnoTable[static_cast<size_t>(technoIndex)];

  const bool marker = FindMarker(technoIndex, error);
  if (error != 0) return;
  // Set before the marker test, so number, layer and kinds are those of this technology even when
  // it fails for lack of a marker.
  gLinkZoneKind = t.targetKind;
  gLinkThreadKind = t.isThread;
  gLinkTechnoNumber = t.number;
  gLinkMachiningKind = t.machiningKind;
  gLinkLayer = t.layer;
  // Number 0 is the single-part case, whose error also carries the layer: with a base of 66, layer
  // 3 reports 69.
  if (!marker) {
    // Without a marker there is no start: the values of the technology before
    // it must not be taken for its own.
    error = static_cast<int16_t>(t.number == 0 ? kLinkErrNoElement + t.layer : kLinkErrNoElement);
    return;
  }

  const int16_t action = t.stopFlags;
  if (gLinkZoneKind == kZoneStl) {
    gLinkFirstPartFlags = static_cast<int16_t>(t.stlPassFlags & 3);
  } else {
    // The kinds from 64 up are linked element by element; the smaller ones, pockets included, go
    // through the contour branch below.
    if (t.machiningKind >= kKindPerElement) gPerElementLinkMode = -1;
    if (gLatheMode != 0 && gPerElementLinkMode != 0) {
      if (t.machiningKind == kKindParting) {
        gContourState = kKindParting;
      } else {
        gContourState = 3;
        gTurningKind = t.machiningKind == kKindInnerTurning ? 1 : t.machiningKind == kKindFaceTurning ? 2 : 0;
      }
      gTurningCorrection = t.pathCorrection;
    } else {
      // The kind itself serves as the contour state unless a pocket replaces it. Kind 32 with
      // number 0 gives pocket kind 2 and state 2; with number 5 it gives state 1 and correction
      // side 1. A pocket numbered above 999 keeps state 32.
      gContourState = t.machiningKind;
      if (t.machiningKind == kKindAnglePocket) gLinkPocketKind = 1;
      if (t.machiningKind == kKindContourPocket) gLinkPocketKind = 2;
      if (gLinkPocketKind != 0) {
        if (t.number == 0) {
          gContourState = 2;
        } else if (t.number <= 999) {
          gContourState = 1;
          gCorrectionSide = 1;
        }
      }
    }
    gLinkClockwise = static_cast<int16_t>(t.millingFlags & 1);
    // In this branch the variable is a plain on/off flag, with -1 for on; in the STL branch it
    // holds the two low pass bits instead.
    if ((action & 0x4000) != 0) gLinkFirstPartFlags = -1;
  }

  // The low byte interleaves two sets of actions: bits 1, 3, 5 and 7 belong to the end, bits 0, 2,
  // 4 and 6 to the start. A value of 0x03 therefore switches on both.
  if ((action & 0xaa) != 0) gLinkEndActions = -1;
  if ((action & 0x55) != 0) gLinkStartActions = -1;
  if ((action & 0xc00) != 0) {
    gLinkDosing = -1;
    gLinkDosingOptions = t.further108;
  } else if (gLinkPrevDosing != 0) {
    gLinkStartActions = -1;
  }
  if ((action & 0x2000) != 0) gLinkStartExtra = gLinkStartActions = -1;
  if ((action & 0x1000) != 0) gLinkIntervalTiming = -1;

  if (gUAxisUse == 2 && (t.uAxisFlags & 1) != 0) gLinkUAxisPositioning = -1;
  if ((t.uAxisFlags & 2) != 0) gLinkAddTechnoPoints = -1;
  if (gLatheMode == 0) {
    if ((t.further122 & 1) != 0) gLinkStartActions = -1;
    if ((t.further122 & 2) != 0) gLinkEndActions = -1;
  }
  if ((TechnoSpindleWord(t) & 1) != 0) gLinkStartActions = -1;
  if ((t.millingFlags & 2) != 0) gLinkDepthControlOn = -1;

  ComputeLinkFeed(t.feed, gLinkFeedCode, gLinkFeed, error);

  const int16_t unit = AxisUnitFactor();
  // A pocket keeps the side chosen above; overwriting it here would lose the 1 set for numbered
  // pockets.
  if (gLinkPocketKind == 0) gCorrectionSide = t.pathCorrection;
  // Computed for the first technology of the order only and then shared by the following ones.
  // With a unit factor of 1, a distance of 300 gives 300 and a gap of 30, while a distance of 5 is
  // raised to 20 and its gap to 10.
  if (gLinkOrderPos == 1) {
    gLinkSafeZ = std::max<int32_t>(unit * t.safetyDistance, 20 * unit);
    gLinkSafeGap = std::max<int32_t>(gLinkSafeZ / 10, 10 * unit);
  }
  gLinkTotalDepth = t.totalDepth * unit;
  gLinkInfeed = t.partialInfeed * unit;
  gLinkFirstDepth = t.firstStepDepth * unit;
  gLinkZShift = t.zZeroShift * unit;
  // The tool comes from the tool table when the changer is on, except for lathe mode on a lathe;
  // otherwise the sizes in the record count.
  if (gToolChangerOn == -1 && !(gLatheMode != 0 && gMachineIsLathe != 0)) {
    gLinkToolRadius = unit * ToolTableRadius(t.toolNumber);
    if (ToolTableRadius(t.toolNumber) <= 0 && error == 0) error = kLinkErrToolTable;
    // Doubled because the table holds radii, while gLinkSecondTool is a diameter, as in the other
    // branch.
    gLinkSecondTool = 2 * unit * ToolTableRadius(t.stlFinishToolNumber);
  } else {
    // The half is cut to a whole number before scaling: a diameter of 5 with factor 10 gives 20,
    // not 25, and a diameter of 1 gives radius 0.
    gLinkToolRadius = static_cast<int32_t>(std::nearbyint(std::floor(t.toolDiameter / 2.0) * unit));
    gLinkSecondTool = unit * t.stlFinishToolDiameter;
  }
  gLinkPocketEdge = t.pocketEdge * unit;

  gLinkPocketAngle = static_cast<float>(t.pocketAngle) / 100.0f;
  gLinkOverlap = static_cast<float>(t.overlapFactor) / 100.0f;
  if (gLinkIntervalTiming != 0) {
    gLinkIntervalOnTime = t.intervalOnTime;
    gLinkIntervalOffTime = t.intervalOffTime;
  }
  if (gLatheMode != 0) {
    gTurningSpindleSpeed = t.uAxisRpm;
    gLinkLatheStartU = t.uStartPosition;
    gLinkLatheStartV = t.uOffset;
    gLinkLatheStartMask = t.uCountMinusOne;
    gLinkThreadPitch = t.threadPitch;
  }
  // Filled purely by position, so the order of these values has to stay in step with the
  // declaration.
  gLinkStlValues = {t.stlFinishFeed,
                    static_cast<float>(t.stlSkin),
                    static_cast<float>(t.stlRoughStepDivider),
                    static_cast<float>(t.stlRoughPathSpacing),
                    static_cast<float>(t.stlFinishStepDivider),
                    static_cast<float>(t.stlFinishPathSpacing),
                    static_cast<float>(t.stlFinishPartialInfeed),
                    static_cast<float>(t.stlFinishTotalDepth),
                    t.stlFormFlags != 0 ? -1.0f : 0.0f,
                    static_cast<float>(t.stlRoughStrategy),
                    static_cast<float>(t.stlFinishStrategy)};
  if ((t.stlPassFlags & 4) != 0) gLinkStlFlag = -1;
  gCurrentHelixOn = t.helixOn;
  gCurrentHelixPercent = t.helixRadiusPercent;
  if (gLinkSecondTool > 0) gLinkHasSecondTool = -1;

  // A radius of 0 is refused only where the path depends on it; without correction and in other
  // contour states it passes.
  if (error == 0 && (gCorrectionSide != 0 || gContourState == 2 || gContourState == 4) && gLinkToolRadius == 0)
    error = kLinkErrNoToolRadius;
  // After an error the marker keeps the linking paint that FindMarker gave it.
  if (error == 0) PaintElementLinkState(gLinkElementNo, kPaintLinked, error);
}
