// Pictures of the status line.
#include "drawing/ui/status_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "drawing/state.h"

namespace {

// Paints the status line's small pictures in memory and picks one by its number. StatusPicture
// matches the number to a range and turns it into the argument of one painter, so a range and the
// arithmetic beside it have to change together. Each painter starts from Blank, whose fill is
// needed because a new QPixmap holds undefined pixels. Nothing is cached: a call paints anew, and
// only the line sample reads drawing state, the dash patterns.
QPixmap Blank(int w, int h) {
  QPixmap p(w, h);
  p.fill(Qt::transparent);
  return p;
}

QPixmap LayerPicture(int layer) {
  QPixmap p = Blank(20, 20);
  QPainter g(&p);
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(QColor(255, 255, 224));
  g.drawRect(1, 1, 17, 17);
  QFont f = g.font();
  f.setPixelSize(13);
  f.setBold(true);
  g.setFont(f);
  g.drawText(QRect(1, 1, 18, 18), Qt::AlignCenter, QString::number(layer));
  return p;
}

// A cross hair; on (311) with a ring that catches it and a green ground.
QPixmap SnapPicture(bool on) {
  QPixmap p = Blank(20, 20);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(on ? QColor(160, 230, 160) : QColor(225, 225, 225));
  g.setPen(Qt::gray);
  g.drawRect(0, 0, 19, 19);
  g.setPen(QPen(on ? Qt::darkGreen : Qt::darkGray, 1.5));
  g.drawLine(10, 3, 10, 17);
  g.drawLine(3, 10, 17, 10);
  if (on) {
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QPointF(10, 10), 5, 5);
  } else {
    g.setPen(QPen(Qt::red, 1.5));
    g.drawLine(4, 16, 16, 4);
  }
  return p;
}

QPixmap LockIcon(bool locked) {
  QPixmap p = Blank(20, 20);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1.5));
  g.setBrush(Qt::NoBrush);
  // The shackle: closed over the body, or swung open to the right.
  QPainterPath shackle;
  shackle.moveTo(6, 10);
  shackle.lineTo(6, 6);
  // The path already stands at (6, 6), the left end of the arc's box; the negative sweep runs
  // clockwise over the top to (14, 6).
  shackle.arcTo(6, 2, 8, 8, 180, -180);
  shackle.lineTo(14, locked ? 10 : 7);
  if (!locked) shackle.translate(4, -1);
  g.drawPath(shackle);
  g.setBrush(locked ? QColor(200, 60, 60) : QColor(90, 170, 90));
  g.drawRect(4, 10, 12, 8);
  return p;
}

QPixmap LineSample(int width, int type) {
  QPixmap p = Blank(32, 12);
  QPainter g(&p);
  QPen pen(Qt::black, width);
  // The default square cap would lengthen each dash at both ends and close the gaps of the
  // pattern.
  pen.setCapStyle(Qt::FlatCap);
  const uint16_t mask = static_cast<uint16_t>(gLineDashPatterns[static_cast<size_t>(type)]);
  // The dash mask bit 15 first, two pixels a bit, as far as the sample reaches.
  for (int x = 0; x < 32; x += 2) {
    // x = 0 tests bit 15 and x = 30 bit 0, so 32 pixels show the 16 bits exactly once.
    const int bit = 15 - (x / 2) % 16;
    // An empty mask is drawn solid like a full one; otherwise its sample would be blank.
    if (mask == 0xFFFF || mask == 0 || (mask >> bit & 1u) != 0) {
      g.setPen(pen);
      g.drawLine(x, 6, x + 2, 6);
    }
  }
  return p;
}

}  // namespace

QPixmap StatusPicture(int32_t id) {
  if (id >= 301 && id <= 309) return LayerPicture(id - 300);
  if (id == 310 || id == 311) return SnapPicture(id == 311);
  if (id == 299 || id == 300) return LockIcon(id == 299);
  // Eight patterns a width: 413 gives 13 / 8 + 1 = width 2 and 13 % 8 + 1 = pattern 6.
  if (id >= 400 && id <= 423) return LineSample((id - 400) / 8 + 1, (id - 400) % 8 + 1);
  return QPixmap();
}
