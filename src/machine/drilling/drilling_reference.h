// The drilling mode's reference run: Z first, each axis approached fast to
// 10 mm before its reference, then the controller's reference command
// (variants A and C) or a slow move to 0 (variant B); on the newest
// generation manual control's reference run.
#pragma once
#include <cstdint>

void BohrenReferenceRun(int16_t mask, int16_t& err);
// Variants A to C; the newest generation's approaches are those of its
// reference run.
void BohrenApproachReference(int16_t axis, int16_t& err);
void BohrenSlowReferenceMove(int16_t axis, int16_t& err);
// The reference speeds of the variant: XY, Z and U.
void BohrenReferenceSpeeds(int32_t& xy, int32_t& z, int32_t& u);
