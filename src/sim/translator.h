// The program-list translator: plays the ProgramRecords back record by
// record on the simulated machine, once per workpiece copy, with the test
// mode's waits per part. It runs as one job on the simulation thread and
// never touches the machine.
#pragma once
#include <array>
#include <cstdint>

#include "core/records/program_record.h"

constexpr int32_t kSimMaxNesting = 15;

// An open depth loop (one at a time; an opening record overwrites it).
// Depths count into the workpiece from the zero point.
struct SimDepthLoop {
  int32_t start = 0;         // index of the opening record
  int16_t reapproach = 0;    // non-zero: re-approach before every further level
  int32_t startX = 0, startY = 0;
  int32_t total = 0, step = 0, clearance = 0, retract = 0;
  int32_t depth = 0, previous = 0;
  bool zeroShifted = false;  // turning and U variants: gSimZeroZ kept in savedZeroZ
  int32_t savedZeroZ = 0;
};

// The U dividing loop.
struct SimUDivide {
  int32_t start = 0;
  int16_t count = 0;
  int32_t angle = 0, step = 0;
};

// The translator's state for one call.
struct SimPass {
  int32_t next = 0;                      // index of the record read next
  int32_t current = 0;                   // index of the record being played
  bool execute = true;                   // false: the part is passed over
  int32_t lastPart = 0;                  // part number of the last test-mode wait
  std::array<int32_t, 16> callStack{};
  int32_t callLevel = 0;
  std::array<int32_t, 16> loopStart{};
  std::array<int32_t, 16> loopCount{};
  int32_t loopLevel = 0;
  bool endRetract = false;               // code 400 seen (kept over the passes)
  std::array<int32_t, 5> retract{};      // part, X, Y, clearance Z, second Z
  bool ended = false;                    // code 99 at call level 0
  int32_t lastLine = 0;                  // offset 0 of the closing record
  SimDepthLoop depthLoop;
  SimUDivide divide;
  int32_t secondsShown = -1;             // the running time last shown (whole seconds)
};

void TranslateProgramList(int16_t& result);

// The dispatch of one record by its command code (the translator's loop body).
void DispatchSimRecord(SimPass& pass, const ProgramRecord& rec, int16_t& result);
// The operator stop of M01 and M05: waits for "Simulation fortsetzen" (or
// Return, 13) or Escape (27, which stops the run).
void WaitSimOperatorStop();
// The record at index into rec; false (result -1) when the store cannot grow.
bool ReadSimRecord(int32_t index, ProgramRecord& rec, int16_t& result);
