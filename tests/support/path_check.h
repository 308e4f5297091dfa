// The path check's engine: what the machine did (the controller simulator's
// trace: each motion's end in its steps, in order, and each output change)
// against what it should have done (the program's own path as the table
// simulation plays it). Equal when every point of the program's path is met
// within a step, in order; a stop and a resume in the middle may add only
// the way back to where the interrupted block goes on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A point of a path in the controller's steps (X, Y, Z), and where it came
// from: the line of the trace, an arc's reach (the most its points lie from
// its start, steps; 0 a straight move), a stop.
struct PathPoint {
  std::array<double, 3> at{};
  std::string line;
  double arcReach = 0;
  bool stopped = false;
  // A reference run of Z (command 58): the tool up at its switch.
  bool zReference = false;
};

// The simulation's program point (table units from the workpiece zero, Z
// upwards) in the controller's steps of the machine position it stands for.
std::array<double, 3> StepsOfProgramPoint(int32_t x, int32_t y, int32_t z);

// The program's own path: the end of each move and arc of the simulation's
// trace, and its relay states (bit n set: relay n + 1 on) as they changed.
std::vector<PathPoint> ProgramPath(const std::vector<std::string>& trace, std::vector<int>& relays);

// What the machine did: the motions of the simulator's trace from line
// first on (its axes' steps), the point it stood at before them, and the
// relay states as they changed.
std::vector<PathPoint> MachinePath(const std::vector<std::string>& trace, size_t first, PathPoint& start,
                                   std::vector<int>& relays);

// What a row allows of the machine's path beside the program's: a stop and
// its way back (resumed: the run goes on; ended: a stream's stop ends the
// run), and where a linked program goes on after it.
struct PathRules {
  bool stopResumed = false;
  bool stopEnds = false;
  // A linked program goes on at the start of the interrupted block's last
  // cycle (its resume search), and a record of several motions (a dosing
  // block) at its own start: any point run before. A program typed in the
  // editor goes on at the start of the interrupted block.
  bool linked = false;
};
struct PathStats {
  size_t stops = 0;
  size_t runTwice = 0;  // program points the resume ran again
};

// The machine's path against the program's, from where the run started
// (the machine's start; the simulation starts at its own start point, so the
// first move's start is not compared). "" when they are equal; else the first
// difference. With a stop the machine's path leaves the program's once,
// where it stopped (in a move, or as one ended), goes back by moves that stay
// between the stop and the start of the interrupted move (Z may go up as
// far as its reference; a linked program's way back goes up and over to
// its first record's point and to the block's cycle start) and runs on
// from there.
std::string ComparePaths(const std::vector<PathPoint>& program, const std::vector<PathPoint>& machine,
                         const std::array<double, 3>& start, const PathRules& rules, PathStats& stats);
