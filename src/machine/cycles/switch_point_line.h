// Record 201: a straight X/Y feed move during which the controller switches
// outputs at the additional-technology points along the way (command 72),
// on the table and decimal generations with memory functions.
#pragma once
#include <cstdint>

// first..last index gAddTechnoPoints. Results 0, 1-3 travel, 18 on a
// controller without the command, or the link's.
void RunZarnSwitchPointLine(int16_t& mask, int16_t& relative, int16_t& selector, int32_t& x, int32_t& y,
                            int16_t& first, int16_t& last, int16_t& err);
