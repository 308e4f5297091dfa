// The installation check ("--check-install"): what it finds missing in the
// program folder, the boxes and import windows it answers in the user's
// place, and whether the file its command line names opened.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/ui_services.h"
#include "files/dxf/import_host.h"

// Names every file the program folder lacks on standard error; true when
// none is missing.
bool ReportMissingProgramFiles();

// The installation check answers every box with its default button and
// prints it instead: nobody is there to press one, and a start that had to
// ask has met a fault.
class CheckingUi final : public UiServices {
 public:
  explicit CheckingUi(UiServices& shown) : shown_(shown) {}
  int16_t MessageBox(const std::string& prompt, int16_t flags, const std::string& title) override;
  void SetStatusPanel(int32_t panel, const std::string& text) override { shown_.SetStatusPanel(panel, text); }
  void ShowProgress(const std::string& caption) override { shown_.ShowProgress(caption); }
  void SetProgress(int16_t percent) override { shown_.SetProgress(percent); }
  void HideProgress() override { shown_.HideProgress(); }
  bool Asked() const { return asked_; }

 private:
  UiServices& shown_;
  bool asked_ = false;
};

// The import's windows during the installation check, which has no one to
// answer them: each is answered as it stands and named on the terminal.
// The import type window takes its preselection ("OK"); the layer window
// takes "OK" only where every layer of the file already has its target,
// else "Abbrechen" (no one chooses the targets), and the import ends.
class CheckingForeignImportHost final : public ForeignImportHost {
 public:
  explicit CheckingForeignImportHost(ForeignImportHost& shown) : shown_(shown) {}
  void ShowSelDxfImpType(DxfImportTypeModel& model) override;
  void ShowDxfLayerOrder(DxfLayerOrderModel& model) override;
  void ShowImportPara() override {}
  void ShowPcbOptionen() override {}
  void WorkArea(float& width, float& height) override { shown_.WorkArea(width, height); }

 private:
  ForeignImportHost& shown_;
};

// The installation check opened the file its command line names (args
// without the check's own switch), each kind judged by what opening it
// leaves (a CNC program is in the editor, a drawing is read and named, an
// import brought elements).
bool CheckedFileOpened(const std::vector<std::string>& args);
