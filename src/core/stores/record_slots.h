// Slots of the text, technology and additional-technology tables: allocation
// with the limits and their "full" messages, the machining order of the
// technologies and the test for a technology on a visible layer.
#pragma once
#include <cstdint>
#include <vector>

// Last index of each table and the counter value at which it is full.
constexpr int16_t kTextTableLastIndex = 500;
constexpr int16_t kTextTableLimit = 499;
constexpr int16_t kTechnoTableLastIndex = 99;
constexpr int16_t kTechnoTableLimit = 98;
constexpr int16_t kAddTechnoTableLastIndex = 2047;
constexpr int16_t kAddTechnoTableLimit = 2046;

// Empties the four tables at their full size, counters 1, has-room flags -1
// (what a new drawing does with them).
void ResetRecordTables();

// A free index of each table: the first free slot of the used range, else the
// counter (which then grows); at the limit a stop box and the limit index.
int16_t AllocTextSlot();
int16_t AllocTechnoSlot();
int16_t AllocAddTechnoSlot();

// order[1 .. gTechnoCount - 1]: technology indexes in machining order, slots
// in use first, each state by ascending sort key. order is resized to
// gTechnoCount entries; order[0] is not used.
void SortTechnoIndex(std::vector<int16_t>& order);

// -1 when no technology in use lies on a visible layer, else 0.
int16_t HasNoVisibleTechno();
