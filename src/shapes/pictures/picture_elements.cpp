// Placing pictures.
#include "shapes/pictures/picture_elements.h"

#include <algorithm>
#include <cmath>

#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "files/legacy/state.h"
#include "files/state.h"
#include "shapes/ports.h"
#include "shapes/state.h"
#include "shapes/symbols/symbol_buffer.h"
#include "startup/state.h"

namespace {

// Edge directions of a frame: the width edge runs left for a mirrored
// picture, the height edge down from the anchor unless mirrored.
constexpr float kAngleRight = 0.0f;
constexpr float kAngleLeft = 3.141593f;
constexpr float kAngleDown = 4.712389f;
constexpr float kAngleUp = 1.570796f;

int16_t KindOfPath(const std::string& path) {
  // A path shorter than four characters is compared whole, since size() - 4 would wrap around and
  // make substr throw.
  const std::string end = UpperAscii(path.size() >= 4 ? path.substr(path.size() - 4) : path);
  if (end == ".JPG") return kPictureJpg;
  if (end == ".GIF") return kPictureGif;
  return kPictureBmp;
}

}  // namespace

int32_t PictureNaturalSize(int32_t pixels) {
  // Computed in double and rounded to the nearest hundredth: 96 pixels give 2540, 100 pixels give
  // 2645.83 and so 2646.
  return static_cast<int32_t>(std::llround(static_cast<double>(pixels) * 2540.0 / kPictureNaturalDpi));
}

void LoadPictureAndDetectKind(const std::string& path, int16_t& kind) {
  LoadedPicture p;
  kind = Shapes().LoadPicture(path, p) && p.bitmap ? KindOfPath(path) : kPictureOther;
}

void LoadPictureForPlacement(const std::string& path, int16_t& ok) {
  LoadedPicture p;
  // ok, gPicturePath and the placement state all stay as they were, so the caller must set ok
  // beforehand.
  if (!Shapes().LoadPicture(path, p)) return;
  if (!p.bitmap) {
    ok = 0;
    return;
  }
  ok = -1;
  gPicturePath = path;
  const int32_t w = PictureNaturalSize(p.widthPx), h = PictureNaturalSize(p.heightPx);
  // Source and destination frames start out equal, which matches the scale of 1 set below.
  gPlaceSrcX1 = gPlaceSrcY1 = gPlaceDstX1 = gPlaceDstY1 = 0;
  gPlaceSrcX2 = gPlaceDstX2 = w;
  gPlaceSrcY2 = gPlaceDstY2 = h;
  gPlaceScaleX = gPlaceScaleY = 1.0f;
  gPlaceMaxAbsX = static_cast<float>(w);
  gPlaceMaxAbsY = static_cast<float>(h);
}

int16_t FindPictureNumber() {
  // Entries are numbered from 1. The bound also keeps the search inside the table should the count
  // exceed its size.
  const int16_t last = std::min<int16_t>(gPictureCount, static_cast<int16_t>(gPictureFiles.size() - 1));
  for (int16_t i = 1; i <= last; ++i)
    if (gPictureFiles[static_cast<size_t>(i)] == gPicturePath) return i;
  // The number is not reserved: the caller has to check that it fits the table and raise
  // gPictureCount itself.
  return static_cast<int16_t>(gPictureCount + 1);
}

void AddPictureElement() {
  // One factor serves both axes, so the picture keeps its proportions: scales 0.5 and 2 enlarge
  // width and height by 2.
  const float s = std::max(gPlaceScaleX, gPlaceScaleY);
  const auto paint = [] { GeometryView().PaintElementsFromIndex(); };
  // Tested before the picture table is touched, so a full store leaves no new table entry without
  // an element.
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    return paint();
  }
  const int32_t naturalW = gPlaceSrcX2 - gPlaceSrcX1, naturalH = gPlaceSrcY2 - gPlaceSrcY1;
  const int32_t w = s == 1.0f ? naturalW : ScaleSymbolCoordinate(naturalW, s);
  const int32_t h = s == 1.0f ? naturalH : ScaleSymbolCoordinate(naturalH, s);
  // A size click on the reference point leaves no frame to show a picture in.
  if (w == 0 || h == 0) return paint();

  const int16_t n = FindPictureNumber();
  if (n > kMaxPictures || static_cast<size_t>(n) >= gPictureFiles.size()) {
    ShowMessageBox(LoadResText(texts::kPictureTableFull), kMbOk | kMbIconStop,
                   FormatResText1(texts::kErrorTitle, kProductName));
    return paint();
  }
  // Must be decided before the count is raised, because afterwards n <= gPictureCount would hold
  // for a new entry too.
  const bool known = n <= gPictureCount;
  if (!known) gPictureCount = n;
  PictureInfoRecord& info = gPictureInfo[static_cast<size_t>(n)];
  gPictureFiles[static_cast<size_t>(n)] = gPicturePath;
  int16_t kind = 0;
  // The file is loaded again here on each placing, so a known entry gets its kind refreshed as
  // well.
  LoadPictureAndDetectKind(gPicturePath, kind);
  // An entry placed again keeps its origin: an extracted file is still the
  // drawing's own and goes with it.
  info = PictureInfoRecord{kind, known ? info.flag : int16_t{0}};

  ElementRecord& e = gCurrentElement;
  // The shared current element is reset first so that no field of the previous element carries
  // over.
  e = ElementRecord{};
  e.type = kElPicture;
  e.layer = 9;
  e.color = gLayerColors[0];
  e.visible = -1;
  e.x1 = gPlaceOffsetX;
  // The anchor is the placement point raised by the height: offset 1000 and h 2646 give 3646. The
  // sum is formed in 64 bits because it could overflow 32, then clamped.
  e.y1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{gPlaceOffsetY} + h, INT32_MIN, INT32_MAX));
  e.x2 = w;
  e.y2 = h;
  e.angle1 = w < 0 ? kAngleLeft : kAngleRight;
  // h cannot be 0 here, as an empty frame has already returned.
  e.angle2 = h > 0 ? kAngleDown : kAngleUp;
  e.refIndex = n;
  e.lineWidth = 1;
  e.linePattern = -1;
  e.section = gCurrentSection;
  e.viewCode = gSectionViewState;
  // The unscaled extents are stored beside the scaled ones in x2 and y2.
  e.value104 = naturalW;
  e.value108 = naturalH;
  AppendElement(e);
  paint();
}
