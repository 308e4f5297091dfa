// The passes that give a drawing's table references and triangle ranges
// consecutive numbers before it is written: shared by the drawing writer, the
// program list and the other drawing writers.
#pragma once
#include <cstdint>
#include <vector>

// Live elements 1 .. gElementCount - 1 (lathe contour elements removed first).
int32_t CountLiveElements();
// map[i] = i for the additional-technology slot of every live type-35
// element; count the distinct slots. map is sized to the table.
void CollectUsedAddTechnoSlots(int16_t& count, std::vector<int16_t>& map);
// The same for technologies (type 22) and texts (types 5, 6, 25, 26, 29, 30).
void CollectUsedTextAndTechnoSlots(int16_t& technoCount, int16_t& textCount, std::vector<int16_t>& technoMap,
                                   std::vector<int16_t>& textMap);
// Turns a used-slot map into old slot -> new number 1 .. count in ascending
// slot order; nothing for a count below 1.
void BuildSlotRenumberMap(int16_t count, std::vector<int16_t>& map);
// Gives the live STL zones consecutive triangle ranges from 0 (the former
// range kept in bytes 52 and 60) and returns the number of triangles.
int32_t RenumberStlTriangleRanges();
// Puts the former ranges back (bytes 136 and 140) and clears bytes 52 and 60.
void RestoreStlTriangleRanges();
