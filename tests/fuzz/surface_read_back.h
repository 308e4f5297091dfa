// The import's point reader for the digitised-file target, behind a plain
// interface: the digitising and the surface model each have a point record
// of their own, which one file cannot include together.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Reads path with the surface import's reader; false when it reports an
// error. Points as X, Y, Z in hundredths of a millimetre.
bool ReadBackSurfacePoints(const std::string& path, std::vector<std::array<int32_t, 3>>& points);
