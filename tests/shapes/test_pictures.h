// Picture files the picture tests write themselves: BMP and JPEG through Qt,
// GIF (which Qt only reads) through a small uncompressed encoder.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform_qt/picture_cache.h"
#include "shapes/ports.h"

// A 3-3-2 palette index per pixel.
using GifPixels = std::function<uint8_t(int x, int y)>;
// Writes a GIF of w by h pixels; false when the file cannot be written.
bool WriteGif(const std::string& path, int w, int h, const GifPixels& pixel);
// The RGB colour of a 3-3-2 palette index.
uint32_t GifColour(uint8_t index);
// Writes a picture of w by h pixels through Qt in the format the name's
// extension says, filled with rgb; false on failure.
bool WriteQtPicture(const std::string& path, int w, int h, uint32_t rgb);

// The host of the program: pictures from a picture cache of its own.
class CachedPicturesHost final : public ShapesHost {
 public:
  bool LoadPicture(const std::string& path, LoadedPicture& picture) override {
    QSize size;
    if (!cache.Size(path, size, &picture.bitmap)) return false;
    picture.widthPx = size.width();
    picture.heightPx = size.height();
    return true;
  }
  PictureCache cache;
};
