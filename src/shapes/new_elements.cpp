// Generated elements and their styles.
#include "shapes/new_elements.h"

#include "cam/geometry/geometry_hooks.h"
#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "files/state.h"
#include "startup/state.h"

namespace {

// Builds element records by copying a base, overwriting type, layer, colour and flags and then
// setting a style, and hands finished records to the element store. A layer outside the colour
// table gets colour 0.
int32_t LayerColor(int16_t layer) {
  if (layer < 0 || static_cast<size_t>(layer) >= gLayerColors.size()) return 0;
  return gLayerColors[static_cast<size_t>(layer)];
}

}  // namespace

ElementRecord ElementOnLayer(const ElementRecord& base, int16_t type, int16_t layer) {
  ElementRecord r = base;
  r.type = type;
  r.layer = layer;
  // The colour is looked up here once, so changing r.layer afterwards would leave the colour of
  // the old layer.
  r.color = LayerColor(layer);
  r.visible = -1;
  r.deleted = kElementPresent;
  return r;
}

ElementRecord OutlineElement(const ElementRecord& base, int16_t type) {
  ElementRecord r = ElementOnLayer(base, type, gCurrentLayer);
  r.lineWidth = gCurrentLineWidth;
  r.linePattern = GeometryView().LineDashPattern(gCurrentLayer == 9 ? gCurrentLineType : int16_t{1});
  return r;
}

ElementRecord ConstructionElement(const ElementRecord& base, int16_t type, int16_t dash) {
  ElementRecord r = ElementOnLayer(base, type, 9);
  r.lineWidth = 1;
  r.linePattern = dash;
  return r;
}

bool AppendGeneratedElement(const ElementRecord& r, int16_t& status) {
  // Cleared first so that a status left from an earlier append cannot be taken for this one's.
  status = 0;
  return AppendElement(r, status);
}
