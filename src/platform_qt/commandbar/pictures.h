// The program's numbered pictures: every number a bar tool names maps to one
// of our SVG pictures (resources/icons/<name>.svg, embedded in the program);
// the about box's bitmap 1089 is drawn from the same folder.
#pragma once
#include <QIcon>
#include <QPixmap>
#include <cstdint>
#include <vector>

// The picture at its own size (16 x 16; 600 is 10 x 10, 601 the 102 x 1
// line); a null pixmap for a number without a picture.
QPixmap ToolPixmap(int32_t number);
// The picture as an icon (own size and twice it); a null icon for none.
QIcon ToolIcon(int32_t number);
// Every number the table maps, in ascending order.
std::vector<int32_t> ToolPictureNumbers();
// The program's other numbered bitmaps, drawn from the same embedded SVG at
// their own size: 1089 the about box's picture (160 x 120). A null pixmap
// for a number without one.
QPixmap ResourceBitmap(int32_t number);
