// The number a new technology gets when it is not bound to a layer's block.
#pragma once
#include <cstdint>

// 1 when no technology in use has number 1, otherwise one above the highest
// number below 1000 in use.
int16_t NextFreeTechnoNumber();
