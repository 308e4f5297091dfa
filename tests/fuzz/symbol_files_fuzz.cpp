// libFuzzer target of the symbol-file readers: any bytes as a symbol file,
// read through the layout detection by the loader of the layout it finds
// (64-, 128- or 200-byte records). The buffer must stay inside its store and
// the placement state must come from a header the file held. Seeds in
// symbol_corpus, written by the symbol-file tests:
//   ZARN_WRITE_FUZZ_CORPUS=tests/fuzz/symbol_corpus build/bin/test_shapes --gtest_filter='*Seed*'
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/ports.h"
#include "core/services/controller_hooks.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/legacy/state.h"
#include "files/ports.h"
#include "shapes/ports.h"
#include "shapes/symbols/symbol_files.h"
#include "startup/ports.h"
#include "fuzz_support.h"

namespace {

std::string gPath;

void Setup() {
  static ViewHooks view;
  static DrawingFileHooks fileHooks;
  static FileCommandHooks fileCommands;
  static ControllerLinkHooks link;
  static ShapesHost shapes;
  ViewHooksPort().Install(&view);
  FileHooksPort().Install(&fileHooks);
  FileCommandPort().Install(&fileCommands);
  ControllerLinkPort().Install(&link);
  ShapesHostPort().Install(&shapes);
  const std::string folder = PrepareFuzzTarget("symbol-fuzz");
  gPath = folder + "/input.sym";
  OpenSymbolStore();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  if (std::FILE* f = std::fopen(gPath.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  gSymbolRecordCount = 7;
  int16_t ok = 0;
  LoadSymbolFileAnyLayout(gPath, ok);
  // A load that succeeded holds at most one record per 64 input bytes.
  if (ok == -1 && (gSymbolRecordCount < 2 || static_cast<size_t>(gSymbolRecordCount - 1) > size / 64 + 1))
    std::abort();
  if (ok == 0 && gSymbolRecordCount < 1) std::abort();
  return 0;
}
