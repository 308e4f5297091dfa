// The main window's neighbours as the program has them: the DIN interpreter's
// line normaliser, the information panel of the status band, and the
// machining database (its opening at load, F1's word help); the dialogs of
// later modules keep their neutral notice.
#pragma once
#include "drawing/mainwindow/neighbours.h"

class frmMain;

class ProgramNeighbours final : public MainNeighbours {
 public:
  void Attach(frmMain* window) { window_ = window; }
  std::string FormatCncLine(const std::string& text, int16_t length) override;
  void SetInfoPanelVisible(bool visible) override;
  int32_t GetCncWordHelpId(const std::string& line, int32_t column) override;
  int16_t MachiningDbOpen() override;
  void OpenMachiningDatabase() override;
  // The section window drives its own search in slices; the main window's
  // timer leaves its result as it stands.
  int32_t SurfSchnittHoverSearchAndSnap(int32_t& x, int32_t& y) override;
  // The service switch's window; while the switch is on the status bar says so.
  void ShowServiceFunctions() override;

 private:
  frmMain* window_ = nullptr;
};
