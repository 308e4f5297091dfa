// The walk before a run that follows the list as the run will (jumps, calls,
// loops, depth blocks, part copies) and takes every move it will send through
// a port that only counts: straight moves by their end points, arcs step by
// step as the controller walks them, cycles by the moves of their own
// routines. Nothing is sent; every global the records change is put back.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records/program_record.h"

// Why a record's moves could not be followed before the run.
enum class TravelUnknown : int16_t {
  kProbe,          // a probing move ends where the probe switches
  kToolMeasure,    // a tool-length measurement ends at the sensor
  kAfterPause,     // a relative move or cycle from where the operator, a tool
                   // change or a reference run left the machine
  kTooLong,        // more moves than the walk follows
};

struct TravelPlace {
  ProgramRecord record;
  int32_t index = 0;
};

struct TravelBreach {
  bool found = false;
  TravelPlace place;
  int axis = 0;          // 0 X, 1 Y, 2 Z, 3 U (machine axes)
  int64_t reached = 0;   // machine position the move would reach (machine units)
  int32_t zero = 0;      // the work zero of that axis in force there
  int32_t zeros[3] = {};  // the work zero of X, Y and Z in force there
  int16_t zeroNumber = 0;  // the zero-point table entry in force there
  // 0 an end point, 1 a point inside an arc, 2 a move of a cycle's own.
  int16_t kind = 0;
  // With part copies: the copy in the run's order (1 the first) of how
  // many, and its zero point's shift along X and Y from the first copy's
  // (machine units); 0 copies without them.
  int32_t copy = 0, copies = 0;
  int32_t copyShift[2] = {};
  // The zero point of X, Y and Z as the table entry in force holds it before
  // the run (what the table window shows), and what lies between it and the
  // zero in force besides a copy's shift (machine units): the shift of the
  // program's own zero-point records, the last record that moved each axis
  // and how many did since the entry was chosen (0: only before a record
  // chose it again), and a change of the active entry that was never taken
  // over with the table's "OK".
  int32_t entryZeros[3] = {};
  int32_t programShift[3] = {};
  TravelPlace shiftPlace[3];
  int32_t shiftRecords[3] = {};
  int32_t untaken[3] = {};
};

struct TravelUnchecked {
  TravelPlace place;
  TravelUnknown why = TravelUnknown::kProbe;
};

// A feed move the connected controller runs faster than programmed: its
// leading axis asks for less than the slowest speed level, which it runs at.
struct FastFeed {
  TravelPlace place;
  float feed = 0;  // the programmed feed (gZarnFeed, as the window's F shows it)
  // The path speed programmed, after the speed factors of its axes, and the
  // one it runs at (mm/s); of an arc those of its fastest chord that runs
  // faster than asked.
  double askedSpeed = 0;
  double runSpeed = 0;
  // The axis factors that lowered askedSpeed besides "Alle Achsen"
  // (kZarnFactorZ, kZarnFactorU), and whether it is an arc's fastest chord.
  int factors = 0;
  bool arc = false;
};

struct FastFeeds {
  // The first places (a line of a DIN program, a block of a linked list) in
  // the order the run meets them, each once.
  std::vector<FastFeed> first;
  int32_t places = 0;  // how many places in all
};
inline constexpr size_t kFastFeedsListed = 5;

struct TravelWalk {
  TravelBreach breach;
  // The records whose moves were not followed, the first of each reason.
  std::vector<TravelUnchecked> unchecked;
  // Filled only by WalkProgramListFeeds.
  FastFeeds fastFeeds;
};

// Walks the program list from the machine's position with the zero point the
// run starts with.
TravelWalk WalkProgramListTravel();
// The same walk, every feed move also judged against the speed levels of
// the connected controller (JudgeZarnFeedMove, JudgeZarnFeedArc). A move from
// a position the walk does not know is said when even a move along one of
// its axes alone would run faster.
TravelWalk WalkProgramListFeeds();

class MotionPort;
// The feed moves routine would send through its port, followed from where
// the machine stands and judged as WalkProgramListFeeds judges them; nothing
// is sent and every global the routine changes is put back. For a typed
// block before its first byte.
FastFeeds RehearseZarnFeeds(const std::function<void(MotionPort&, int16_t&)>& routine);
