// What a program run needs of the windows above the machine area: the CNC
// editor's line colours and caret, the drawing's element colours, the
// printer for the run protocol and the input box of a check value. Called on
// the machine thread; an implementation posts to the window thread (the
// input box blocks until answered). The app installs the window's host,
// tests a recorder.
#pragma once
#include <cstdint>
#include <string>

#include "core/port.h"

class ZarnRunHost {
 public:
  virtual ~ZarnRunHost() = default;
  // Editor line (from 1) in colour (QBColor 5 current, 7 done).
  virtual void ColourCncLine(int32_t line, int16_t colour);
  // The whole editor text black again.
  virtual void ResetCncColours();
  // The editor's selection start at the start of a run, and put back after it.
  virtual int32_t CncCaret();
  virtual void SetCncCaret(int32_t caret);
  // The failing line's mark while its error is reported: editor characters
  // start to start + length 5 points larger, bold and dark cyan, and as they
  // were again. Character positions are those of the editor's text.
  virtual void HighlightCncEditorRange(int32_t start, int32_t length);
  virtual void UnhighlightCncEditorRange(int32_t start, int32_t length);
  // Window thread: where editor line (from 1) starts and its length without
  // its line end; false when the text has no such line.
  virtual bool CncEditorLineRange(int32_t line, int32_t& start, int32_t& length);
  // Repaints drawing element n in the painter's colour value (12 done, 4
  // current, -1 the selection colour, 10 the substitute layer colour).
  virtual void PaintElement(int32_t element, int16_t colour, int16_t& err);
  // Prints the run protocol (one line per protocol line, CR LF between).
  virtual void PrintRunProtocol(const std::string& text);
  // The check-value input box; false when it was cancelled.
  virtual bool AskText(const std::string& prompt, const std::string& title, std::string& answer);
};
Port<ZarnRunHost>& ZarnRunHostPort();
ZarnRunHost& ZarnRun();
