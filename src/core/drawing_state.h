// The drawing-wide values of the core: changed and template flags, the
// engraving serial numbers, the markers and the visible window, the model
// sections' counters and the section worked on, the surface section
// window's picks, the centre of rotation, the layer flags and the input
// modes. ResetCoreState (core/state.h) puts them back as at program start.
#pragma once
#include <array>
#include <cstdint>

// -1 once the drawing has changed since it was loaded or saved.
inline int16_t gDrawingModified = 0;
// -1 when the program list must be linked again.
inline int16_t gProgramOutdated = 0;
// Non-zero while the current drawing is a template.
inline int16_t gDrawingIsTemplate = 0;

// Serial number of the next placeholder in an engraving text, and its step.
inline double gSerialCounter = 0;
inline double gSerialStep = 1;

// Marker elements of the drawing: bit 0 workpiece zero point, bit 1 reference
// point, bit 2 unclamp position.
inline int16_t gMarkerFlags = 0;
inline int32_t gWorkpieceZeroX = 0;
inline int32_t gWorkpieceZeroY = 0;
inline int32_t gReferencePointX = 0;
inline int32_t gReferencePointY = 0;
// The visible window, relative to the workpiece zero point.
inline int32_t gViewXMin = 0;
inline int32_t gViewYMin = 0;
inline int32_t gViewXMax = 0;
inline int32_t gViewYMax = 0;
// Model sections numbered 11..9999 and above 10000.
inline int16_t gInterpolatedSectionCounter = 0;
inline int16_t gModelSectionCounter = 0;
// Section of the 3D model being worked on (0 the plain drawing, 1 "A", 2 "E").
inline int16_t gCurrentSection = 0;
// -1 while the surface section window is open.
inline int16_t gSurfSchnittOpen = 0;
// The surface section window's own pick state and the section index its new
// elements get; the geometry commands read them while the window is open.
inline int16_t gSurfSchnittPickFlags = 0;
inline int32_t gSurfSchnittSelectedElement = 0;
inline int32_t gSurfSchnittSection = 0;
// Centre of rotation (1/100 mm) of the rotate and polar-copy commands, the
// zone routines and the section window; RotatePointAboutCentre turns about it.
inline int32_t gRotateCentreX = 0;
inline int32_t gRotateCentreY = 0;
// Per layer 1..10: bit 0 visible, bit 1 selectable (entry 0 unused).
inline std::array<int16_t, 11> gLayerFlags = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};

// Allowed coordinate-input modes: 1 absolute, 2 relative, 4 cartesian, 8 polar.
inline int16_t gCoordinateModeMask = 15;
// The drawing function active before the current one (0 none).
inline int32_t gPreviousCadFunction = 0;
