// The three table views of the simulation: how positions map to pixels for
// the whole table, auto zoom and the drawing's view section, the picture
// set-up of a pass, the tool drawn after every step, and the picture-box
// primitives the record handlers use.
#pragma once
#include <array>
#include <cstdint>

#include "platform/draw_library.h"

constexpr int16_t kSimViewYX = 0, kSimViewYZ = 1, kSimViewZX = 2;

// Palette colours of the standard 16-colour palette as Windows colours.
constexpr int32_t kSimPalette3 = 0x808000;    // (0, 128, 128)
constexpr int32_t kSimPalette4 = 0x000080;    // (128, 0, 0)
constexpr int32_t kSimPalette8 = 0x808080;
constexpr int32_t kSimPalette10 = 0x00ff00;
constexpr int32_t kSimPalette12 = 0x0000ff;   // (255, 0, 0)
constexpr int32_t kSimPalette15 = 0xffffff;

// ResetSimState (sim/state.h) puts the devices back as at program start.
// The picture devices of the run (set by the run from the window, or by a test).
inline std::array<DrawDevice*, 3> gSimViewDevices{};

// Round to nearest with halves to even (CInt, CLng).
int32_t SimRound(double value);

// Pixel bounds and table ranges from the picture sizes (the work-area part of
// the machine set-up): YX width and height, ZX height, YZ width.
void SetSimPictureBounds(int32_t yxWidth, int32_t yxHeight, int32_t zxHeight, int32_t yzWidth);

void SetupSimViewTable();
void SetupSimViewAutoZoom(int16_t& error);
void SetupSimViewSection();
void SetupSimPictures();
void DrawSimToolStep(int16_t moveCode);
void DrawSimFinalMarker();
// The axis letters, and the zero lines in colour where their pixel lies
// inside its picture (persistent).
void DrawSimAxisLetters();
void DrawSimZeroLines(int32_t colour);

// Pixels of the current position.
void SimToolPixels(int32_t& px, int32_t& py, int32_t& pz);

void SimSetPixel(int32_t x, int32_t y, int32_t colour, int16_t view);
int32_t SimGetPixel(int32_t x, int32_t y, int16_t view);
void SimFillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int16_t view);
void SimDrawRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t erase, int32_t colour, int16_t view);
void SimDrawToolMarker(int32_t x, int32_t y, int16_t view);
void DrawSimToolFootprint(int32_t x, int32_t y, int16_t view);
void DrawSimCutZX(int32_t x, int32_t topRow, int32_t toolRow);
void DrawSimCutYZ(int32_t toolColumn, int32_t y, int32_t topColumn);
void EraseLatheStock(int32_t position, int32_t edge1, int32_t edge2, int16_t view);
// AutoRedraw on, Cls, AutoRedraw off on the three pictures.
void ClearSimPictures();
