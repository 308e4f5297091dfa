/*
  grbl.h - the bench's own stand-in for the main include of Grbl's planner.

  Grbl's planner.c (taken from a checkout named by ZARN_GRBL_SOURCE, never
  kept in this tree) includes "grbl.h" for the firmware's whole world: the
  microcontroller, its settings in EEPROM, the stepper. The planner is built
  here with Grbl's own code beside it: its config.h (the build options the
  firmware is compiled with: junction and feed minimums, the spindle), its
  nuts_bolts.h and nuts_bolts.c (the vector helpers the planner calls).
  What stays the bench's own is only what the microcontroller and the rest of the firmware supply:
  the settings the planner reads (held in EEPROM there), the overrides and
  the machine position, the direction bits (port pins there), the stepper
  hook, and the delays and realtime calls nuts_bolts.c refers to.
  peer_shims.c defines them.
*/

#ifndef grbl_h
#define grbl_h

#include <math.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "config.h"
#include "nuts_bolts.h"

/* The settings the planner reads, per axis: steps per mm, rate (mm/min),
   acceleration (mm/min^2); and the junction deviation (mm). */
typedef struct {
  float steps_per_mm[N_AXIS];
  float max_rate[N_AXIS];
  float acceleration[N_AXIS];
  float junction_deviation;
} settings_t;
extern settings_t settings;

/* The feed and rapid overrides, in percent; and the two flags the delays
   of nuts_bolts.c look at (never set here: nothing aborts or suspends). */
typedef struct {
  uint8_t f_override;
  uint8_t r_override;
  uint8_t abort;
  uint8_t suspend;
} system_t;
extern system_t sys;
extern int32_t sys_position[N_AXIS];
#define SUSPEND_RESTART_RETRACT bit(1)

/* Axis i's direction bit. */
#define get_direction_pin_mask(idx) ((uint8_t)bit(idx))

/* No stepper runs under the bench: the hook does nothing. */
void st_update_plan_block_parameters();

/* What the microcontroller's library and the firmware's protocol loop give
   nuts_bolts.c's delays (which the planner never calls). */
void _delay_ms(double ms);
void _delay_us(double us);
void protocol_execute_realtime();
void protocol_exec_rt_system();

#include "planner.h"

#endif
