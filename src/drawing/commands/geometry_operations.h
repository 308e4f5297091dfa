// The contour, pocket and tracing operations the drawing commands hand a
// picked part or a window to (2D geometry and the tool-path libraries). The
// neutral class calls the operations this program has; the others say in the
// status bar that they are not available yet and leave the drawing alone.
// Every call gets the picked element's global index and an out status, as
// the operations have them; the command has set the undo point before.
#pragma once
#include <cstdint>

#include "core/port.h"

class GeometryOperations {
 public:
  virtual ~GeometryOperations() = default;
  // 1052: the tool-radius path of the picked part with the path-correction
  // dialog's side and radius.
  virtual void CorrectContourPath(int32_t& picked, int16_t& status);
  // 1077: the pocket of a contour with its islands, or of a single part.
  virtual void GenerateTasche(int32_t& picked, int16_t& status);
  virtual void ClearPickedPartPocket(int32_t& picked, int16_t& status);
  // 1079: fewer points on the picked part, within the thinning tolerance.
  virtual void ReducePickedPartPoints(int32_t& picked, int16_t& status);
  // 1080, 1081: every corner of the picked contour rounded (round true, the
  // fillet radius) or chamfered (the chamfer length).
  virtual void RoundOrChamferContour(int32_t& picked, bool round, int16_t& status);
  // 1111 to 1114: contours and islands.
  virtual void GenerateKontur(int32_t& picked, int16_t& status);
  virtual void DissolveKontur(int32_t& picked, int16_t& status);
  // The picked contour becomes an island of the outer contour gOuterKonturNo.
  virtual void AssignInsel(int32_t& picked, int16_t& status);
  virtual void DissolveInsel(int32_t& picked, int16_t& status);
  // 1115, 1116: the corner of two lines rounded or chamfered.
  virtual void JoinTwoLinesCorner(int32_t& first, int32_t& second, bool round, int16_t& status);
  // 1078: the selected loose elements traced into contours with the snap
  // radius; the tracing replaces them and clears the selection.
  virtual void TraceElementsToContours();
  // 1138: the run of element given heights rising from zStart to zEnd
  // (1/100 mm) along its plan length.
  virtual void SetPolylineHeightRamp(int32_t element, int32_t zStart, int32_t zEnd, int16_t& status);
};

Port<GeometryOperations>& GeometryOperationsPort();
GeometryOperations& GeometryOperationsInForce();
