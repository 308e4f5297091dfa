// The wizard's picture cache.
#include "wizard/ui/wizard_pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <unordered_map>

#include "platform_qt/commandbar/svg_subset.h"

namespace {

std::unordered_map<std::string, QPixmap>& Cache() {
  static std::unordered_map<std::string, QPixmap> cache;
  return cache;
}

// The size an SVG asks for in its width and height attributes.
QSize SvgSize(const QByteArray& svg) {
  static const QRegularExpression width(R"(<svg[^>]*\swidth\s*=\s*"([0-9.]+))");
  static const QRegularExpression height(R"(<svg[^>]*\sheight\s*=\s*"([0-9.]+))");
  const QString text = QString::fromUtf8(svg);
  const auto w = width.match(text), h = height.match(text);
  if (!w.hasMatch() || !h.hasMatch()) return {};
  return QSize(qRound(w.captured(1).toDouble()), qRound(h.captured(1).toDouble()));
}

QPixmap LoadPicture(const QString& file) {
  // The pages name their pictures as .gif or .jpg; an SVG of the same name
  // beside it is the drawing we ship, at the size it gives itself.
  const QFileInfo info(file);
  QFile svg(info.path() + "/" + info.completeBaseName() + ".svg");
  if (svg.open(QIODevice::ReadOnly)) {
    const QByteArray text = svg.readAll();
    const QSize size = SvgSize(text);
    if (!size.isEmpty()) {
      const QImage image = RenderSvgSubset(text.toStdString(), size);
      if (!image.isNull()) return QPixmap::fromImage(image);
    }
  }
  QPixmap picture;
  // A file that is missing or no picture leaves it empty.
  if (!picture.load(file)) picture = QPixmap();
  return picture;
}

}  // namespace

const QPixmap& WizardPicture(const std::string& file) {
  auto& cache = Cache();
  auto it = cache.find(file);
  if (it == cache.end()) it = cache.emplace(file, LoadPicture(QString::fromStdString(file))).first;
  return it->second;
}

void ClearWizardPictures() { Cache().clear(); }
