// Appending a DIN program file to the CNC editor, and the line prompt.
#include "machine/run/din_text_loader.h"

#include <filesystem>

#include <cstdio>
#include <vector>

#include "core/drawing_state.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/ports.h"
#include "platform/codepage.h"

namespace {

// Drops the first line and its CR LF; a text without CR LF stays whole.
void DropLine(std::string& text) {
  const size_t crlf = text.find("\r\n");
  if (crlf != std::string::npos) text.erase(0, crlf + 2);
}

}  // namespace

bool LoadDinProgramText(const std::string& path, int16_t flags, std::string& appended) {
  return LoadDinProgramTextUpTo(path, flags, kDinReadLimit, appended);
}

bool LoadDinProgramTextUpTo(const std::string& path, int16_t flags, int64_t limit, std::string& appended) {
  const int16_t modified = gDrawingModified;
  appended.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  // The whole length, for the percentage, also when the read stops short.
  std::error_code error;
  const auto length = static_cast<int64_t>(std::filesystem::file_size(path, error));
  ZarnCncEditor& editor = ZarnEditor();
  editor.BeginCncLoad();
  std::string bytes;
  std::vector<char> chunk(static_cast<size_t>(kDinReadChunk));
  bool cut = false, failed = false;
  int16_t shown = -1;
  for (;;) {
    const int64_t room = limit - static_cast<int64_t>(bytes.size());
    if (room <= 0) {
      cut = std::fgetc(f) != EOF;
      break;
    }
    const size_t want = static_cast<size_t>(std::min<int64_t>(room, kDinReadChunk));
    const size_t got = std::fread(chunk.data(), 1, want, f);
    bytes.append(chunk.data(), got);
    if (!error && length > 0) {
      const auto percent = static_cast<int16_t>(std::min<int64_t>(100, static_cast<int64_t>(bytes.size()) * 100 / length));
      if (percent != shown) editor.ShowCncLoadPercent(shown = percent);
    }
    if (got < want) {
      failed = std::ferror(f) != 0;
      break;
    }
  }
  std::fclose(f);
  editor.EndCncLoad();
  if (failed) return false;
  if (bytes.empty()) return true;
  // Byte for byte in the file's code page; the program works in UTF-8.
  std::string text = TextFileToUtf8(bytes, (flags & kDinFromOem) != 0);
  if ((flags & kDinKeepHeader) == 0) {
    DropLine(text);
    DropLine(text);
  }
  appended = text;
  ZarnEditor().AppendCncText(text);
  gDrawingModified = modified;
  gProgramOutdated = -1;
  if (cut)
    ShowMessageBox(LoadResText(texts::kFileTooLargeLoadedPartly), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
  return true;
}

std::string CncLinePromptText(int32_t line, int32_t column) {
  return FormatResText1(texts::kLineNumber, std::to_string(line)) + "    " +
         FormatResText1(texts::kColumnNumber, std::to_string(column));
}

void ShowCncLinePrompt(int32_t line, int32_t column) { ZarnEditor().ShowStatusPrompt(CncLinePromptText(line, column)); }
