// What the cam area needs from the areas above it, built as core/ports.h
// describes: the interfaces, one Port<Interface>& <Name>Port() each, installed
// by app/compose.cpp and by the test support.
#pragma once
#include <cstdint>

#include "cam/geometry/geometry_hooks.h"
#include "core/port.h"

// Painting single records, direct painting, the hover search, the picked
// element, line-type patterns and the active command of the drawing area.
Port<GeometryViewHooks>& GeometryViewPort();
// The surface model's zone routines (refusing ones until it is built).
Port<ZoneRoutines>& ZoneRoutinesPort();

// ---- Drawing linker ----

// The main window and the drawing frame while a link runs.
class LinkHost {
 public:
  virtual ~LinkHost() = default;
  // The drawing's scale factor (1.0 = 1:1).
  virtual float DrawingScale() { return 1.0f; }
  // Bit 0: the turning axis runs along the drawing's y direction.
  virtual int16_t LatheFlags() { return 0; }
  // Saves the pick flags and sets them to 0, stops the hover timer and hides
  // the information panel 802.
  virtual void SuspendHoverSearch() {}
  // Puts the saved pick flags back; when their bit 0 is set, starts the hover
  // timer and shows panel 802 again.
  virtual void ResumeHoverSearch() {}
  // 1 drawing mode; 0 while the linker runs.
  virtual void SetMainWindowMode(int16_t mode) { (void)mode; }
  virtual void ClearDrawFrame() {}
  // Persistent drawing with the copy pen, around a batch of DrawElementInColour.
  virtual void BeginLinkPaint() {}
  // Paints the record in the element store's slot in the colour.
  virtual void DrawElementInColour(int16_t slot, int32_t colour, int16_t& error) {
    (void)slot;
    (void)colour;
    (void)error;
  }
  // Restores the draw mode, switches persistent drawing off and refreshes.
  virtual void EndLinkPaint() {}
  virtual int32_t BackgroundColour() { return 0xFFFFFF; }
  virtual int32_t SelectionColour() { return 0x000080; }
};

// The routes of technologies and element kinds whose finders and writers
// come with later modules. Each returns its error (0 when done); the
// stand-ins say 150.
class LinkRoutes {
 public:
  virtual ~LinkRoutes() = default;
  // A whole technology of zone kind 1 or 2 (plastic zones), 3 (STL zones),
  // 4 (boundary height lines), with the thread flag, or with a stamp key.
  virtual int16_t LinkZoneTechnology() { return 150; }
  virtual int16_t LinkStlZoneTechnology() { return 150; }
  virtual int16_t LinkHeightLineTechnology() { return 150; }
  virtual int16_t LinkThreadTechnology() { return 150; }
  virtual int16_t LinkStampTechnology() { return 150; }
};

Port<LinkHost>& LinkHostPort();
Port<LinkRoutes>& LinkRoutesPort();
// The implementations in force.
LinkHost& LinkView();
LinkRoutes& LaterLinkRoutes();
