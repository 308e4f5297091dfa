// The exact pictures of the line drawing and of the tool-path redraw: fixed
// pseudo-random lines and paths, each picture pinned by a checksum of all its
// pixels and its count of drawn pixels. Any change of a single pixel (an end
// pixel drawn, a clipped line rounded elsewhere, a merge lost) shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "view3d/raster_surface.h"
#include "view3d/toolpath_model.h"
#include "view3d/toolpath_redraw.h"

namespace {

uint64_t Checksum(const RasterView3DSurface& s) {
  uint64_t h = 1469598103934665603ull;
  const uint32_t* p = s.Bits();
  const size_t n = static_cast<size_t>(s.Width()) * static_cast<size_t>(s.Height());
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

int64_t Drawn(const RasterView3DSurface& s) {
  int64_t n = 0;
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x) n += s.Pixel(x, y) != s.Background();
  return n;
}

// mt19937's sequence is fixed by the standard; distributions are not, so
// values are taken straight from it.
int32_t Between(std::mt19937& r, int32_t lo, int32_t hi) {
  return lo + static_cast<int32_t>(r() % static_cast<uint32_t>(hi - lo + 1));
}

// Wide: x anywhere in the range, y within the buffer or just outside.
enum class Ends { Anywhere, Short, Straight, Far, Wide };

struct LineCase {
  const char* name;
  int32_t w, h;
  uint32_t background;
  int32_t lo, hi;  // range of the ends in both axes
  Ends ends;
  int lines;
  uint64_t checksum;
  int64_t drawn;
};

void DrawLines(RasterView3DSurface& s, const LineCase& c) {
  std::mt19937 r(12345);
  const uint32_t pens[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0xFFFFFF, 0};
  int32_t x = 0, y = 0;
  for (int i = 0; i < c.lines; ++i) {
    if (i % 97 == 0) {
      s.SetPen(pens[r() % 6]);
      s.SetMergeMode(r() % 2 == 0);
    }
    // Most lines continue from the last end, some jump.
    if (r() % 8 == 0) {
      x = Between(r, c.lo, c.hi);
      y = Between(r, c.lo, c.hi);
    }
    s.MoveTo(x, y);
    int32_t nx = 0, ny = 0;
    switch (c.ends) {
      case Ends::Anywhere:
        nx = Between(r, c.lo, c.hi);
        ny = Between(r, c.lo, c.hi);
        break;
      case Ends::Short:
        nx = x + Between(r, -6, 6);
        ny = y + Between(r, -6, 6);
        break;
      case Ends::Straight: {
        // Horizontal, vertical, diagonal or a point.
        const int32_t d = Between(r, -40, 40);
        const int kind = static_cast<int>(r() % 5);
        nx = x + (kind == 1 ? 0 : kind == 4 ? 0 : d);
        ny = y + (kind == 0 ? 0 : kind == 2 ? d : kind == 3 ? -d : 0);
        break;
      }
      case Ends::Wide:
        nx = Between(r, c.lo, c.hi);
        ny = Between(r, -2, c.h + 1);
        break;
      case Ends::Far:
        nx = r() % 2 == 0 ? Between(r, c.lo, c.hi) : static_cast<int32_t>(r());
        ny = r() % 2 == 0 ? Between(r, c.lo, c.hi) : static_cast<int32_t>(r());
        break;
    }
    s.LineTo(nx, ny);
    x = nx;
    y = ny;
  }
}

const LineCase kLineCases[] = {
    {"InsideAnywhere", 800, 600, 0, 0, 799, Ends::Anywhere, 3000,
     0x1a55f1134860e7edull, 316433},
    {"InsideShortContinued", 97, 61, 0, 6, 54, Ends::Short, 20000,
     0x9d4ba24fb3730e32ull, 4401},
    {"StraightAndDiagonalOverTheBorder", 83, 67, 0xFFFFFF, -30, 110, Ends::Straight, 8000,
     0x17f8808d72bd8426ull, 3483},
    {"EndsOnTheBorderBand", 40, 30, 0, -2, 41, Ends::Anywhere, 6000,
     0xc1fa6a34e2673255ull, 1200},
    {"ShortOverTheBorder", 31, 17, 0x102030, -5, 35, Ends::Short, 20000,
     0x3134b126133ab2d3ull, 527},
    {"FarAway", 211, 157, 0, -300, 500, Ends::Far, 4000,
     0x95b4eee3b4facd6bull, 23839},
    // Lines longer than the shortcuts for short lines go other ways.
    {"LongLines", 1500, 1300, 0, 0, 1499, Ends::Anywhere, 600,
     0x0f60708c8f8a26eaull, 277243},
    {"VeryLongLines", 40000, 6, 0, -3, 40002, Ends::Wide, 300,
     0x53099b6b024a91d0ull, 154560},
    {"OneColumn", 1, 50, 0, -3, 52, Ends::Anywhere, 500,
     0x530ec25bb3f2f1e7ull, 36},
    {"OneRow", 50, 1, 0, -3, 52, Ends::Anywhere, 500,
     0x9da56cb954d68239ull, 36},
};

class RasterPictureTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(RasterPictureTest, LinesDrawTheFixedPicture) {
  const LineCase& c = GetParam();
  RasterView3DSurface s(c.w, c.h, c.background);
  DrawLines(s, c);
  EXPECT_EQ(Checksum(s), c.checksum) << std::hex << Checksum(s);
  EXPECT_EQ(Drawn(s), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, RasterPictureTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PathCase {
  const char* name;
  bool shortMoves;  // a zig-zag tool path with arcs, else lines across the box
  double zoom, scrollX, scrollY;
  uint32_t background;
  int16_t angleX, angleY, angleZ;
  uint64_t checksum;
  int64_t drawn;
};

void FillPath(bool shortMoves) {
  ClearView3DModel();
  AddView3DZeroPoint(0, 0, 0);
  std::mt19937 r(777);
  if (!shortMoves) {
    for (int i = 0; i < 20000; ++i)
      AddView3DLineMove(r() % 3 != 0, Between(r, 0, 60000), Between(r, 0, 40000), -Between(r, 0, 3000),
                        Between(r, 0, 60000), Between(r, 0, 40000), -Between(r, 0, 3000));
    return;
  }
  int32_t x = 0, y = 0, z = -200;
  for (int i = 0; i < 20000; ++i) {
    if (i % 200 == 199) {
      AddView3DArcMove(i % 400 == 199, x, y, x, y + 400, x, y + 800, z);
      y += 800;
      continue;
    }
    // Rows of short moves to and fro.
    const int32_t nx = x + ((i / 200) % 2 == 0 ? 150 : -150) + Between(r, -100, 100);
    const int32_t ny = y + Between(r, -100, 100);
    const int32_t nz = i % 13 == 0 ? z + 500 : z;
    AddView3DLineMove(i % 13 != 0, x, y, z, nx, ny, nz);
    x = nx;
    y = ny;
  }
}

const PathCase kPathCases[] = {
    {"LinesAcrossOnBlack", false, 1, 0, 0, 0, 345, 0, 15,
     0x144da942d88bc969ull, 52624},
    {"LinesAcrossZoomedOnWhite", false, 4, 0.3, -0.2, 0xFFFFFF, 30, 10, 200,
     0xbba7ff04ca32d9abull, 206196},
    {"ToolPathOnBlack", true, 1, 0, 0, 0, 345, 0, 15,
     0xcc96b9cc4c9f2a4bull, 20669},
    {"ToolPathZoomedPartlyOutside", true, 6, 0.1, 0.1, 0, 300, 20, 45,
     0x2859bc44a36ac632ull, 57863},
};

class RedrawPictureTest : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    ClearView3DModel();
    gV3StepMode = 0;
    gV3ShowFlags = 15;
  }
  void TearDown() override {
    ClearView3DModel();
    gV3AngleX = 345;
    gV3AngleY = 0;
    gV3AngleZ = 15;
    gV3Zoom[0] = 1;
    gV3ScrollX = gV3ScrollY = 0;
  }
};

TEST_P(RedrawPictureTest, RedrawDrawsTheFixedPicture) {
  const PathCase& c = GetParam();
  FillPath(c.shortMoves);
  gV3AngleX = c.angleX;
  gV3AngleY = c.angleY;
  gV3AngleZ = c.angleZ;
  PrepareView3DModel(800, 600);
  gV3Zoom[0] = c.zoom;
  gV3ScrollX = c.scrollX;
  gV3ScrollY = c.scrollY;
  RasterView3DSurface s(800, 600, c.background);
  RedrawView3D(s);
  EXPECT_EQ(Checksum(s), c.checksum) << std::hex << Checksum(s);
  EXPECT_EQ(Drawn(s), c.drawn);
  // A second redraw into the same buffer clears it first: the same picture.
  RedrawView3D(s);
  EXPECT_EQ(Checksum(s), c.checksum);
}

INSTANTIATE_TEST_SUITE_P(Cases, RedrawPictureTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
