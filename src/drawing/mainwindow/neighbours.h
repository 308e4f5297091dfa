// What the main window's events use of subsystems that have their own windows
// or libraries: the program-line normaliser and the word help of the CNC
// editor, whether the machining database is open, the service dialog, the
// surface section window's hover search and the information panel of the
// status band. The neutral class normalises
// nothing, knows no word, keeps the database closed and says a dialog is not
// available yet.
#pragma once
#include <cstdint>
#include <string>

#include "core/port.h"

class MainNeighbours {
 public:
  virtual ~MainNeighbours() = default;
  // One program line normalised; length is the line's length in characters.
  virtual std::string FormatCncLine(const std::string& text, int16_t length) {
    (void)length;
    return text;
  }
  // Help topic of the word at the column of the line (9000 + G number,
  // 9200 + M number, 8999 any other word); the column counts from 0. A
  // negative column means the line is the editor's selection.
  virtual int32_t GetCncWordHelpId(const std::string& line, int32_t column) {
    (void)line;
    (void)column;
    return 8999;
  }
  // -1 once the machining database has opened without error.
  virtual int16_t MachiningDbOpen() { return 0; }
  // The load's step that opens the machining database (and disables its
  // menu entry when that fails).
  virtual void OpenMachiningDatabase() {}
  // frmServiceFunctions, modeless; it guards its own machine functions.
  virtual void ShowServiceFunctions();
  // The surface section window's hover search at (x, y) (1/100 mm, may snap them);
  // the element found or 0.
  virtual int32_t SurfSchnittHoverSearchAndSnap(int32_t& x, int32_t& y) {
    (void)x;
    (void)y;
    return 0;
  }
  // Panel 802 of the status band "bMainStatusBar".
  virtual void SetInfoPanelVisible(bool visible) { (void)visible; }
};

Port<MainNeighbours>& MainNeighboursPort();
MainNeighbours& Neighbours();
