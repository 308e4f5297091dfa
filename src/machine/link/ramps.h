// Acceleration ramps: the host's ramp table of the older generations and its
// one-byte scale upload, the speed-level table of the newest generation built
// from a quarter sine and uploaded whole, the two ramp planners and the
// converters from speeds to the controller's timer dividers.
#pragma once
#include <cstdint>

class ZarnLevelIndex;

// Rescales the cumulative distances of gZarnRampTable for a factor 0..255.
void ScaleZarnRampTable(int16_t factor);
// Lowers endLevel until the climb from startLevel fits into length steps.
void FindZarnRampIndex(int16_t startLevel, int16_t& endLevel, int32_t length);
// Builds the ramp of the connected generation and sends it (command 237);
// 18 on a controller that takes no ramp.
void UploadZarnRampTable(int16_t level, int16_t& err);
// Newest generation: splits a move of length steps into ramp-up, constant
// part and ramp-down over the level table. Needs a level table (see
// ZarnHasLevelTable); without one the move runs at startSpeed throughout.
void PlanZarnRampSegment(int32_t& startSpeed, int32_t& targetSpeed, int32_t length,
                         int32_t& constantLength, int16_t& startLevel, int16_t& topLevel,
                         int16_t& endLevel);
// The newest generation's level table for an acceleration level, as the
// upload builds it (without sending it).
void BuildZarnLevelTable(int16_t level);
// The step frequency (steps a second) of the level a newest-generation move
// of lengthSteps asked to run at stepsPerSecond goes at: the top level
// PlanZarnRampSegment gives it, over the table uploaded last or, before any
// upload, the one the settings give. The slowest level is the floor: a
// slower move runs at it; a short move stays below its speed.
double ZarnLevelRunRate(double stepsPerSecond, double lengthSteps);
// True once a newest-generation upload has built the level table.
bool ZarnHasLevelTable();
// The speed lookups of levels 0..gZarnLevelLast - 1 (those a plan may
// choose) of the current table; builds, when given, counts the times they
// were built, so that a caller's own tables can follow a new level table.
const ZarnLevelIndex& ZarnLevelLookups(int32_t* builds = nullptr);
// The running step sums of the level table that PlanZarnRampSegment climbs
// by (entry k: the steps of levels 0..k-1), valid until the lookups are
// built again; sorted is false when a level has negative steps.
const int64_t* ZarnLevelStepSums(bool& sorted);
// A slow speed in hundredths of the planners' unit as hundreds / divisor.
void SplitZarnRateFactors(int32_t rate, int16_t& hundreds, int16_t& divisor);
// Timer dividers; a speed of 0 counts as 1.
void ComputeZarnStepDivider(int16_t speed, int32_t& divider);
void ComputeZarnPulseDivider(int16_t speed, int32_t& divider);
int32_t ComputeZarnSpindleStepDivider(int32_t rpm);
// The steps a second of the newest generation's spindle axis at rpm: the
// divider the run sends for it (59, 60) on the controller's 12 MHz step
// clock, 80 a second per rpm.
double ZarnSpindleAxisStepRate(int32_t rpm);
// The braking of the machine (link ms) from a rate (steps a second) down the
// levels of the ramp uploaded last (the newest generation; 0 without a level
// table, whose controllers answer a stop at once, and from a standstill).
int64_t ZarnBrakingMs(double rate);
// The longest braking: from the machine's highest feed.
int64_t ZarnLongestBrakingMs();
// How long the ESC of a stop waits for its answer: a controller answers
// when it has braked, so the braking from the speed of the motion it runs
// (gZarnMotionRate: none, no braking; not known, the longest) plus the
// reply time of a byte.
int64_t ZarnStopReplyMs();
// The rate (steps a second), or the level of the uploaded ramp, the motion
// about to be sent climbs to: its wait takes it as the rate a stop brakes
// from. A motion sent without it counts as of unknown speed.
void DeclareZarnMotionRate(double rate);
void DeclareZarnMotionLevel(int32_t level);
