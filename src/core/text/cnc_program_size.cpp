// Counting program text against the CNC editor's limits.
#include "core/text/cnc_program_size.h"

#include <cstdio>
#include <vector>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/file_system.h"

void CountCncText(std::string_view text, CncTextSize& size, bool& crPending) {
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      // A CR ends a line at once; the LF right after it belongs to that end.
      if (c == '\r' || !crPending) {
        ++size.lines;
        size.openLine = 0;
      }
      crPending = c == '\r';
      continue;
    }
    crPending = false;
    if (++size.openLine > size.longestLine) size.longestLine = size.openLine;
  }
  size.bytes += static_cast<int64_t>(text.size());
}

CncTextSize MeasureCncText(std::string_view text) {
  CncTextSize size;
  bool crPending = false;
  CountCncText(text, size, crPending);
  return size;
}

bool CncTextFitsEditor(const CncTextSize& size) {
  return size.bytes <= kCncEditorMaxBytes && size.lines <= kCncEditorMaxLines &&
         size.longestLine <= kCncEditorMaxLineBytes;
}

bool CncFileFitsEditor(const std::string& path, const CncTextSize& held) {
  // Too many bytes are known without reading a byte.
  if (RegularFileSize(path) > kCncEditorMaxBytes - held.bytes) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return true;
  CncTextSize size = held;
  bool crPending = false;
  std::vector<char> buffer(65536);
  bool fits = true;
  while (fits) {
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
    if (got == 0) break;
    // The file's first line goes on the held text's last one.
    CountCncText(std::string_view(buffer.data(), got), size, crPending);
    fits = CncTextFitsEditor(size);
  }
  std::fclose(f);
  return fits;
}

void ShowCncProgramTooLarge() {
  const std::string text = FormatResTextN(texts::kFileTooLargeForCncEditor,
                                          {std::to_string(kCncEditorMaxBytes / (1024 * 1024)),
                                           std::to_string(kCncEditorMaxLines), std::to_string(kCncEditorMaxLineBytes)});
  ShowMessageBox(text, kMbOk | kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
}
