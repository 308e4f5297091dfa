// The picture cache: one decode per file and file time, reduced copies for
// small destinations, the full picture for large ones.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform_qt/picture_cache.h"
#include "support/test_folders.h"
#include "test_pictures.h"

namespace {

// Writes picture files of one colour and asks the cache for their size and for an image to paint
// from. decodes() counts how often a file was really read, which shows whether an answer came from
// memory. ForPainting takes the wanted part of the picture in src and may rewrite it to fit the
// image it returns, so src is set anew before each call.
class PictureCacheTest : public ::testing::Test {
 protected:
  std::string Picture(const std::string& name, int w, int h, uint32_t rgb) {
    const std::string path = folders.root() + "/" + name;
    EXPECT_TRUE(WriteQtPicture(path, w, h, rgb));
    return path;
  }
  TestFolders folders;
};

TEST_F(PictureCacheTest, DecodesOncePerFileTimeAndForgetsAFileThatWent) {
  PictureCache cache;
  const std::string path = Picture("a.bmp", 64, 32, 0xFF0000);
  QSize size;
  bool bitmap = false;
  // Five size queries and the painting below share a single decode.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(cache.Size(path, size, &bitmap));
  QRect src(0, 0, 64, 32);
  ASSERT_NE(cache.ForPainting(path, QSize(64, 32), src), nullptr);
  EXPECT_EQ(cache.decodes(), 1);
  EXPECT_EQ(size, QSize(64, 32));
  EXPECT_TRUE(bitmap);

  // Another picture under the same name (a later file time) is read again.
  Picture("a.bmp", 10, 20, 0x00FF00);
  // Both writes can fall within one tick of the file clock, so the time is moved on by hand to
  // make the change visible.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  ASSERT_TRUE(cache.Size(path, size));
  EXPECT_EQ(size, QSize(10, 20));
  EXPECT_EQ(cache.decodes(), 2);

  std::filesystem::remove(path);
  // What is still in memory must not answer for a file that no longer exists.
  EXPECT_FALSE(cache.Size(path, size));
  src = QRect(0, 0, 10, 20);
  EXPECT_EQ(cache.ForPainting(path, QSize(10, 20), src), nullptr);
}

TEST_F(PictureCacheTest, SmallDestinationsPaintFromAReducedCopy) {
  PictureCache cache;
  const std::string path = Picture("gross.bmp", 4000, 3000, 0x2040C0);
  struct Case {
    QSize dst;
    QRect src;
    bool reduced;
  };
  const Case cases[] = {
      {QSize(200, 150), QRect(0, 0, 4000, 3000), true},
      {QSize(-200, -150), QRect(0, 0, 4000, 3000), true},  // mirrored
      {QSize(400, 300), QRect(2000, 1500, 2000, 1500), true},
      {QSize(1000, 750), QRect(2000, 1500, 2000, 1500), false},  // more than the largest reduced copy
      {QSize(3000, 2000), QRect(0, 0, 4000, 3000), false},
      {QSize(800, 800), QRect(100, 100, 400, 400), false},  // zoomed in
  };
  for (const Case& c : cases) {
    QRect src = c.src;
    const QImage* image = cache.ForPainting(path, c.dst, src);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width() < 4000, c.reduced) << c.dst.width();
    // A reduced copy has at least the destination's pixels.
    if (c.reduced) {
      // The width may be negative for a mirrored picture, and one pixel is allowed for rounding.
      EXPECT_GE(src.width(), std::abs(c.dst.width()) - 1) << c.dst.width();
    }
    EXPECT_TRUE(image->rect().contains(src)) << c.dst.width();
    EXPECT_EQ(image->pixel(src.center()) & 0xFFFFFF, 0x2040C0u);
  }
  // One decode serves all six cases, full picture and reduced copies alike.
  EXPECT_EQ(cache.decodes(), 1);
}

TEST_F(PictureCacheTest, FullPicturesBeyondTheBudgetAreDecodedForTheirPainting) {
  // The budget is 1,048,576, while the picture already has 2,000,000 pixels.
  PictureCache cache(int64_t{1} << 20);  // no full picture of 2000 x 1000 fits
  const std::string path = Picture("breit.bmp", 2000, 1000, 0x102030);
  QRect src(0, 0, 2000, 1000);
  const QImage* image = cache.ForPainting(path, QSize(2000, 1000), src);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 2000);
  EXPECT_EQ(cache.decodes(), 2) << "the full picture again, the reduced copies kept";
  src = QRect(0, 0, 2000, 1000);
  EXPECT_NE(cache.ForPainting(path, QSize(100, 50), src), nullptr);
  // The small painting is served from a kept reduced copy, so the count stays at 2.
  EXPECT_EQ(cache.decodes(), 2);
}

}  // namespace
