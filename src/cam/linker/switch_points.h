// Switching points along lines: the additional-technology elements (type 35)
// that lie on a single-part line are collected into gAddTechnoPoints, sorted
// in travel order, and their flags finished after a successful link.
#pragma once
#include <cstdint>

// Appends an entry for every live type-35 element of the technology whose
// link point lies in the line's box (bounds included): its flag word, its
// two output words encoded for the connected controller, its value word and
// its coordinate on the line's main axis (x when the box is at least as wide
// as high). True when at least one was appended. A full table stops it with
// error 64 after the store-full box has named the switching-point table.
bool CollectLineSwitchPoints(int16_t technoNumber, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t& error);
// Bubble sort of entries first .. last by position, largest first; equal
// positions keep their order.
void SortSwitchPointsDescending(int16_t first, int16_t last);
// Every entry: (flags AND 6) OR 1, or OR 9 when its value word is positive.
void FinishSwitchPointFlags();
