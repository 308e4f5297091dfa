// Picture files for the tests.
#include "test_pictures.h"

#include <QImage>
#include <QString>
#include <cstdio>
#include <vector>

// Stretches each bit field to 0..255 with truncating division, so a field's top value gives
// exactly 255; index 0x25 has all three fields at 1 and yields 0x242455.
uint32_t GifColour(uint8_t i) {
  const uint32_t r = (i >> 5) & 7, g = (i >> 2) & 7, b = i & 3;
  return ((r * 255 / 7) << 16) | ((g * 255 / 7) << 8) | (b * 255 / 3);
}

bool WriteGif(const std::string& path, int w, int h, const GifPixels& pixel) {
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  // Low byte first, as GIF stores its numbers; a size above 65535 would lose its upper bits.
  auto u16 = [&](int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  };
  u16(w), u16(h);
  out.push_back(0xF7);  // a global table of 256 colours
  out.push_back(0), out.push_back(0);
  for (int i = 0; i < 256; ++i) {
    const uint32_t c = GifColour(static_cast<uint8_t>(i));
    out.push_back(static_cast<uint8_t>(c >> 16)), out.push_back(static_cast<uint8_t>(c >> 8)),
        out.push_back(static_cast<uint8_t>(c));
  }
  out.push_back(','), u16(0), u16(0), u16(w), u16(h), out.push_back(0);
  out.push_back(8);  // LZW minimum code size
  // Every code 9 bits wide: a clear code before the table would grow to 10.
  std::vector<uint8_t> data;
  uint32_t acc = 0;
  int bits = 0;
  // Packs codes lowest bit first: the opening 256 emits byte 0x00 and leaves one bit, so the next
  // code starts at bit 1.
  auto code = [&](uint32_t c) {
    acc |= c << bits;
    bits += 9;
    while (bits >= 8) {
      data.push_back(static_cast<uint8_t>(acc & 0xFF));
      acc >>= 8;
      bits -= 8;
    }
  };
  int run = 0;
  code(256);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A decoder adds one entry per code after the first, from 258 on; 250 pixels reach 506,
      // still below 512.
      if (run == 250) code(256), run = 0;
      code(pixel(x, y));
      ++run;
    }
  code(257);
  if (bits > 0) data.push_back(static_cast<uint8_t>(acc & 0xFF));
  // Image data goes out in blocks led by a length byte, hence at most 255 each; a zero length ends
  // them.
  for (size_t i = 0; i < data.size(); i += 255) {
    const size_t n = std::min<size_t>(255, data.size() - i);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<long>(i), data.begin() + static_cast<long>(i + n));
  }
  out.push_back(0);
  out.push_back(';');
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // Closes even after a short write, and counts a failed final flush as failure.
  return std::fclose(f) == 0 && ok;
}

bool WriteQtPicture(const std::string& path, int w, int h, uint32_t rgb) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(rgb));
  const QString ext = QString::fromStdString(path.substr(path.rfind('.') + 1)).toLower();
  const QByteArray format = ext == "jpeg" ? QByteArray("jpg") : ext.toLatin1();
  return image.save(QString::fromStdString(path), format.constData(), 95);
}
