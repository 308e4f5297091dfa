// Technologies linked item by item instead of element by element: plastic
// zones, STL zones, edge lines and threads. The first item lies at the
// technology's marker, every further one is the nearest still unlinked
// (ties to the lower element index). Positions are link coordinates.
#pragma once
#include <cstdint>

constexpr int16_t kLinkErrNoZoneAtMarker = 170;
constexpr int16_t kLinkErrNoThreadAtMarker = 180;

// Plastic zones (type 31 for zone kind 1, 32 for kind 2).
void FindZoneAtPosition(int32_t& x, int32_t& y, int16_t& layer, int16_t& error);
void FindNearestZone(int32_t& x, int32_t& y, int16_t& layer, int16_t& none, int16_t& error);
// STL zones (type 44, zone kind 3).
void FindStlZoneAtPoint(int32_t& x, int32_t& y, int16_t& layer, int16_t& error);
void FindNearestStlZone(int32_t& x, int32_t& y, int16_t& layer, int16_t& none, int16_t& error);
// Edge lines (type 45 run heads, zone kind 4): the whole run is linked.
void FindEdgeLineAtPoint(int32_t& x, int32_t& y, int32_t& element, int16_t& layer, int16_t& error);
void FindNearestEdgeLine(int32_t& x, int32_t& y, int32_t& element, int16_t& layer, int16_t& none, int16_t& error);
// Threads (type 47).
void FindThreadElementAtPoint(int32_t& element, int32_t& x, int32_t& y, int16_t& layer, int16_t& error);
void FindNearestThreadElement(int32_t& element, int32_t& x, int32_t& y, int16_t& layer, int16_t& none,
                              int16_t& error);

// The passes of the STL zone in gCurrentZoneElement, then record 323.
void LinkStlZoneMachining(int16_t& error);
// One thread: the technology change to its start and record 800. 77 without
// a tool radius, 78 when the tool does not fit an inside thread's bore.
void LinkThreadElement(int32_t& element, int16_t& error);

// The technology loops of the driver for zone kinds 1 to 4 and threads.
// key: the technology key (below 1000 one item, 1000 .. 9999 all of them).
void LinkZoneTechnology(int16_t key, int16_t& error);
void LinkStlZoneTechnology(int16_t key, int16_t& error);
void LinkEdgeLineTechnology(int16_t key, int16_t& error);
void LinkThreadTechnology(int16_t key, int16_t& error);
