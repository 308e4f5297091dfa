/*
  peer_shims.c - the state Grbl's planner reads, set by the bench, the two
  vector helpers it calls and the stepper hook (there is no stepper here).
*/

#include "grbl.h"

#include "grbl_peer.h"

settings_t settings;
system_t sys;
int32_t sys_position[N_AXIS];

void st_update_plan_block_parameters() {}

float convert_delta_vector_to_unit_vector(float *vector)
{
  float sum = 0.0f;
  for (int i = 0; i < N_AXIS; i++) sum += vector[i] * vector[i];
  const float length = sqrtf(sum);
  for (int i = 0; i < N_AXIS; i++) vector[i] /= length;
  return length;
}

float limit_value_by_axis_maximum(float *max_value, float *unit_vec)
{
  float limit = (float)SOME_LARGE_VALUE;
  for (int i = 0; i < N_AXIS; i++) {
    if (unit_vec[i] == 0.0f) continue;  /* an axis that does not move limits nothing */
    const float along = fabsf(max_value[i] / unit_vec[i]);
    if (along < limit) limit = along;
  }
  return limit;
}

void grbl_peer_configure(float steps_per_mm, float max_rate_mm_min, float acceleration_mm_min2,
                         float junction_deviation_mm)
{
  for (int i = 0; i < N_AXIS; i++) {
    settings.steps_per_mm[i] = steps_per_mm;
    settings.max_rate[i] = max_rate_mm_min;
    settings.acceleration[i] = acceleration_mm_min2;
    sys_position[i] = 0;
  }
  settings.junction_deviation = junction_deviation_mm;
  sys.f_override = 100;
  sys.r_override = 100;
  plan_reset();
}

uint8_t grbl_peer_line(float *target, float feed_mm_min)
{
  plan_line_data_t data;
  memset(&data, 0, sizeof(data));
  data.feed_rate = feed_mm_min;
  return plan_buffer_line(target, &data);
}
