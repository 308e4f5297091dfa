// libFuzzer targets of the older file formats, one per reader, chosen when
// the target is built (ZARN_LEGACY_FUZZ): any bytes as a keyword-text or
// version-2 drawing, as a drawing of versions 3 to 6 or 7 and 8 (the first
// byte picks the version), as an old symbol file, as a tool file and tool
// magazine, or as RTF. A drawing must either load or leave an empty drawing;
// nothing may crash or read past its input or a table.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/ports.h"
#include "core/services/controller_hooks.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_load.h"
#include "files/legacy/drawing_v1.h"
#include "files/legacy/drawing_v2.h"
#include "files/legacy/old_binary_reader.h"
#include "files/legacy/state.h"
#include "files/legacy/symbol_file64.h"
#include "files/legacy/tool_files.h"
#include "files/ports.h"
#include "files/state.h"
#include "platform/richtext/rich_text.h"
#include "platform/richtext/rich_text_box.h"
#include "startup/ports.h"
#include "startup/state.h"
#include "fuzz_support.h"

#ifndef ZARN_LEGACY_FUZZ
#define ZARN_LEGACY_FUZZ 1
#endif

namespace {

std::string gFolder;
std::string gPath;

void InstallQuietPorts() {
  static ViewHooks view;
  static PolygonCurveBuilder curves;
  static SettingsHooks settings;
  static DrawingFileHooks fileHooks;
  static FileCommandHooks fileCommands;
  static ControllerLinkHooks link;
  ViewHooksPort().Install(&view);
  CurveBuilderPort().Install(&curves);
  SettingsHooksPort().Install(&settings);
  FileHooksPort().Install(&fileHooks);
  FileCommandPort().Install(&fileCommands);
  ControllerLinkPort().Install(&link);
}

void Setup() {
  InstallQuietPorts();
  const std::string folder = PrepareFuzzTarget("fuzz");
  gFolder = folder;
  gPath = gFolder + "/input";
  OpenElementStore();
  OpenProgramStore();
  OpenTriangleStore();
  OpenSymbolStore();
}

[[maybe_unused]] void WriteInput(const uint8_t* data, size_t size) {
  if (std::FILE* f = std::fopen(gPath.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

[[maybe_unused]] void CheckDrawing(bool loaded) {
  if (!loaded && (gElementCount != 1 || gTextCount != 1 || gTechnoCount != 1 || gTriangleCount != 0))
    std::abort();  // a refused file must leave an empty drawing
  if (gTextCount > 500 || gTechnoCount > 99 || gAddTechnoCount > 2047) std::abort();
  ClearDrawingAfterFailedLoad();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
#if ZARN_LEGACY_FUZZ == 1
  WriteInput(data, size);
  CheckDrawing(LoadCadDrawingFileV1(gPath));
#elif ZARN_LEGACY_FUZZ == 2
  WriteInput(data, size);
  CheckDrawing(LoadCadDrawingFileV2(gPath));
#elif ZARN_LEGACY_FUZZ == 3 || ZARN_LEGACY_FUZZ == 7
  if (size == 0) return 0;
  const int16_t version = ZARN_LEGACY_FUZZ == 3 ? static_cast<int16_t>(3 + data[0] % 4)
                                                : static_cast<int16_t>(7 + data[0] % 2);
  WriteInput(data + 1, size - 1);
  CheckDrawing(LoadOldBinaryDrawing(gPath, version));
#elif ZARN_LEGACY_FUZZ == 9
  WriteInput(data, size);
  int16_t ok = 0;
  DetectSymbolFileLayout(gPath);
  LoadSymbolFile64(gPath, ok);
  if (gSymbolRecordCount < 0) std::abort();
#elif ZARN_LEGACY_FUZZ == 10
  WriteInput(data, size);
  MillingToolRecord m;
  TurningToolRecord t;
  ReadMillingToolFile(gPath, m);
  ReadTurningToolFile(gPath, t);
  gToolsFolder = gFolder;
  ReadToolMagazineFile(size % 2 == 0 ? 0 : 1, gPath);
  MakeToolPathRelative(std::string(reinterpret_cast<const char*>(data), size));
  MakeToolPathAbsolute(std::string(reinterpret_cast<const char*>(data), size));
#elif ZARN_LEGACY_FUZZ == 11
  const std::string rtf(reinterpret_cast<const char*>(data), size);
  bool ok = false;
  const RichTextDocument doc = ReadRtf(rtf, &ok);
  // What the writer writes reads back to the same document.
  if (!(ReadRtf(WriteRtf(doc)) == doc)) std::abort();
  RichTextBox box;
  box.SetTextRTF(rtf);
  box.SetSelStart(static_cast<int32_t>(size % 7));
  box.SetSelLength(static_cast<int32_t>(size % 13));
  box.SetSelBold(true);
  box.SetSelFontSize(12);
  box.LineCount();
#endif
  return 0;
}
