// The tool editor's sketches, drawn as lines with their letters.
#include "tools/ui/tool_sketch.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A dimension line between two points with its letter at the middle.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& letter, QPointF offset = {4, -3}) {
  p.save();
  p.setPen(QPen(QColor(0, 0, 160), 1));
  p.drawLine(a, b);
  p.drawText((a + b) / 2 + offset, letter);
  p.restore();
}

void DrawMilling(QPainter& p) {
  // A shank tool: shank, bevel, free part and cutting part, tip at the bottom.
  QPainterPath tool;
  tool.moveTo(60, 10);
  tool.lineTo(100, 10);
  tool.lineTo(100, 110);
  tool.lineTo(92, 122);
  tool.lineTo(92, 190);
  tool.lineTo(88, 190);
  tool.lineTo(88, 250);
  tool.lineTo(72, 250);
  tool.lineTo(72, 190);
  tool.lineTo(68, 190);
  tool.lineTo(68, 122);
  tool.lineTo(60, 110);
  tool.closeSubpath();
  p.drawPath(tool);
  p.drawLine(QPointF(72, 250), QPointF(80, 262));
  p.drawLine(QPointF(88, 250), QPointF(80, 262));
  Dimension(p, {60, 4}, {100, 4}, "a", {-32, 6});
  Dimension(p, {68, 200}, {92, 200}, "b", {-4, -3});
  Dimension(p, {72, 270}, {88, 270}, "c", {-4, 12});
  Dimension(p, {74, 230}, {86, 230}, "d", {-4, -3});
  Dimension(p, {96, 262}, {96, 262}, "e", {2, 4});
  Dimension(p, {140, 10}, {140, 262}, "f");
  Dimension(p, {120, 110}, {120, 262}, "g");
  Dimension(p, {108, 110}, {108, 122}, "h", {4, 8});
  Dimension(p, {20, 122}, {20, 262}, "i", {-12, 0});
  Dimension(p, {40, 190}, {40, 262}, "k", {-12, 0});
}

void DrawTurning(QPainter& p) {
  // The insert from above: edges a, b on the left, c, d on the right.
  QPolygonF insert;
  insert << QPointF(40, 40) << QPointF(40, 110) << QPointF(80, 150) << QPointF(120, 110) << QPointF(120, 40);
  p.drawPolygon(insert);
  p.drawText(QPointF(28, 80), "a");
  p.drawText(QPointF(48, 142), "b");
  p.drawText(QPointF(104, 142), "c");
  p.drawText(QPointF(126, 80), "d");
  // The orientation dial: 0 up, 90 left, 180 down, 270 right.
  const QPointF c(80, 200);
  p.drawEllipse(c, 22, 22);
  p.drawLine(c, c + QPointF(0, -22));
  p.drawText(c + QPointF(28, 4), "e");
  // The side view: clearance f, rake g, height h.
  QPolygonF side;
  side << QPointF(40, 250) << QPointF(120, 250) << QPointF(114, 280) << QPointF(46, 280);
  p.drawPolygon(side);
  p.drawText(QPointF(30, 272), "f");
  p.drawText(QPointF(78, 246), "g");
  Dimension(p, {130, 250}, {130, 280}, "h");
}

void DrawDrill(QPainter& p) {
  QPainterPath drill;
  drill.moveTo(60, 20);
  drill.lineTo(100, 20);
  drill.lineTo(100, 230);
  drill.lineTo(80, 255);
  drill.lineTo(60, 230);
  drill.closeSubpath();
  p.drawPath(drill);
  for (int y = 60; y < 230; y += 30) p.drawLine(QPointF(60, y + 15), QPointF(100, y));
  Dimension(p, {60, 12}, {100, 12}, "a", {-4, -1});
  p.drawText(QPointF(76, 275), "b");
  Dimension(p, {130, 20}, {130, 255}, "c");
}

}  // namespace

ToolSketch::ToolSketch(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) { setFixedSize(160, 296); }

void ToolSketch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  switch (kind_) {
    case Kind::Milling: DrawMilling(p); break;
    case Kind::Turning: DrawTurning(p); break;
    case Kind::Drill: DrawDrill(p); break;
  }
}
