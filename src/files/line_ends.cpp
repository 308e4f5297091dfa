// Line-end normalisation of text files.
#include "files/line_ends.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/binary_io.h"
#include "platform/file_system.h"
#include "platform/folders.h"

namespace {

// Judges from a short sample whether a text file already has CR LF line ends, and if not, writes a
// converted temporary copy. The sample and the copy use the same open file, rewound in between.
// The path and the flag are set together at the very end, so an early return leaves the caller
// with the original file.
constexpr size_t kProbeBytes = 8192;
constexpr size_t kChunk = 1 << 20;

}  // namespace

void NormalizeLineEnds(int64_t fileLength, std::string& path, bool& copied) {
  copied = false;
  std::FILE* in = OpenFileReadShared(path);
  if (!in) return;
  std::vector<char> buffer(kChunk);
  const size_t probe = static_cast<size_t>(std::min<int64_t>(fileLength, static_cast<int64_t>(kProbeBytes)));
  const size_t got = std::fread(buffer.data(), 1, std::min(probe, buffer.size()), in);
  // Written as i + 1 < got because got - 1 would wrap around for an empty file.
  for (size_t i = 0; i + 1 < got; ++i)
    if (buffer[i] == '\r' && buffer[i + 1] == '\n') {
      std::fclose(in);
      return;
    }
  std::string copy;
  if (!CreateUniqueFile(GetTempFolder(), "lin", copy)) {
    std::fclose(in);
    return;
  }
  std::FILE* out = std::fopen(copy.c_str(), "wb");
  bool ok = out != nullptr && std::fseek(in, 0, SEEK_SET) == 0;
  std::vector<char> converted;
  converted.reserve(kChunk * 2);
  while (ok) {
    const size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
    if (n == 0) {
      ok = !std::ferror(in);
      break;
    }
    converted.clear();
    for (size_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      // Each byte is converted by itself, so nothing has to be carried from one chunk to the next.
      if (c == '\r' || c == '\n') {
        converted.push_back('\r');
        converted.push_back('\n');
      } else {
        converted.push_back(c);
      }
    }
    ok = std::fwrite(converted.data(), 1, converted.size(), out) == converted.size();
  }
  std::fclose(in);
  // Closing writes out buffered bytes and can fail too, so it counts towards the result.
  if (out && std::fclose(out) != 0) ok = false;
  if (!ok) {
    std::remove(copy.c_str());
    return;
  }
  path = copy;
  copied = true;
}
