// The decoded pictures of the drawing, kept by path and file time so that a
// repaint does not decode every picture file again. A picture is decoded once
// at full size; from it a pyramid of reduced copies (the largest at most
// kPicturePreviewSide pixels on its longer side, each next one half of it) is
// kept for good, the full-size images only within a memory budget, the one
// used last kept longest. A painting takes the smallest copy that still has
// as many pixels as the destination; a changed file is read again, and a
// vanished one forgotten.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <QImage>
#include <QRect>
#include <QSize>

constexpr int kPicturePreviewSide = 1024;
constexpr int64_t kPictureFullBudgetBytes = int64_t{768} << 20;
// Pictures kept at most: two drawings' worth.
constexpr size_t kMaxCachedPictures = 128;

class PictureCache {
 public:
  explicit PictureCache(int64_t fullBudgetBytes = kPictureFullBudgetBytes) : budget_(fullBudgetBytes) {}

  // Size in pixels of the picture file and whether it is a raster picture of
  // the drawing's kinds (BMP, JPEG, GIF); false when it cannot be decoded.
  bool Size(const std::string& path, QSize& size, bool* bitmap = nullptr);
  // The image to paint the source rectangle src (pixels of the full picture)
  // of the picture into a destination of dst pixels (either sign): src is
  // turned into the returned image's pixels. nullptr when the file cannot be
  // decoded.
  const QImage* ForPainting(const std::string& path, QSize dst, QRect& src);
  // Forgets every picture.
  void Clear();

  // Decodes so far (for tests and benchmarks).
  int64_t decodes() const { return decodes_; }

 private:
  struct Entry {
    int64_t fileTime = 0;
    int64_t fileSize = -1;
    bool ok = false;
    bool bitmap = false;
    QSize size;
    QImage full;                 // null when dropped for the budget
    std::vector<QImage> levels;  // reduced copies, largest first
    uint64_t lastUse = 0;
  };

  // The entry of path, decoded again when the file changed; nullptr when the
  // file is gone.
  Entry* Lookup(const std::string& path);
  bool Decode(const std::string& path, Entry& e);
  void KeepFull(Entry& e, QImage image);
  // Drops the pictures whose files have gone, and the ones used longest ago
  // beyond kMaxCachedPictures.
  void Prune();

  std::unordered_map<std::string, Entry> entries_;
  int64_t budget_;
  int64_t fullBytes_ = 0;
  uint64_t clock_ = 0;
  int64_t decodes_ = 0;
  QImage scratch_;
};

// The program's one cache, shared by the screen and the placement.
PictureCache& DrawingPictureCache();
