// What the geometry operations need from the drawing display and the drawing
// commands above them (painting single records, the copy-pen mode of direct
// painting, the hover search, the picked element, the current line type's
// pattern, the active command), and from the surface model (the zone
// routines). Installed through cam/ports.h.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/element_record.h"

class GeometryViewHooks {
 public:
  virtual ~GeometryViewHooks() = default;
  // Paints record (global index) in the selection colour (selected) or in its
  // own colour, when its section is the current one.
  virtual void DrawElementRecord(const ElementRecord& record, int32_t index, bool selected) {
    (void)record, (void)index, (void)selected;
  }
  // Direct painting into the persistent picture with the copy pen (begin),
  // then back to the XOR pen of the rubber bands and a refresh (end).
  virtual void BeginCopyPaint() {}
  virtual void EndCopyPaint() {}
  // Suspends the hover search (saving the pick flags, stopping its timer) and
  // brings it back as it was.
  virtual void SuspendHoverSearch() {}
  virtual void ResumeHoverSearch() {}
  // The element the click or the hover search picked (0 none), and setting it.
  virtual int32_t SelectedElement() { return 0; }
  virtual void SetSelectedElement(int32_t index) { (void)index; }
  // Dash pattern of line type 1..8; -1 (solid) when unknown.
  virtual int16_t LineDashPattern(int16_t lineType) {
    (void)lineType;
    return -1;
  }
  // The active drawing function id (0 none).
  virtual int32_t ActiveCadFunction() { return 0; }
};

// The surface model's routines that make a plastic zone's sections follow
// when the zone is dissolved. An operation whose selection holds a zone asks
// Available() before it changes anything.
class ZoneRoutines {
 public:
  virtual ~ZoneRoutines() = default;
  // True when routine can run; otherwise the user has been told.
  virtual bool Available(const std::string& routine) {
    (void)routine;
    return true;
  }
  // Append the zone's section markers and contents (or one section's
  // contents) as new elements in colour and layer; appended counts them.
  virtual void DissolvePlasticZone(int32_t zoneId, int32_t colour, int16_t layer, int32_t& appended,
                                   int16_t& error) {
    (void)zoneId, (void)colour, (void)layer, (void)error;
    appended = 0;
  }
  virtual void DissolveZoneSectionElements(int32_t zoneId, int32_t section, int32_t colour, int16_t layer,
                                           int32_t& appended, int16_t& error) {
    (void)zoneId, (void)section, (void)colour, (void)layer, (void)error;
    appended = 0;
  }
};

// Until the surface model is built: every routine refuses, naming itself.
class MissingZoneRoutines final : public ZoneRoutines {
 public:
  bool Available(const std::string& routine) override;
  void DissolvePlasticZone(int32_t zoneId, int32_t colour, int16_t layer, int32_t& appended,
                           int16_t& error) override;
  void DissolveZoneSectionElements(int32_t zoneId, int32_t section, int32_t colour, int16_t layer,
                                   int32_t& appended, int16_t& error) override;
};

// The implementations in force.
GeometryViewHooks& GeometryView();
ZoneRoutines& Zones();
