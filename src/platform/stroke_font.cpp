// QFN file reading and folder listing.
#include "platform/stroke_font.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

bool ReadQfnFileBytes(const std::string& path, std::vector<uint8_t>& data) {
  data.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return false;
  data.resize(kQfnMaxBytes);
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // A file shorter than the buffer sets the end and fail flags, which is the normal case; only
  // bad() means a real read error.
  if (in.bad()) {
    data.clear();
    return false;
  }
  // Cuts the buffer to the bytes that really arrived, since ParseQfn trusts the size it is given.
  data.resize(static_cast<size_t>(in.gcount()));
  return true;
}

void ParseQfn(const uint8_t* data, size_t size, QfnFont& font) {
  font = QfnFont{};
  if (size >= 2) font.designHeight = static_cast<int16_t>(data[0] | (data[1] << 8));
  // The first entry starts at byte 4; bytes 2 and 3 are passed over.
  size_t p = 4;
  for (int k = 0; k < kStrokeGlyphCount && p + 2 <= size; ++k) {
    const size_t n = static_cast<size_t>(data[p] | (data[p + 1] << 8));
    p += 2;
    // A glyph cut off by the end of the data would draw half a character.
    if (n > size - p) break;
    QfnGlyph& g = font.glyphs[static_cast<size_t>(k)];
    g.start = static_cast<uint16_t>(font.bytes.size());
    g.count = static_cast<uint16_t>(n);
    // An empty entry may be the last thing in the data, where data[p] would lie past the end.
    g.advance = n != 0 ? data[p] : 0;
    font.bytes.insert(font.bytes.end(), data + p, data + p + n);
    p += n;
  }
}

std::vector<QfnFileEntry> ListQfnFiles(const std::string& folder) {
  std::vector<QfnFileEntry> files;
  std::error_code ec;
  // The error-code forms keep a missing or unreadable folder from throwing: the list is then
  // empty, or ends where the error came.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < 4 || name[0] == '.') continue;
    std::string ext = name.substr(name.size() - 4);
    // tolower is undefined for negative values, which a plain char of a non-ASCII name can have.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".qfn") continue;
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    const auto size = it->file_size(fec);
    // A file whose size cannot be read is still listed, with size 0.
    files.push_back({it->path().string(), name, fec ? 0 : static_cast<int64_t>(size)});
  }
  return files;
}
