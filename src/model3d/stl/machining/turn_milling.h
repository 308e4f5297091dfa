// Turn-milling of an STL zone in a lathe drawing (filled in below).
#pragma once
#include <cstdint>

void LinkStlZonePaths(int16_t& error);
