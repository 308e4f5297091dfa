// What the symbol and picture operations need from the areas above them: the
// picture files as the window system decodes them, and the busy mode of the
// main window. Built and installed as core/ports.h describes.
#pragma once
#include <cstdint>
#include <string>

#include "core/port.h"

// A picture file as the window system loaded it.
struct LoadedPicture {
  bool bitmap = false;  // a raster picture (BMP, JPEG, GIF), not an icon or a drawing
  int32_t widthPx = 0;
  int32_t heightPx = 0;
};

class ShapesHost {
 public:
  virtual ~ShapesHost() = default;
  // Loads the picture file; false when it cannot be loaded at all.
  virtual bool LoadPicture(const std::string& path, LoadedPicture& picture) {
    (void)path, (void)picture;
    return false;
  }
  // gMainWindowMode of the main window: 0 while an operation runs, 1 after.
  virtual void SetMainWindowMode(int16_t mode) { (void)mode; }
};

Port<ShapesHost>& ShapesHostPort();
// The host in force.
ShapesHost& Shapes();
