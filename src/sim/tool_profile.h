// Tool profiles for the milling-simulation viewer and the tool windows: the
// half profile of a milling tool and the outline of a turning insert, and
// their drawing into a picture box through the drawing library's device.
#pragma once
#include <cstdint>
#include <vector>

#include "files/legacy/state.h"
#include "platform/draw_library.h"

// One profile point, millimetres.
struct ViewerPoint {
  double x = 0, y = 0;
};

// mode 0: the half profile of a milling tool (x the radius, y the height
// above the tip), from the tip's centre up to the shank's end; mode 1: the
// outline of a turning insert, tip first. 1 on success, 0 when the tool
// gives no profile.
int32_t MillSimToolProfile(int32_t mode, std::vector<ViewerPoint>& points, const MillingToolRecord* milling,
                           const TurningToolRecord* turning);

// The outline (last = count - 1, -1 when there is none).
void GetToolOutline(const TurningToolRecord& tool, std::vector<ViewerPoint>& points, int32_t& last);
// The half profile followed by its mirror image in reverse order.
void GetMirroredToolProfile(const MillingToolRecord& tool, std::vector<ViewerPoint>& points, int32_t& last);

// A picture box to draw a tool into: its device and inner size in pixels.
struct ToolPicture {
  DrawDevice* device = nullptr;
  int32_t width = 0, height = 0;
  bool visible = true;
};

// The insert's outline centred in the picture (y downwards), with a white
// cross through its middle point and the outline in red.
void DrawToolOutline(const ToolPicture& picture, const TurningToolRecord& tool);
// The milling tool's mirrored profile (y upwards) in the picture's drawing
// colour, with black lines at the grip, bevel, free and cutting lengths;
// nothing when the picture is not visible.
void DrawToolProfileMirrored(const ToolPicture& picture, const MillingToolRecord& tool);

double MinDouble(const double& a, const double& b);
double MaxDouble(const double& a, const double& b);
