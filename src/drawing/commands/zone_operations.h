// What the plastic-zone commands need of the surface model: the sections a
// zone has, the section window, the zone's 3D view and the STL conversion.
// The neutral class counts the sections in the element store; the windows
// and the conversion say in the status bar that they are not available yet.
#pragma once
#include <cstdint>

#include "core/port.h"
#include "core/records/element_record.h"

class ZoneOperations {
 public:
  virtual ~ZoneOperations() = default;
  // The highest section index of the zone's live sections (0 none).
  virtual int32_t GetMaxZoneSectionIndex(int32_t zoneId);
  // The section window on a zone section, or on a circular zone's profile;
  // it takes the drawing area's grid settings first.
  virtual void OpenSurfSchnittForSection(const ElementRecord& section);
  virtual void OpenSurfSchnittForCircleZone(const ElementRecord& zone);
  virtual void ShowPlasticZone3DView(int32_t element);
  // Builds the STL zone of the zone at element and removes the zone.
  virtual void ConvertPlasticZoneToStl(int32_t element);
};

Port<ZoneOperations>& ZoneOperationsPort();
ZoneOperations& ZoneOperationsInForce();
