// The model's display list.
#include "model3d/stl/model_display_list.h"

#include <cmath>

#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/state.h"
#include "files/stl_file.h"
#include "platform/int_helpers.h"

namespace {

constexpr float kMaterial[4] = {0.0f, 0.8f, 0.8f, 1.0f};

// The busy pointer for the time of the build.
struct BusyPointer {
  BusyPointer() { View().SetBusyPointer(true); }
  // Runs on each way out of the build, so the early return after the message box restores the
  // pointer too.
  ~BusyPointer() { View().SetBusyPointer(false); }
};

}  // namespace

bool BuildModelDisplayList(GlSink& gl) {
  const ElementRecord& zone = gCurrentZoneElement;
  BusyPointer busy;
  StlExtents e;
  ComputeRotatedTriangleExtents(zone.triFirst, zone.triLast, 0, 0, 0, 1, 1, 1, e);
  const float cx = (e.minX + e.maxX) / 2, cy = (e.minY + e.maxY) / 2, cz = (e.minZ + e.maxZ) / 2;
  // Half of the longest side divides all three axes, which keeps the proportions. A model of 40 by
  // 20 by 10 gives h = 20, so x runs from -1 to 1, y from -0.5 to 0.5 and z from -0.25 to 0.25.
  const float h = cMaxSng(std::fabs(e.maxX - e.minX), cMaxSng(std::fabs(e.maxY - e.minY), std::fabs(e.maxZ - e.minZ))) / 2;
  // Rules out a division by zero below; in this negated form the test also holds for a NaN.
  if (!(h > 0)) {
    ShowMessageBox(LoadResText(texts::kNoExtent), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kNoticeTitle, kProductName));
    return false;
  }
  gl.NewList(kModelDisplayList, kGlCompile);
  gl.Enable(kGlLighting);
  gl.Begin(kGlTriangles);
  gl.Material(kGlFront, kGlDiffuse, kMaterial);
  for (int32_t i = zone.triFirst; i <= zone.triLast; ++i) {
    const TriangleRecord* t = SeekStoreRecord(gTriangleStore, i);
    // Leaving the loop and not the function keeps End and EndList paired with Begin and NewList.
    if (t == nullptr) break;
    gl.Normal(t->nx, t->ny, t->nz);
    gl.Vertex((t->x1 - cx) / h, (t->y1 - cy) / h, (t->z1 - cz) / h);
    gl.Vertex((t->x2 - cx) / h, (t->y2 - cy) / h, (t->z2 - cz) / h);
    gl.Vertex((t->x3 - cx) / h, (t->y3 - cy) / h, (t->z3 - cz) / h);
  }
  gl.End();
  gl.EndList();
  return true;
}
