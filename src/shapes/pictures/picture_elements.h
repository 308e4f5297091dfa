// Picture elements (type 46): loading a BMP, JPEG or GIF file for placing and
// adding it to the drawing at the placement point and scale. The element
// holds the frame (anchor top left, width and height in 1/100 mm, negative
// extents mirror) and a number into the drawing's picture table
// (gPictureFiles, at most 64 files, one entry per file however often placed).
#pragma once
#include <cstdint>
#include <string>

// Pixels a picture shows per inch at its natural size.
constexpr int32_t kPictureNaturalDpi = 96;

// Natural size in 1/100 mm of a picture of that many pixels.
int32_t PictureNaturalSize(int32_t pixels);

// The kind of a picture file: 0 when it loads but is no raster picture (or
// does not load), else 2 for a path ending in ".JPG", 3 for ".GIF" (either
// case), 1 otherwise.
void LoadPictureAndDetectKind(const std::string& path, int16_t& kind);
// Loads the picture for placing: ok -1, gPicturePath set and the placement
// state made its natural frame (0, 0) - (width, height) at scale 1. A file
// that is no raster picture gives ok 0; one that does not load leaves ok.
void LoadPictureForPlacement(const std::string& path, int16_t& ok);
// The table entry that holds gPicturePath (compared exactly), else
// gPictureCount + 1.
int16_t FindPictureNumber();
// Adds the loaded picture at (gPlaceOffsetX, gPlaceOffsetY) scaled by the
// larger of gPlaceScaleX and gPlaceScaleY, then paints the new elements. A
// scale that leaves no frame, a full store or a 65th file adds nothing.
void AddPictureElement();
