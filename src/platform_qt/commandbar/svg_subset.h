// A small reader of the SVG our tool pictures use: line, polyline, polygon,
// rect, circle, ellipse and path (absolute M, L, H, V, C, Q, Z), with stroke,
// fill and stroke-width taken from the element or inherited from <svg>.
#pragma once
#include <QImage>
#include <QSize>
#include <string>

// The picture drawn at size; a null image when the text holds no shape.
QImage RenderSvgSubset(const std::string& svg, QSize size);
