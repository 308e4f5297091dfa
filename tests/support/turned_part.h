// A turned part judged as a turner judges it: the part the tool left on the
// bar (from the controller simulator's trace) against the part the user drew
// (the outline's elements, each thread at its technology's depth, each groove
// and the parting cut), column by column along the turning axis.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace turned {

// The bar before the first cut, in millimetres of the drawing: the radius of
// its outside and of its bore (0: a solid bar), its face and its end at the
// chuck along the turning axis (face > end).
struct Stock {
  double outerRadius = 0, innerRadius = 0;
  double faceZ = 0, endZ = 0;
};

// A piece of an outline, mm (z along the turning axis, r the radius).
struct Segment {
  double z1 = 0, r1 = 0, z2 = 0, r2 = 0;
};

// What the user drew, each figure as the technology that cuts it gives it its
// meaning.
struct DrawnPart {
  Stock stock;
  std::vector<Segment> outside;  // the outline the outer turning leaves
  std::vector<Segment> inside;   // the bore's outline
  struct Groove {
    double z1 = 0, z2 = 0;  // z1 < z2
    double bottom = 0;      // radius of its bottom; the bore's or 0: the parting cut
    double blade = 0;       // the blade's width, from the technology
  };
  std::vector<Groove> grooves;
  struct Thread {
    double z1 = 0, z2 = 0;  // along its line, z1 < z2
    double root = 0;        // the line's radius less the technology's depth
  };
  std::vector<Thread> threads;
  // A face turned (the face line's z), the part's end at the face side.
  bool faced = false;
  double faceZ = 0;
};

// How the trace's steps stand for the drawing's millimetres on a lathe: the
// controller's first axis runs along the turning axis, its third is the cross
// slide, counted from the turning axis outwards in the negative direction.
//   z = steps[0] * perStepZ - zeroZ,  r = zeroR - steps[2] * perStepR  (hundredths)
struct TraceFrame {
  double zeroZ = 0, zeroR = 0;        // hundredths of a millimetre, machine positions of the workpiece zero
  double perStepZ = 1, perStepR = 1;  // hundredths of a millimetre a step
};

// Where the tool stood at the end of one motion of the trace, mm; cutting:
// the spindle turned while it went there from the point before.
struct ToolPoint {
  double z = 0, r = 0;
  bool cutting = true;
  std::string line;
};

// The motions of the trace from line first on, the tool's point before them
// in start. handSpindle: the operator switched the spindle on before the run
// (the start check asks it), so it turns whatever the trace says of the
// controller's own spindle output.
std::vector<ToolPoint> ToolPathOfTrace(const std::vector<std::string>& trace, size_t first, const TraceFrame& frame,
                                       ToolPoint& start, bool handSpindle = true);

// The part along the turning axis, one column a hundredth of a millimetre
// wide from the stock's face to its end: whether material is there, and the
// radius of its outside and of its bore.
struct Profile {
  double faceZ = 0;
  double step = 0.01;  // mm a column
  std::vector<bool> present;
  std::vector<double> outer, inner;
  // The columns judged, from the face: the drawing's bar beyond its
  // parting cut stays on the machine and is no part of the part.
  size_t judged = 0;
  double ZOf(size_t column) const { return faceZ - static_cast<double>(column) * step; }
};

// What the tool left: the least radius it reached at each column while it
// cut from the outside, the greatest from inside the bore (a motion that
// stays within the drawn bore's radius), a motion inside a drawn groove as
// that groove's blade wide; the part is the material joined to the drawn
// part's middle, what a parting cut took off the bar.
Profile SweptProfile(const DrawnPart& drawing, const ToolPoint& start, const std::vector<ToolPoint>& path,
                     double tolerance);

// The part as drawn, on the same columns.
Profile ExpectedProfile(const DrawnPart& drawing);

// The first column (from the face) where the swept part lies further than
// radius from the drawn one, an edge allowed to stand alongZ from where it is
// drawn.
struct Difference {
  bool equal = true;
  double z = 0;   // mm
  double by = 0;  // mm: the part's radius less the drawing's (a core left: its radius)
  std::string what;
  // Where the part lies furthest from its drawing, and by how much.
  double worstZ = 0, worstBy = 0;
  std::string worstWhat;
};
Difference CompareProfiles(const Profile& swept, const Profile& expected, double radius, double alongZ);

// The whole check: its one line for a report ("equal to the drawing" or where
// and by how much it differs).
std::string DifferenceText(const Difference& d);

}  // namespace turned
