/*
  peer_shims.c - what the firmware around Grbl's planner supplies and a bench
  cannot: the state the planner reads, set by the bench, the stepper hook
  (there is no stepper here) and the microcontroller's delays and realtime
  calls that nuts_bolts.c names. Grbl's own helpers come from the checkout.
*/

#include "grbl.h"

#include "grbl_peer.h"

settings_t settings;
system_t sys;
int32_t sys_position[N_AXIS];

void st_update_plan_block_parameters() {}

void _delay_ms(double ms) { (void)ms; }
void _delay_us(double us) { (void)us; }
void protocol_execute_realtime() {}
void protocol_exec_rt_system() {}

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
