// Our pictures stay inside a subset that QPainter draws directly, so the
// program needs no SVG module; anything outside it is ignored.
#include "platform_qt/commandbar/svg_subset.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "platform/c_numbers.h"

namespace {

using Attributes = std::map<std::string, std::string>;

// One start tag with its attribute values still as text. Nesting is not kept, so a shape can
// inherit only from the root svg element, not from a group around it.
struct Element {
  std::string tag;
  Attributes attributes;
};

// Every start tag with its attributes, in document order.
std::vector<Element> Elements(const std::string& text) {
  std::vector<Element> out;
  size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string::npos) {
    const size_t end = text.find('>', pos);
    // A tag cut off by the end of the text stops the scan; the elements found before it are kept.
    if (end == std::string::npos) break;
    const std::string tag = text.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    if (tag.empty() || tag[0] == '/' || tag[0] == '?' || tag[0] == '!') continue;
    Element element;
    size_t i = 0;
    while (i < tag.size() && !std::isspace(static_cast<unsigned char>(tag[i])) && tag[i] != '/') ++i;
    element.tag = tag.substr(0, i);
    // A slash is skipped like a space, so the one that closes an empty element is not taken for a
    // name. An attribute without an equals sign or a quote ends the reading of this tag, which is
    // still listed with the attributes read so far.
    while (i < tag.size()) {
      while (i < tag.size() && (std::isspace(static_cast<unsigned char>(tag[i])) || tag[i] == '/')) ++i;
      const size_t nameStart = i;
      while (i < tag.size() && tag[i] != '=' && !std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
      const std::string name = tag.substr(nameStart, i - nameStart);
      if (i >= tag.size() || tag[i] != '=') break;
      ++i;
      if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) break;
      const char quote = tag[i++];
      // The value runs to the same kind of quote that opened it, so the other kind may stand
      // inside.
      const size_t valueEnd = tag.find(quote, i);
      if (valueEnd == std::string::npos) break;
      element.attributes[name] = tag.substr(i, valueEnd - i);
      i = valueEnd + 1;
    }
    out.push_back(std::move(element));
  }
  return out;
}

// The numbers of a list ("1,2 3 4"), as many as it holds.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> out;
  std::string_view rest = text;
  while (!rest.empty()) {
    double value = 0;
    const size_t used = ReadCNumber(rest, value);
    // Zero characters used means that no number starts here. Dropping one character makes each
    // pass shorten the rest, so the loop ends; the comma of "1,2" goes this way.
    if (used == 0) {
      rest.remove_prefix(1);
      continue;
    }
    out.push_back(value);
    rest.remove_prefix(used);
  }
  return out;
}

// Takes the first number of the value; an absent attribute and one without a number both give the
// fallback.
double Number(const Attributes& a, const char* name, double fallback = 0) {
  auto it = a.find(name);
  if (it == a.end()) return fallback;
  const std::vector<double> values = Numbers(it->second);
  return values.empty() ? fallback : values.front();
}

// Operands follow their letter, so a command is drawn only when the next letter or the end of the
// text shows that they are complete. In "M1 2H5" the M finds nothing to draw yet, the H draws the
// move to (1, 2), and the closing flush draws the line to (5, 2).
QPainterPath PathData(const std::string& d) {
  QPainterPath path;
  char command = 'M';
  std::vector<double> args;
  // Kept from one command to the next because H and V replace one coordinate and need the other.
  QPointF current;
  auto flush = [&](char next) {
    size_t i = 0;
    // Asks whether n more operands are left. An incomplete group at the end is not drawn, and the
    // clear below drops it.
    auto take = [&](size_t n) { return i + n <= args.size(); };
    switch (command) {
      case 'M':
        if (take(2)) {
          current = {args[i], args[i + 1]};
          path.moveTo(current);
          i += 2;
        }
        // Further pairs after a move are lines: "M0 0 4 0" moves to (0, 0) and draws to (4, 0).
        while (take(2)) {
          current = {args[i], args[i + 1]};
          path.lineTo(current);
          i += 2;
        }
        break;
      case 'L':
        while (take(2)) {
          current = {args[i], args[i + 1]};
          path.lineTo(current);
          i += 2;
        }
        break;
      case 'H':
        while (take(1)) {
          current.setX(args[i++]);
          path.lineTo(current);
        }
        break;
      case 'V':
        while (take(1)) {
          current.setY(args[i++]);
          path.lineTo(current);
        }
        break;
      case 'C':
        while (take(6)) {
          // The last pair is the end point and the two before it are control points; the curve
          // starts where the path already stands.
          current = {args[i + 4], args[i + 5]};
          path.cubicTo({args[i], args[i + 1]}, {args[i + 2], args[i + 3]}, current);
          i += 6;
        }
        break;
      case 'Q':
        while (take(4)) {
          current = {args[i + 2], args[i + 3]};
          path.quadTo({args[i], args[i + 1]}, current);
          i += 4;
        }
        break;
      case 'Z':
        path.closeSubpath();
        break;
      default: break;
    }
    args.clear();
    command = next;
  };
  std::string number;
  auto endNumber = [&] {
    if (!number.empty()) {
      args.push_back(CNumber(number));
      number.clear();
    }
  };
  for (char c : d) {
    // An e is left out because it belongs to a number's exponent and must not end the command.
    if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e') {
      endNumber();
      flush(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    } else if (c == '-' && !number.empty() && number.back() != 'e') {
      // A minus also separates numbers: "10-5" gives 10 and -5. In "1e-5" it follows the e, so it
      // stays within the number.
      endNumber();
      number += c;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e') {
      number += c;
    } else {
      endNumber();
    }
  }
  endNumber();
  // Draws the last command, which has no letter after it; the M passed here is not drawn.
  flush('M');
  return path;
}

QPolygonF Points(const Attributes& a) {
  QPolygonF polygon;
  auto it = a.find("points");
  if (it == a.end()) return polygon;
  const std::vector<double> values = Numbers(it->second);
  // A last x without its y is left out.
  for (size_t i = 0; i + 1 < values.size(); i += 2) polygon << QPointF(values[i], values[i + 1]);
  return polygon;
}

// The element's own value wins even when it is "none", so a shape can switch off a fill or stroke
// set on the root.
std::string Value(const Attributes& own, const Attributes& inherited, const char* name, const char* fallback) {
  if (auto it = own.find(name); it != own.end()) return it->second;
  if (auto it = inherited.find(name); it != inherited.end()) return it->second;
  return fallback;
}

}  // namespace

// Reads the root's view box and inherited attributes first, then paints the shapes in document
// order, later ones over earlier ones.
QImage RenderSvgSubset(const std::string& svg, QSize size) {
  const std::vector<Element> elements = Elements(svg);
  Attributes root;
  double viewWidth = 16, viewHeight = 16, viewX = 0, viewY = 0;
  for (const Element& e : elements) {
    if (e.tag != "svg") continue;
    root = e.attributes;
    if (auto it = root.find("viewBox"); it != root.end()) {
      const std::vector<double> box = Numbers(it->second);
      // An incomplete or empty view box leaves the 16 x 16 default, which also keeps the scale
      // below from dividing by zero.
      if (box.size() == 4 && box[2] > 0 && box[3] > 0) {
        viewX = box[0];
        viewY = box[1];
        viewWidth = box[2];
        viewHeight = box[3];
      }
    }
    break;
  }
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new image's pixels are uninitialised, so they must be cleared before painting.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Points are shifted first and scaled after, the reverse of the call order. With a view box from
  // 8, 16 wide, drawn at 32, x = 12 lands at (12 - 8) * 2 = 8.
  painter.scale(size.width() / viewWidth, size.height() / viewHeight);
  painter.translate(-viewX, -viewY);
  int shapes = 0;
  for (const Element& e : elements) {
    const Attributes& a = e.attributes;
    QPainterPath path;
    if (e.tag == "line") {
      path.moveTo(Number(a, "x1"), Number(a, "y1"));
      path.lineTo(Number(a, "x2"), Number(a, "y2"));
    } else if (e.tag == "polyline") {
      path.addPolygon(Points(a));
    } else if (e.tag == "polygon") {
      path.addPolygon(Points(a));
      // Adds the edge from the last point back to the first, which a polyline does not get.
      path.closeSubpath();
    } else if (e.tag == "rect") {
      const QRectF r(Number(a, "x"), Number(a, "y"), Number(a, "width"), Number(a, "height"));
      const double rx = Number(a, "rx");
      if (rx > 0)
        path.addRoundedRect(r, rx, rx);
      else
        path.addRect(r);
    } else if (e.tag == "circle") {
      const double r = Number(a, "r");
      path.addEllipse(QPointF(Number(a, "cx"), Number(a, "cy")), r, r);
    } else if (e.tag == "ellipse") {
      path.addEllipse(QPointF(Number(a, "cx"), Number(a, "cy")), Number(a, "rx"), Number(a, "ry"));
    } else if (e.tag == "path") {
      auto it = a.find("d");
      if (it == a.end()) continue;
      path = PathData(it->second);
    } else {
      continue;
    }
    // With no fill on the shape or the root, the shape stays unfilled, not black as in full SVG.
    const std::string fill = Value(a, root, "fill", "none");
    const std::string stroke = Value(a, root, "stroke", "none");
    const double width = Number(a, "stroke-width", Number(root, "stroke-width", 1));
    QColor fillColor(QString::fromStdString(fill));
    // The alpha must lie within 0 to 1; the opacity is read from the shape alone, not from the
    // root.
    fillColor.setAlphaF(std::clamp(Number(a, "fill-opacity", 1), 0.0, 1.0));
    painter.setBrush(fill == "none" ? QBrush(Qt::NoBrush) : QBrush(fillColor));
    if (stroke == "none") {
      painter.setPen(Qt::NoPen);
    } else {
      QPen pen(QColor(QString::fromStdString(stroke)), width);
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      // Dash lengths are in drawing units; Qt counts them in pen widths.
      const std::vector<double> dashes = Numbers(Value(a, root, "stroke-dasharray", ""));
      // A single length leaves the line solid, and a zero width could not be divided by.
      if (dashes.size() >= 2 && width > 0) {
        QList<qreal> pattern;
        // "4 2" at width 2 becomes 2 and 1. The lower bound keeps a zero length from vanishing
        // from the pattern.
        for (double d : dashes) pattern << std::max(d / width, 0.01);
        // Qt wants dashes and gaps in pairs, so an odd list is repeated: 3 1 2 becomes 3 1 2 3 1
        // 2.
        if (pattern.size() % 2 != 0) pattern << pattern;
        // Round caps would lengthen each dash by half the width at both ends and eat into the
        // gaps.
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(pattern);
      }
      painter.setPen(pen);
    }
    painter.drawPath(path);
    ++shapes;
  }
  // Painting must be finished before the image is handed out, as copying it under an active
  // painter costs a full copy.
  painter.end();
  return shapes > 0 ? image : QImage();
}
