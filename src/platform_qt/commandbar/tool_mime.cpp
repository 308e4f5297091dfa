// Encoding of customise drags.
#include "platform_qt/commandbar/tool_mime.h"

// Packs the two kinds of customise drag as decimal text under separate formats and reads them
// back, each reader refusing data without its own format.
QMimeData* MakeCommandMime(int32_t id) {
  auto* data = new QMimeData;
  data->setData(kMimeCommandTool, QByteArray::number(id));
  return data;
}

QMimeData* MakePlacementMime(const std::string& band, int32_t index) {
  auto* data = new QMimeData;
  // The index goes first, so the first newline always ends it: index 3 in band "Main" is "3", a
  // newline, "Main".
  data->setData(kMimeBandPlacement, QByteArray::number(index) + '\n' + QByteArray::fromStdString(band));
  return data;
}

bool ReadCommandMime(const QMimeData& data, int32_t& id) {
  if (!data.hasFormat(kMimeCommandTool)) return false;
  bool ok = false;
  id = data.data(kMimeCommandTool).toInt(&ok);
  return ok;
}

bool ReadPlacementMime(const QMimeData& data, std::string& band, int32_t& index) {
  if (!data.hasFormat(kMimeBandPlacement)) return false;
  const QByteArray raw = data.data(kMimeBandPlacement);
  const qsizetype cut = raw.indexOf('\n');
  // Refuses a record without a newline or with nothing before it.
  if (cut <= 0) return false;
  bool ok = false;
  // Both outputs are written even if the result is false, so callers must check it first.
  index = raw.left(cut).toInt(&ok);
  band = raw.mid(cut + 1).toStdString();
  return ok && !band.empty();
}
