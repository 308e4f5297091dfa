// The typed block M97: runs the digitising kind chosen in the probing
// dialogs with the digitising settings.
#pragma once
#include <cstdint>

void RunDigitiseKind(int16_t& err);
