/*
  grbl_peer.h - what the spool bench calls of Grbl's planner, from C++.

  Grbl's planner.c and planner.h come from a checkout of Grbl named at
  configure time (ZARN_GRBL_SOURCE); ZARN_HAVE_GRBL_PEER is set when it was.
*/

#ifndef grbl_peer_h
#define grbl_peer_h

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Every axis the same: steps per mm, the rate (mm/min), the acceleration
   (mm/min^2) and the junction deviation (mm); empties the planner. */
void grbl_peer_configure(float steps_per_mm, float max_rate_mm_min, float acceleration_mm_min2,
                         float junction_deviation_mm);
/* plan_buffer_line for a feed move to target (mm, machine position). */
uint8_t grbl_peer_line(float *target, float feed_mm_min);
/* The planner's own buffer calls, as the firmware's motion control and
   stepper make them. */
uint8_t plan_check_full_buffer();
void plan_discard_current_block();

#ifdef __cplusplus
}
#endif

#endif
