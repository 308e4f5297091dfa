// Opening the views of a zone picked in the drawing: the section window on
// a section (with the zone's section list sorted across the zone) or on a
// circular zone's profile, and the 3D view of a zone or of one of its
// sections (the OpenGL view for an STL zone).
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "drawing/commands/zone_operations.h"

// Section window frmSurfaceSchnitt: 9000 x 6750 twips.
constexpr int32_t kSurfSchnittWidth = 9000;
constexpr int32_t kSurfSchnittHeight = 6750;

void OpenSurfSchnittForSection(const ElementRecord& section);
// index: the zone element's global index.
void OpenSurfSchnittForCircleZone(const ElementRecord& zone, int32_t index);
void ShowPlasticZone3DView(int32_t index);

// What the zone commands of the drawing call (installed on ZoneOperationsPort()).
class SurfaceZoneOperations final : public ZoneOperations {
 public:
  void OpenSurfSchnittForSection(const ElementRecord& section) override;
  void OpenSurfSchnittForCircleZone(const ElementRecord& zone) override;
  void ShowPlasticZone3DView(int32_t element) override;
  void ConvertPlasticZoneToStl(int32_t element) override;
};
