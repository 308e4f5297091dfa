// Picture number to SVG, drawn once and kept.
#include "platform_qt/commandbar/pictures.h"

#include <map>
#include <string>
#include <string_view>

#include "platform_qt/commandbar/svg_subset.h"

struct EmbeddedIcon {
  const char* name;
  const char* svg;
};
extern const EmbeddedIcon kEmbeddedIcons[];
extern const int kEmbeddedIconCount;

namespace {

// Number -> picture file. Several numbers may share a file; the menus and
// the section window reuse the icon bar's pictures under their own numbers.
struct PictureRow {
  int32_t number;
  const char* file;
};
constexpr PictureRow kPictures[] = {
    {2, "2"},       {3, "3"},       {4, "4"},       {5, "5"},       {6, "6"},       {7, "7"},
    {8, "8"},       {10, "10"},     {11, "11"},     {13, "13"},     {14, "14"},     {15, "15"},
    {16, "16"},     {19, "19"},     {20, "20"},     {21, "21"},     {23, "23"},     {24, "24"},
    {29, "29"},     {30, "30"},     {31, "31"},     {32, "32"},     {33, "33"},     {34, "34"},
    {35, "35"},     {36, "36"},     {37, "37"},     {38, "38"},     {39, "39"},     {40, "40"},
    {42, "42"},     {43, "43"},     {44, "44"},     {45, "45"},     {46, "46"},     {47, "47"},
    {48, "48"},     {49, "49"},     {50, "50"},     {51, "51"},     {52, "52"},     {53, "53"},
    {54, "54"},     {55, "55"},     {56, "56"},     {57, "57"},     {58, "58"},     {60, "60"},
    {61, "61"},     {62, "62"},     {63, "63"},     {64, "64"},     {65, "65"},     {66, "66"},
    {67, "67"},     {68, "68"},     {69, "69"},     {70, "70"},     {71, "71"},     {72, "72"},
    {73, "73"},     {74, "74"},     {76, "76"},     {79, "79"},     {81, "81"},     {83, "83"},
    {84, "84"},     {85, "85"},     {86, "86"},     {87, "87"},     {88, "88"},     {89, "89"},
    {95, "95"},     {110, "110"},   {111, "111"},   {112, "112"},   {113, "113"},   {114, "114"},
    {115, "115"},   {120, "120"},   {121, "121"},   {122, "122"},   {123, "123"},   {124, "124"},
    {125, "125"},   {126, "126"},   {127, "127"},   {128, "128"},   {200, "200"},   {201, "201"},
    {204, "204"},   {205, "205"},   {206, "206"},   {207, "207"},   {208, "208"},   {209, "209"},
    {210, "210"},   {211, "211"},   {212, "212"},   {213, "213"},   {214, "214"},   {215, "215"},
    {216, "216"},   {600, "600"},   {601, "601"},   {700, "700"},   {701, "701"},   {703, "703"},
    {704, "704"},   {705, "705"},   {706, "706"},   {708, "708"},   {709, "709"},   {711, "711"},
    {712, "712"},   {713, "713"},   {714, "714"},   {715, "715"},   {716, "716"},   {717, "717"},
    {718, "718"},   {719, "719"},   {720, "720"},   {721, "721"},   {722, "722"},   {723, "723"},
    {726, "726"},   {727, "727"},   {728, "728"},   {729, "729"},   {730, "730"},   {731, "731"},
    {733, "733"},   {735, "735"},   {736, "736"},   {737, "737"},   {738, "738"},   {739, "739"},
    {740, "740"},   {741, "741"},   {744, "744"},   {745, "745"},   {746, "746"},   {747, "747"},
    {749, "749"},   {751, "751"},   {754, "754"},   {755, "755"},   {756, "756"},   {757, "757"},
    {758, "758"},   {1069, "1069"}, {9510, "9510"}, {9511, "9511"}, {9512, "9512"}, {9513, "9513"},
    {9514, "9514"}, {9515, "9515"}, {9516, "9516"}, {9517, "9517"}, {9518, "9518"}, {9519, "9519"}, {32767, "32767"},
};

const char* FileOf(int32_t number) {
  for (const PictureRow& row : kPictures)
    if (row.number == number) return row.file;
  return nullptr;
}

const char* SvgOf(std::string_view file) {
  for (int i = 0; i < kEmbeddedIconCount; ++i)
    if (file == kEmbeddedIcons[i].name) return kEmbeddedIcons[i].svg;
  return nullptr;
}

QSize OwnSize(int32_t number) {
  if (number == 600) return {10, 10};
  if (number == 601) return {102, 1};
  return {16, 16};
}

QPixmap Render(int32_t number, int scale) {
  const char* file = FileOf(number);
  const char* svg = file != nullptr ? SvgOf(file) : nullptr;
  if (svg == nullptr) return {};
  const QImage image = RenderSvgSubset(svg, OwnSize(number) * scale);
  if (image.isNull()) return {};
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(scale);
  return pixmap;
}

}  // namespace

QPixmap ToolPixmap(int32_t number) {
  static std::map<int32_t, QPixmap> cache;
  auto it = cache.find(number);
  if (it == cache.end()) it = cache.emplace(number, Render(number, 1)).first;
  return it->second;
}

QIcon ToolIcon(int32_t number) {
  static std::map<int32_t, QIcon> cache;
  auto it = cache.find(number);
  if (it != cache.end()) return it->second;
  QIcon icon;
  const QPixmap one = ToolPixmap(number);
  if (!one.isNull()) {
    icon.addPixmap(one);
    icon.addPixmap(Render(number, 2));
  }
  return cache.emplace(number, icon).first->second;
}

QPixmap ResourceBitmap(int32_t number) {
  // Not a bar tool's picture: kept out of the tool table and its 16 x 16.
  if (number != 1089) return {};
  static const QPixmap about = [] {
    const char* svg = SvgOf("1089");
    const QImage image = svg != nullptr ? RenderSvgSubset(svg, QSize(160, 120)) : QImage();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
  }();
  return about;
}

std::vector<int32_t> ToolPictureNumbers() {
  std::vector<int32_t> numbers;
  for (const PictureRow& row : kPictures) numbers.push_back(row.number);
  return numbers;
}
