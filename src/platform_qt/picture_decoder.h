// Decoding of the pictures embedded in drawings. A picture file's header is
// never trusted for its size: the decoder refuses pictures beyond a pixel
// limit before it allocates, and Qt's own allocation limit stands behind it.
#pragma once
#include <cstdint>
#include <string>

#include <QImage>

// Largest picture a drawing may show (pixels), and the decoder's allocation
// limit (MiB).
constexpr int64_t kMaxPicturePixels = 50'000'000;
constexpr int kPictureAllocationLimitMb = 256;

// Decodes the picture file; false (image null) for a file that is no picture,
// is damaged, or is larger than the limits.
bool DecodeDrawingPicture(const std::string& path, QImage& image);
