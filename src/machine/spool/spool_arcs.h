// Step-coded arcs in the spool stream: the integer state of a midpoint-
// circle recurrence in motor steps (plane and axis words, start, radius,
// error term, step count). Older controllers run the recurrence themselves
// (command 34), the host runs the same one on its step counters; the newest
// generation gets the arc as chords through the chord moves.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

// direction 0 G02, 1 G03; the words and values of the program record.
void SpoolZarnStepArc(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0, int32_t radius,
                      int32_t errorTerm, int32_t stepCount, int16_t& err);
void SpoolZarnStepArcBlock(int16_t arcCode, int16_t axisBits, int16_t rampKind, int16_t startLevel,
                           int16_t topLevel, int16_t rampLength, int16_t assignment, int16_t lNegative,
                           int16_t mNegative, int16_t divisor, int32_t stepCount, int32_t radius,
                           int32_t errorTerm, int32_t y0, int32_t x0, int16_t& err);
// The recurrence on gZarnStepPos, then UpdateZarnStepPositions.
void TrackZarnStepArc(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0,
                      int32_t radius, int32_t errorTerm, int32_t stepCount);
// The recurrence on any three positions (X, Y, Z); Z only with withZ. The
// peer and the chord decoder run the same steps. It ends where stepping
// every step ends, but takes the runs between a quadrant's diagonal and its
// ends, and whole turns, in one go.
void RunZarnStepArcPattern(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0,
                           int32_t radius, int32_t errorTerm, int32_t stepCount, bool withZ,
                           std::array<int32_t, 3>& pos);
// The same, every step one after the other.
void WalkZarnStepArcPattern(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0,
                            int32_t radius, int32_t errorTerm, int32_t stepCount, bool withZ,
                            std::array<int32_t, 3>& pos);

// Newest generation: decode to start, centre and end, then chords.
void SpoolZarnStepArcAsChords(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0,
                              int32_t radius, int32_t errorTerm, int32_t stepCount, int16_t& err);
void SpoolZarnArcChords(int16_t plane, int16_t direction, int32_t startA, int32_t startB, int32_t centreA,
                        int32_t centreB, int32_t endA, int32_t endB, int16_t& err);
// The same over the link directly, each chord awaited (the direct arcs of
// the machine cycles).
void RunQL5StepArc(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0, int32_t x0, int32_t radius,
                   int32_t errorTerm, int32_t stepCount, int16_t& err);
void RunQL5ArcChords(int16_t plane, int16_t direction, int32_t startA, int32_t startB, int32_t centreA,
                     int32_t centreB, int32_t endA, int32_t endB, int16_t& err);
// A chord's end as the newest generation gets it: the axes it addresses
// (1 X, 2 Y, 4 Z) and their step positions (the work zero's steps plus the
// target sent; 0 for an axis it does not address).
struct ZarnChordEnd {
  int16_t mask = 0;
  std::array<int32_t, 3> at{};
};
// The chords RunQL5StepArc and SpoolZarnStepArcAsChords send for the arc
// from the step position start (X, Y, Z), in the order sent; nothing is
// sent and nothing changes. Empty where they send nothing.
std::vector<ZarnChordEnd> ZarnArcChordEnds(int16_t direction, int16_t planeWord, int16_t axisWord, int32_t y0,
                                           int32_t x0, int32_t radius, int32_t errorTerm, int32_t stepCount,
                                           const std::array<int32_t, 3>& start);
// Chord angle (1/1000 degree) whose chord deviates one unit from the arc;
// it divides 45,000.
double GetArcChordAngle(double radius);
// Direction in 1/1000 degree, 0..359,999.
int32_t GetVectorAngle360000(int32_t dx, int32_t dy);

// The error of a chord arc whose start lies on its centre.
constexpr int16_t kZarnArcWithoutRadius = 122;
