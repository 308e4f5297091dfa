// Reset of the linker's globals.
#include "cam/linker/state.h"

#include "machine/cycles/cycle_state.h"

// Puts the linker's globals back to their start values in one straight run, with no branches. Most
// of them become 0 or empty; the others start at a value that already has a meaning, such as -1
// for a last index with nothing before it, 1 for the first order position and 255 for a relay
// pattern with all relays off.
void ResetLinkerState() {
  // The unused entry 0 has to stay: ComputeTechnoChangeFlags takes size() - 1 as the number of
  // positions, and an empty vector would wrap that to a huge size_t.
  gTechnoOrder.assign(1, 0);
  gLinkNotes.clear();
  gLinkNotesHeld = false;
  gTechnoKindByOrder.assign(1, 0);
  // The name is a reference to gProgramAppendIndex, so the program list's own append index goes
  // back to 0 here.
  gLinkAppendIndex = 0;
  gProgramRecordIndex = -1;
  gLinkOrderPos = 1;
  gLinkElementNo = 0;
  gLinkTechnoNumber = gLinkLayer = gLinkZoneKind = gLinkThreadKind = 0;
  gContourState = gCorrectionSide = gLinkPocketKind = gPerElementLinkMode = gTurningCorrection = gTurningKind = 0;
  gLinkPosX = gLinkPosY = gChainPosX = gChainPosY = 0;
  gLinkSafeZ = gLinkSafeGap = gLinkZShift = gLinkTotalDepth = gLinkInfeed = gLinkFirstDepth = 0;
  gLinkMachiningKind = 0;
  gLinkPocketEdge = gLinkToolRadius = gLinkSecondTool = 0;
  gLinkHasSecondTool = gLinkFeedCode = 0;
  gLinkFeed = 0;
  gLinkClockwise = 1;
  gLinkDepthControlOn = 0;
  gLinkOverlap = gLinkPocketAngle = 0;
  gLinkStartActions = gLinkEndActions = gLinkFirstPartFlags = gLinkStartExtra = 0;
  gLinkDosing = gLinkPrevDosing = gLinkDosingOptions = gLinkIntervalTiming = 0;
  gLinkIntervalOnTime = gLinkIntervalOffTime = 0;
  gLinkUAxisPositioning = gLinkAddTechnoPoints = 0;
  gLinkLatheStartPending = -1;
  gLinkLatheStartU = gLinkLatheStartV = gLinkLatheStartMask = gLinkThreadPitch = gTurningSpindleSpeed = 0;
  gLinkStlValues = {};
  gLinkStlFlag = gCurrentHelixOn = gCurrentHelixPercent = 0;
  gLatheRetractX = 0;
  gScratchRecordIndex = 0;
  gLastToolChangePosition = 1;
  gLinkRelayState = 255;
  gLinkDosingWait = gLinkDosingRelaysInv = gLinkSuctionRelaysInv = gLinkDosingWaitOff = gLinkSuctionDuration = 0;
  gLinkSuctionRetract = 0;
  gListRunModesAllowed = -1;
  gLinkUnclampFound = 0;
  gLinkUnclampX = gLinkUnclampY = gLinkUnclampZ = gLinkUnclampElement = 0;
  gLinkZShiftSum = gLinkMaxZLift = 0;
  gContourSegmentLast = -1;
  gContourSegments.clear();
  gContourSegmentCapacity = 1023;
  gPathEntryWritten = 0;
  gLinkReportedError = 0;
  gLinkSetAside.clear();
  gChainEndIndex = ChainEndIndex{};
  gLinkUnitResolution = false;
}
