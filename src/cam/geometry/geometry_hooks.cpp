// Accessors of the geometry ports and the refusing zone routines.
#include "cam/geometry/geometry_hooks.h"

#include "cam/ports.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace {

// Holds the instances through which the geometry code reaches the drawing view and the zone
// routines, and implements the zone routines that refuse. GeometryView() resolves the port through
// the overlay, while Zones() reads its port directly. A refusing routine first reports nothing
// appended, then passes its own name to Available(), which tells the user, and turns the false
// answer into error -1.
GeometryViewHooks gNeutralView;
// constinit has the port ready before any dynamic initialiser runs, so code in other units may use
// it during start-up.
constinit Port<GeometryViewHooks> gViewPort("GeometryViewHooks", gNeutralView);
constinit Overlay<GeometryViewHooks> gViewOverlay;
// The base class answers Available() with true and only zeroes appended, so with this object zone
// steps pass silently.
ZoneRoutines gNeutralZones;
constinit Port<ZoneRoutines> gZonePort("ZoneRoutines", gNeutralZones);

}  // namespace

Port<GeometryViewHooks>& GeometryViewPort() { return gViewPort; }
Port<ZoneRoutines>& ZoneRoutinesPort() { return gZonePort; }
Overlay<GeometryViewHooks>& GeometryViewOverlay() { return gViewOverlay; }
GeometryViewHooks& GeometryView() { return gViewOverlay.Over(gViewPort); }
ZoneRoutines& Zones() { return gZonePort.Get(); }

bool MissingZoneRoutines::Available(const std::string& routine) {
  ShowMessageBox(FormatResText1(texts::kNotAvailableYet, routine), kMbOk | kMbIconInformation,
                 FormatResText1(texts::kNoticeTitle, kProductName));
  return false;
}

// appended is 32 bits wide here and in the next routine, so neither can go through Refuse(), which
// takes 16-bit references.
void MissingZoneRoutines::DissolvePlasticZone(int32_t, int32_t, int16_t, int32_t& appended, int16_t& error) {
  appended = 0;
  if (!Available("DissolvePlasticZone")) error = -1;
}

void MissingZoneRoutines::DissolveZoneSectionElements(int32_t, int32_t, int32_t, int16_t, int32_t& appended,
                                                      int16_t& error) {
  appended = 0;
  if (!Available("DissolveZoneSectionElements")) error = -1;
}

namespace {

// error is written only on refusal, so an earlier value survives otherwise.
void Refuse(ZoneRoutines& zones, const char* routine, int16_t& appended, int16_t& error) {
  appended = 0;
  if (!zones.Available(routine)) error = -1;
}

}  // namespace

void MissingZoneRoutines::CopyZoneSectionElements(int32_t, int32_t, int32_t, int16_t& appended, int16_t& error) {
  Refuse(*this, "CopyZoneSectionElements", appended, error);
}

// The unnamed reference is the copy flag; it stays as the caller set it.
void MissingZoneRoutines::CopyPlasticZoneSections(int32_t, int32_t, int32_t, int32_t, int16_t&, int16_t& appended,
                                                  int16_t& error) {
  Refuse(*this, "CopyPlasticZoneSections", appended, error);
}

void MissingZoneRoutines::ShiftPlasticZoneSections(int16_t, int32_t, int32_t, int32_t, int32_t, int16_t&,
                                                   int16_t& appended, int16_t& error) {
  Refuse(*this, "ShiftPlasticZoneSections", appended, error);
}

void MissingZoneRoutines::MirrorPlasticZoneSections(int16_t, int32_t, int32_t, int32_t, int16_t&, int16_t& appended,
                                                    int16_t& error) {
  Refuse(*this, "MirrorPlasticZoneSections", appended, error);
}

void MissingZoneRoutines::RotatePlasticZoneSections(int32_t, int32_t, float, int16_t&, int16_t& appended,
                                                    int16_t& error) {
  Refuse(*this, "RotatePlasticZoneSections", appended, error);
}
