// The status line's numbered pictures, drawn by our code from what each
// number stands for: 301..309 the layer, 310/311 construction snap off/on,
// 400..423 a line sample of width 1..3 and dash pattern 1..8, and the icons
// 299 (layer locked) and 300 (layer selectable).
#pragma once
#include <QPixmap>
#include <cstdint>

QPixmap StatusPicture(int32_t id);
