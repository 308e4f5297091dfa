// The section window's view as logic: the full view from the zone and the
// Z travel, the fit after a resize, the zoom with its limit and its two
// stored views, the snap rule, the four coordinate texts, and the drawing of
// raster, axes and the shown section's elements into a picture.
#pragma once
#include <cstdint>
#include <string>
#include <array>

#include "core/records/element_record.h"

class DrawFrame;

// Full view for a picture of gSurfSchnittWidthPx x gSurfSchnittHeightPx
// pixels over the zone in gCurrentZoneElement (type 31 or 32; any other type
// keeps the extents), with travelZ and the work-area width.
void ComputeSurfSchnittFullView(int32_t travelZ, float workAreaWidth);
// The section length of the zone: the second x of a rectangular zone, the
// distance of the two x of a circular zone.
int32_t SurfSchnittSectionLength(const ElementRecord& zone);

// The full view into the view state and the drawing frame; the full steps.
void SetSurfSchnittFullView();
// After the picture's client area became w x d pixels (the drawn area is 3
// less): a zoomed view keeps its extents at a new scale, the full view is
// fitted anew. Applies the frame and stores the view in the current slot.
void FitSurfSchnittViewToPicture(int32_t w, int32_t d);
// Zoom: mode 1 or 2 to slot 2 (normalised; switches the slot), any other to
// the current slot. usableWidth: the widest drawing width the window allows.
// False when the window has no width or height (nothing else changes).
bool ZoomSurfSchnittViewState(int16_t mode, int32_t usableWidth, float workAreaHeight);
// The view state's frame to the drawing library.
void ApplySurfSchnittFrame();
bool SurfSchnittZoomed();

// The snap rule on (x, y) in the view; true when the point was moved onto
// the snap raster.
bool SnapSurfSchnittPoint(int32_t& x, int32_t& y);
// Pixel to input point and snap, as a pointer move does: writes
// gSurfSchnittCursorX/Y and may move gSurfSchnittCursorPixelX/Y.
void TrackSurfSchnittPixel();

// KA, KR, PA, PR of the input point against the relative origin.
std::array<std::string, 4> SurfSchnittCoordinateTexts();

// Whether the record belongs to the shown section and is drawn there.
bool InShownSurfSchnittSection(const ElementRecord& r);
// The record in the colour (marker, line, arc, curve from its first
// record); other types draw nothing.
void DrawSurfSchnittElement(DrawFrame& picture, const ElementRecord& r, int32_t index, int32_t colour);
// Raster, Z axis, zone limit line and zero line. False when the raster is
// shown but too fine to draw (2 pixels or less): the caller says so.
bool DrawSurfSchnittRaster(DrawFrame& picture);
// Rebuilds the persistent image: raster, axes and every element of the
// shown section. False as DrawSurfSchnittRaster.
bool RedrawSurfSchnittPicture(DrawFrame& picture);
