// What the geometry operations need from the drawing display and the drawing
// commands above them (painting single records, the copy-pen mode of direct
// painting, the hover search, the picked element, the current line type's
// pattern, the active command), and from the surface model (the zone
// routines). Installed through cam/ports.h.
#pragma once
#include <cstdint>
#include <string>

#include "core/overlay.h"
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
  // Paints the elements appended since the undo mark (main window), or those
  // of the current section (section window).
  virtual void PaintElementsFromIndex() {}
  virtual void DrawNewSurfSchnittElements() {}
  // Repaints the picked element with its run, group or contour, highlighted
  // (flag non-zero) or in its own colours; in the section window its own.
  virtual void HighlightSelectedElement(int16_t flag) { (void)flag; }
  virtual void HighlightSurfSchnittSelection(int16_t flag) { (void)flag; }
  // The drawing scale factor (1.0 = 1:1) and setting it.
  virtual float DrawingScale() { return 1.0f; }
  virtual void SetDrawingScale(float scale) { (void)scale; }
  // True while the view is zoomed away from the full work area; then the
  // frame is laid out again at the current scale.
  virtual bool ViewIsZoomed() { return false; }
  virtual void RelayoutDrawFrame() {}
  // Extent of the machine table, 1/100 mm.
  virtual void WorkAreaSize(float& width, float& height) {
    width = 20000;
    height = 32000;
  }
  // Refreshes the main window's coordinate boxes.
  virtual void ShowCursorCoordinates() {}
};

// The surface model's routines that make a plastic zone's sections follow
// when the zone is dissolved, copied, moved, turned or mirrored. An operation whose selection holds a zone asks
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
  // The transformations' zone routines. appended becomes -1 when a routine
  // appended anything; copy is -1 for a copy, 0 for a move. The markers of
  // the zone follow the zone record just committed.
  virtual void CopyZoneSectionElements(int32_t zoneId, int32_t newZoneId, int32_t section, int16_t& appended,
                                       int16_t& error) {
    (void)zoneId, (void)newZoneId, (void)section, (void)error;
    appended = 0;
  }
  virtual void CopyPlasticZoneSections(int32_t zoneId, int32_t newZoneId, int32_t dx, int32_t dy, int16_t& copy,
                                       int16_t& appended, int16_t& error) {
    (void)zoneId, (void)newZoneId, (void)dx, (void)dy, (void)copy, (void)error;
    appended = 0;
  }
  // axis 0 along x, else along y.
  virtual void ShiftPlasticZoneSections(int16_t axis, int32_t zoneId, int32_t newZoneId, int32_t offset,
                                        int32_t zoneLength, int16_t& copy, int16_t& appended, int16_t& error) {
    (void)axis, (void)zoneId, (void)newZoneId, (void)offset, (void)zoneLength, (void)copy, (void)error;
    appended = 0;
  }
  // twiceAxis: 2c, the doubled axis position.
  virtual void MirrorPlasticZoneSections(int16_t axis, int32_t zoneId, int32_t newZoneId, int32_t twiceAxis,
                                         int16_t& copy, int16_t& appended, int16_t& error) {
    (void)axis, (void)zoneId, (void)newZoneId, (void)twiceAxis, (void)copy, (void)error;
    appended = 0;
  }
  virtual void RotatePlasticZoneSections(int32_t zoneId, int32_t newZoneId, float angle, int16_t& copy,
                                         int16_t& appended, int16_t& error) {
    (void)zoneId, (void)newZoneId, (void)angle, (void)copy, (void)error;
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

// The implementations in force. While the surface section window is open its
// layer lies over the geometry view hooks in GeometryViewOverlay(), answers
// for the window's picture and pick and passes the other calls on.
GeometryViewHooks& GeometryView();
Overlay<GeometryViewHooks>& GeometryViewOverlay();
ZoneRoutines& Zones();
