// Capture of a window area as the window shows it, for saving as a picture.
#pragma once
#include <QImage>
#include <QList>
#include <QWidget>

// The width × height rectangle whose top-left corner lies at (left, top):
// relative to the client area with client set, else to the whole window
// with its frame (the frame itself comes out black). Parts outside the
// window are black.
QImage CopyWindowRectToPicture(QWidget* window, bool client, int left, int top, int width, int height);
// The captured bitmap as the picture a caller saves: as it is on a true-colour
// screen (no palette), in the palette's 256 colours when one is given.
QImage WrapBitmapAsPicture(const QImage& bitmap, const QList<QRgb>& palette);
