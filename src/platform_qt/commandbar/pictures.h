// The program's numbered pictures: a bar tool's picture n is the SVG file
// resources/icons/<n>.svg, embedded in the program (the files present are the
// table); the about box's bitmap 1089 is resources/bitmaps/1089.svg.
#pragma once
#include <QIcon>
#include <QPixmap>
#include <cstdint>
#include <vector>

// The picture at its own size (16 x 16; 600 is 10 x 10, 601 the 102 x 1
// line); a null pixmap for a number without a picture.
QPixmap ToolPixmap(int32_t number);
// The pictures a window draws by code from what they stand for (the current
// layer's number, the current line's sample), which tools carry besides
// their files: the drawer answers a number with its picture, or a null
// pixmap for one it does not draw. Drawn afresh on each use and fitted into
// the 16 x 16 of a tool; nullptr: the files alone.
using ToolPictureDrawer = QPixmap (*)(int32_t number);
void SetToolPictureDrawer(ToolPictureDrawer drawer);
// The picture as an icon (own size and twice it); a null icon for none.
QIcon ToolIcon(int32_t number);
// Every number with a picture file, in ascending order.
std::vector<int32_t> ToolPictureNumbers();
// The program's other numbered bitmaps, drawn from the same embedded SVG at
// their own size: 1089 the about box's picture (160 x 120). A null pixmap
// for a number without one.
QPixmap ResourceBitmap(int32_t number);
