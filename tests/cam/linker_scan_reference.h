// The chain marking and the next-part search as plain scans (the reference
// of the indexed searches).
#pragma once
#include <cstdint>

namespace scan_reference {

void ScanMarkContourChain(int16_t layer, int32_t& startX, int32_t& startY, int32_t& endX, int32_t& endY,
                          int16_t mode, int16_t& error);
void ScanFindNearestLinkStart(int32_t x, int32_t y, int16_t layer, int16_t mode, int16_t& none, int16_t& error);

}  // namespace scan_reference
