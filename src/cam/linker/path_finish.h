// The finishers of chained contours: the raw chain becomes the finished path,
// framed by the technology change, the path-start and path-end records, and
// followed by the technology's after-part actions.
#pragma once
#include <cstdint>

// Closed chains (pocket technologies included).
void FinishClosedPathLink(int16_t& error);
// Open chains: always followed, never cleared as a pocket.
void FinishOpenPathLink(int16_t& error);
