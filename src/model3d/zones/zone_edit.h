// The zone edit operations: a plastic zone's section elements and their
// contents follow when the zone element is copied, moved, turned, mirrored
// or dissolved by the geometry commands.
//
// Every operation looks only at the elements below the undo mark (the
// drawing as the command found it). It reads the zone's sections and
// contents in one walk, makes sure the store can take every record it will
// append before it flags anything deleted (so a full store changes
// nothing), then appends section by section, each new section element
// directly followed by its new contents.
#pragma once
#include <cstdint>

#include "cam/geometry/geometry_hooks.h"

// True when the element store can take count more records; otherwise the
// store-full box is shown.
bool ElementStoreHasRoomFor(int64_t count);

// The routines by their own flags: copy -1 copy, 0 move; done -1 once a
// record was appended; full -1 when the store had no room.
void CopyZoneSectionElements(int32_t zoneId, int32_t newZoneId, int32_t section, int16_t& done, int16_t& full);
void MirrorZoneSectionElements(int32_t mirrorValue, int32_t zoneId, int32_t targetZoneId, int32_t section,
                               int16_t copy, int16_t& done, int16_t& full);
void DissolveZoneSectionElements(int32_t zoneId, int32_t section, int32_t colour, int16_t layer, int16_t& done,
                                 int16_t& full);
void CopyPlasticZoneSections(int32_t zoneId, int32_t newZoneId, int32_t dx, int32_t dy, int16_t copy, int16_t& done,
                             int16_t& full);
void RotatePlasticZoneSections(int32_t zoneId, int32_t newZoneId, float angle, int16_t copy, int16_t& done,
                               int16_t& full);
void MirrorPlasticZoneSections(int16_t axis, int32_t zoneId, int32_t newZoneId, int32_t mirrorSum, int16_t copy,
                               int16_t& done, int16_t& full);
void ShiftPlasticZoneSections(int16_t axis, int32_t zoneId, int32_t newZoneId, int32_t offset, int32_t mirrorValue,
                              int16_t copy, int16_t& done, int16_t& full);
void DissolvePlasticZone(int32_t zoneId, int32_t colour, int16_t layer, int16_t& done, int16_t& full);

// What the geometry commands call (installed on ZoneRoutinesPort()).
class ZoneEditRoutines final : public ZoneRoutines {
 public:
  bool Available(const std::string& routine) override;
  void DissolvePlasticZone(int32_t zoneId, int32_t colour, int16_t layer, int32_t& appended,
                           int16_t& error) override;
  void DissolveZoneSectionElements(int32_t zoneId, int32_t section, int32_t colour, int16_t layer,
                                   int32_t& appended, int16_t& error) override;
  void CopyZoneSectionElements(int32_t zoneId, int32_t newZoneId, int32_t section, int16_t& appended,
                               int16_t& error) override;
  void CopyPlasticZoneSections(int32_t zoneId, int32_t newZoneId, int32_t dx, int32_t dy, int16_t& copy,
                               int16_t& appended, int16_t& error) override;
  void ShiftPlasticZoneSections(int16_t axis, int32_t zoneId, int32_t newZoneId, int32_t offset, int32_t zoneLength,
                                int16_t& copy, int16_t& appended, int16_t& error) override;
  void MirrorPlasticZoneSections(int16_t axis, int32_t zoneId, int32_t newZoneId, int32_t twiceAxis, int16_t& copy,
                                 int16_t& appended, int16_t& error) override;
  void RotatePlasticZoneSections(int32_t zoneId, int32_t newZoneId, float angle, int16_t& copy, int16_t& appended,
                                 int16_t& error) override;
};
