// Typed coordinates of the section window: the four boxes KA, KR (x and
// height in mm, absolute or from the relative origin) and PA, PR (angle in
// degrees and length in mm), which box Tab, "K" and "P" go to, and the
// point a confirmed box stands for. Typed parts may be formulas; they go
// through the formula evaluator.
#pragma once
#include <cstdint>
#include <string>

// The point of box 0..3 for the typed text, parts left out taken from the
// box's current value (its label). False (point unchanged) when a typed
// part cannot be evaluated.
bool SurfSchnittTypedPoint(int16_t box, const std::string& typed, const std::string& current, int32_t& x,
                           int32_t& y);

// The box "k" (first = true: no box open) or "K" in a box opens: KA when
// allowed, else KR; from KA to KR. -1 when none is allowed.
int16_t SurfSchnittCartesianTarget(int16_t from);
// "p"/"P": PR first, from PR to PA. -1 when none is allowed.
int16_t SurfSchnittPolarTarget(int16_t from);
// Whether two boxes belong to one pair (0, 1 or 2, 3).
inline bool SameSurfSchnittPair(int16_t a, int16_t b) { return (a < 2) == (b < 2); }
