/*
  grbl.h - the bench's own stand-in for the main include of Grbl's planner.

  Grbl's planner.c (taken from a checkout named by ZARN_GRBL_SOURCE, never
  kept in this tree) includes "grbl.h" for the firmware's whole world: the
  microcontroller, its settings in EEPROM, the stepper. The bench needs none
  of that, only the few names the planner reads, declared here with the
  types and values the planner expects: three axes, the settings it scales
  by, the overrides, the machine position in steps, the direction bits and
  the stepper hook. peer_shims.c defines them.
*/

#ifndef grbl_h
#define grbl_h

#include <math.h>
#include <stdint.h>
#include <string.h>

#define false 0
#define true 1
#define SOME_LARGE_VALUE 1.0E+38
#define N_AXIS 3
#define X_AXIS 0
#define Y_AXIS 1
#define Z_AXIS 2
#define max(a, b) (((a) > (b)) ? (a) : (b))
#define min(a, b) (((a) < (b)) ? (a) : (b))
#define bit(n) (1 << n)

/* Junctions and feeds: the firmware's defaults (mm/min). */
#define MINIMUM_JUNCTION_SPEED 0.0
#define MINIMUM_FEED_RATE 1.0

/* Normalises the vector in place; returns its length. */
float convert_delta_vector_to_unit_vector(float *vector);
/* The largest value along the unit vector that no axis's maximum exceeds. */
float limit_value_by_axis_maximum(float *max_value, float *unit_vec);

/* The settings the planner reads, per axis: steps per mm, rate (mm/min),
   acceleration (mm/min^2); and the junction deviation (mm). */
typedef struct {
  float steps_per_mm[N_AXIS];
  float max_rate[N_AXIS];
  float acceleration[N_AXIS];
  float junction_deviation;
} settings_t;
extern settings_t settings;

/* The feed and rapid overrides, in percent. */
typedef struct {
  uint8_t f_override;
  uint8_t r_override;
} system_t;
extern system_t sys;
extern int32_t sys_position[N_AXIS];

/* Axis i's direction bit. */
#define get_direction_pin_mask(idx) ((uint8_t)bit(idx))

/* No stepper runs under the bench: the hook does nothing. */
void st_update_plan_block_parameters();

#include "planner.h"

#endif
