// Controller memory dump.
#include "machine/link/memory_dump.h"

#include <cstdio>
#include <memory>

#include "core/path_helpers.h"
#include "core/services/error_report.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/folders.h"
#include "machine/link/capabilities.h"
#include "machine/link/protocol.h"

namespace {

constexpr int32_t kMemoryBytes = 65536;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

void ReportUnwritable(const std::string& path) {
  ReportRuntimeErrorText(FormatResText1(texts::kFileCannotBeWritten, path));
}

}  // namespace

std::string FormatHexByte(int32_t value) {
  auto digit = [](int n) { return static_cast<char>(n < 10 ? n + 48 : n + 55); };
  return {digit((value >> 4) & 15), digit(value & 15)};
}

std::string ZarnRamDumpPath() {
  std::string base = GetSpecialFolderPath(kFolderUserAppData, -1, -1);
  if (base.empty()) base = GetHomeFolder();
  const std::string folder = AddTrailingBackslash(base) + kSettingsSubfolder;
  CreateFolderPath(folder);
  return AddTrailingBackslash(folder) + "ExtRam.txt";
}

void DumpZarnRamToFile(int16_t& result) {
  result = 0;
  if (!ZarnHas(kCapProgramMemory)) return;
  const std::string path = ZarnRamDumpPath();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    ReportUnwritable(path);
    result = kZarnSendFailed;
    return;
  }
  SendZarnByte(ZarnCommand::kDumpMemory, result);
  if (result == 0) SendZarnByte(kZarnSyn, result);
  bool written = true;
  for (int32_t i = 0; i < kMemoryBytes && result == 0; ++i) {
    uint8_t b = 0;
    ReceiveZarnByte(b, result, 1);
    if (result) break;
    const std::string line = FormatHexByte(b) + "\r\n";
    if (written && std::fwrite(line.data(), 1, line.size(), file.get()) != line.size()) written = false;
  }
  // A partial dump stays on disk.
  if (std::fclose(file.release()) != 0) written = false;
  if (!written) ReportUnwritable(path);
  if (result == 0) ExpectZarnByte(kZarnEnq, result);
}
