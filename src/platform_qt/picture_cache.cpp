// The picture cache.
#include "platform_qt/picture_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include <QImageReader>
#include <QString>

#include "platform_qt/picture_decoder.h"

namespace {

// Smallest reduced copy kept.
constexpr int kSmallestLevelSide = 32;

// Only a regular file passes, so a directory or missing path fails and leaves both outputs as they
// were.
bool FileStamp(const std::string& path, int64_t& time, int64_t& size) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Whole nanoseconds, so a rewrite within the same second still changes the stamp where the file
  // system records that finely.
  time = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  size = static_cast<int64_t>(st.st_size);
  return true;
}

int64_t Bytes(const QImage& image) { return image.isNull() ? 0 : static_cast<int64_t>(image.sizeInBytes()); }

}  // namespace

// Built on first use with the default budget. Nothing in the class locks, so calls must not
// overlap between threads.
PictureCache& DrawingPictureCache() {
  static PictureCache cache;
  return cache;
}

void PictureCache::Clear() {
  entries_.clear();
  fullBytes_ = 0;
}

// Rebuilds the entry from nothing. fullBytes_ must equal the summed bytes of the full images held,
// so the old one is deducted before it is dropped.
bool PictureCache::Decode(const std::string& path, Entry& e) {
  ++decodes_;
  fullBytes_ -= Bytes(e.full);
  e.full = QImage();
  e.levels.clear();
  e.ok = false;
  QImage image;
  if (!DecodeDrawingPicture(path, image)) return false;
  const QByteArray format = QImageReader::imageFormat(QString::fromStdString(path)).toLower();
  e.bitmap = format == "bmp" || format == "jpeg" || format == "jpg" || format == "gif";
  e.size = image.size();
  image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
  const int side = std::max(image.width(), image.height());
  // 4000 x 3000 gives a factor of 0.256 and a first copy of 1024 x 768.
  QImage level = side > kPicturePreviewSide
                     ? image.scaled(image.size() * (static_cast<double>(kPicturePreviewSide) / side),
                                    Qt::KeepAspectRatio, Qt::SmoothTransformation)
                     : image;
  while (true) {
    e.levels.push_back(level);
    // From 1024 the longer sides run 512, 256, 128, 64, 32; half of 32 is too small. The first
    // copy is stored before this test, so levels is never empty after a successful decode.
    if (std::max(level.width(), level.height()) / 2 < kSmallestLevelSide) break;
    level = level.scaled(std::max(1, level.width() / 2), std::max(1, level.height() / 2), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
  }
  // When the first copy already has the full size, no separate full image is kept or charged to
  // the budget.
  if (e.levels.front().size() != e.size) KeepFull(e, std::move(image));
  e.ok = true;
  return true;
}

// The entry must hold no full image on entry, as its bytes would stay counted. The image may end
// up not kept, so callers check e.full afterwards.
void PictureCache::KeepFull(Entry& e, QImage image) {
  const int64_t need = Bytes(image);
  // The full images used longest ago make room first.
  while (fullBytes_ + need > budget_) {
    Entry* oldest = nullptr;
    for (auto& [path, other] : entries_)
      if (&other != &e && !other.full.isNull() && (!oldest || other.lastUse < oldest->lastUse)) oldest = &other;
    if (!oldest) break;
    fullBytes_ -= Bytes(oldest->full);
    oldest->full = QImage();
  }
  if (fullBytes_ + need > budget_) return;
  e.full = std::move(image);
  fullBytes_ += need;
}

void PictureCache::Prune() {
  // Pictures of a drawing closed since (their temporary files gone) go first,
  // then the ones used longest ago beyond the limit.
  for (auto it = entries_.begin(); it != entries_.end();) {
    int64_t time = 0, size = 0;
    if (FileStamp(it->first, time, size)) {
      ++it;
      continue;
    }
    fullBytes_ -= Bytes(it->second.full);
    it = entries_.erase(it);
  }
  // Runs before an insertion, so 128 entries shrink to 127 and the new one fits.
  while (entries_.size() >= kMaxCachedPictures) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    fullBytes_ -= Bytes(oldest->second.full);
    entries_.erase(oldest);
  }
}

PictureCache::Entry* PictureCache::Lookup(const std::string& path) {
  int64_t time = 0, size = 0;
  if (!FileStamp(path, time, size)) {
    if (auto it = entries_.find(path); it != entries_.end()) {
      fullBytes_ -= Bytes(it->second.full);
      entries_.erase(it);
    }
    return nullptr;
  }
  // Pruning comes before the reference is taken, since it may erase entries.
  if (entries_.find(path) == entries_.end()) Prune();
  Entry& e = entries_[path];
  e.lastUse = ++clock_;
  // A new entry's size of -1 matches no file, which forces the first decode. The stamp is stored
  // even if decoding fails, so a bad file is not retried until it changes.
  if (e.fileTime != time || e.fileSize != size) {
    e.fileTime = time;
    e.fileSize = size;
    Decode(path, e);
  }
  return &e;
}

bool PictureCache::Size(const std::string& path, QSize& size, bool* bitmap) {
  Entry* e = Lookup(path);
  if (!e || !e->ok) return false;
  size = e->size;
  if (bitmap) *bitmap = e->bitmap;
  return true;
}

// The result points into the cache or to scratch_, so use it before the next call.
const QImage* PictureCache::ForPainting(const std::string& path, QSize dst, QRect& src) {
  Entry* e = Lookup(path);
  if (!e || !e->ok || src.width() <= 0 || src.height() <= 0) return nullptr;
  const double needX = std::abs(dst.width()) / static_cast<double>(src.width());
  const double needY = std::abs(dst.height()) / static_cast<double>(src.height());
  // The more demanding axis decides. Painting all 4000 pixels across 500 needs 0.125, so the 512
  // copy (0.128) is taken, not the 256 one (0.064).
  const double need = std::max(needX, needY);
  const QImage* pick = nullptr;
  double scale = 1.0;
  // The smallest reduced copy with enough pixels; the full picture beyond the largest.
  for (auto it = e->levels.rbegin(); it != e->levels.rend(); ++it) {
    const double s = static_cast<double>(it->width()) / e->size.width();
    // The second test lets an unreduced small picture serve enlargements too.
    if (s >= need || s >= 1.0) {
      pick = &*it;
      scale = s;
      break;
    }
  }
  if (!pick) {
    if (e->full.isNull()) {
      QImage image;
      ++decodes_;
      if (!DecodeDrawingPicture(path, image)) return nullptr;
      KeepFull(*e, image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                   : QImage::Format_RGB32));
      if (e->full.isNull()) {
        // Beyond the budget on its own: painted from a copy made for this call.
        scratch_ = std::move(image);
        return &scratch_;
      }
    }
    return &e->full;
  }
  if (scale != 1.0) {
    const double sx = static_cast<double>(pick->width()) / e->size.width();
    const double sy = static_cast<double>(pick->height()) / e->size.height();
    const int x = static_cast<int>(std::floor(src.x() * sx)), y = static_cast<int>(std::floor(src.y() * sy));
    const int r = static_cast<int>(std::ceil((src.x() + src.width()) * sx));
    const int b = static_cast<int>(std::ceil((src.y() + src.height()) * sy));
    // Edges round outwards: x 101, width 50 at 0.256 becomes 25 to 39. At least one pixel remains
    // before clipping to the copy.
    src = QRect(x, y, std::max(1, r - x), std::max(1, b - y)).intersected(pick->rect());
  }
  return pick;
}
