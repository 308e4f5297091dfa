// What every fuzz target needs around the code under test: a user interface
// that shows nothing and answers every box with its default button, and a
// private temporary folder (also TMPDIR, so temporary files land there) with
// the smallest store blocks, so block changes are part of every larger input.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/ports.h"
#include "core/services/ui_services.h"
#include "core/stores/stores.h"
#include "platform/system_figures.h"

class QuietUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t flags, const std::string&) override {
    return DefaultAnswerOfFlags(flags);
  }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

// Installs the quiet interface, makes the folder /tmp/zarn-<name>-XXXXXX and
// sizes the store blocks; returns the folder. Aborts when no folder can be made.
inline std::string PrepareFuzzTarget(const std::string& name) {
  static QuietUi ui;
  UiPort().Install(&ui);
  std::string folder = "/tmp/zarn-" + name + "-XXXXXX";
  if (!mkdtemp(folder.data())) std::abort();
  setenv("TMPDIR", folder.c_str(), 1);
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  SizeRecordStoreBlocks();
  return folder;
}
