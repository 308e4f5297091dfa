/*
  grbl.h - the bench's stand-in for Grbl's main include: only what planner.c
  uses, from nuts_bolts.h, config.h, settings.h, system.h and stepper.h.
  Part of Grbl (the definitions below are Grbl's, cut down)

  Copyright (c) 2011-2016 Sungeun K. Jeon for Gnea Research LLC
  Copyright (c) 2009-2011 Simen Svale Skogsrud

  Grbl is free software: you can redistribute it and/or modify
  it under the terms of the GNU General Public License as published by
  the Free Software Foundation, either version 3 of the License, or
  (at your option) any later version.

  Grbl is distributed in the hope that it will be useful,
  but WITHOUT ANY WARRANTY; without even the implied warranty of
  MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
  GNU General Public License for more details.

  You should have received a copy of the GNU General Public License
  along with Grbl.  If not, see <http://www.gnu.org/licenses/>.
*/

#ifndef grbl_h
#define grbl_h

#include <math.h>
#include <stdint.h>
#include <string.h>

/* nuts_bolts.h */
#define false 0
#define true 1
#define SOME_LARGE_VALUE 1.0E+38
#define N_AXIS 3
#define X_AXIS 0
#define Y_AXIS 1
#define Z_AXIS 2
#define max(a,b) (((a) > (b)) ? (a) : (b))
#define min(a,b) (((a) < (b)) ? (a) : (b))
#define bit(n) (1 << n)
float convert_delta_vector_to_unit_vector(float *vector);
float limit_value_by_axis_maximum(float *max_value, float *unit_vec);

/* config.h (defaults) */
#define MINIMUM_JUNCTION_SPEED 0.0 // (mm/min)
#define MINIMUM_FEED_RATE 1.0 // (mm/min)

/* settings.h: the fields the planner reads */
typedef struct {
  float steps_per_mm[N_AXIS];
  float max_rate[N_AXIS];      // mm/min
  float acceleration[N_AXIS];  // mm/min^2
  float junction_deviation;    // mm
} settings_t;
extern settings_t settings;

/* system.h: the overrides the planner reads */
typedef struct {
  uint8_t f_override;  // Feed rate override value in percent
  uint8_t r_override;  // Rapids override value in percent
} system_t;
extern system_t sys;
extern int32_t sys_position[N_AXIS];

/* cpu_map.h: direction bits 0..2 as the X, Y, Z pins */
#define get_direction_pin_mask(idx) ((uint8_t)bit(idx))

/* stepper.h: no stepper runs under the bench */
void st_update_plan_block_parameters();

#include "planner.h"

#endif
