// The program run's host on Qt: the CNC editor's line colours and caret, the
// drawing's element colours (through the painter the program hands in), the
// run protocol printed through QPrinter and the check-value input box. The
// line colours, like the failing line's mark, lie over the editor's text in
// its lines' layouts and are no edit of it: a run leaves the program's
// change marks and the editor's undo steps as they were.
#pragma once
#include <functional>
#include <string>

#include "machine/ports.h"
#include "machine/run/run_host.h"

class QPlainTextEdit;
class QPrinter;
class QWidget;

// Prints the protocol text in Courier New 10 on the printer's pages.
void PrintRunProtocolOn(QPrinter& printer, const std::string& text);

class QtRunHost final : public ZarnRunHost {
 public:
  using PaintElementFn = std::function<void(int32_t element, int16_t colour)>;
  QtRunHost(ZarnWindowThread& thread, QPlainTextEdit* editor, PaintElementFn paint, QWidget* parent)
      : thread_(thread), editor_(editor), paint_(std::move(paint)), parent_(parent) {}
  void ColourCncLine(int32_t line, int16_t colour) override;
  void ResetCncColours() override;
  int32_t CncCaret() override;
  void SetCncCaret(int32_t caret) override;
  void HighlightCncEditorRange(int32_t start, int32_t length) override;
  void UnhighlightCncEditorRange(int32_t start, int32_t length) override;
  bool CncEditorLineRange(int32_t line, int32_t& start, int32_t& length) override;
  void PaintElement(int32_t element, int16_t colour, int16_t& err) override;
  void PrintRunProtocol(const std::string& text) override;
  bool AskText(const std::string& prompt, const std::string& title, std::string& answer) override;
  // Where the protocol goes instead of the default printer (a PDF file), empty: the printer.
  std::string protocolPdf;
  // The program's printing, when it is there: the protocol is laid out on
  // its pages (run on the window thread).
  std::function<void(const std::string&)> printProtocol;

 private:
  // Runs call on the window thread and waits for it; false when a stop or
  // the program's end gave the wait up (the call owns what it writes).
  bool OnWindowThread(std::function<void()> call);
  ZarnWindowThread& thread_;
  QPlainTextEdit* editor_;
  PaintElementFn paint_;
  QWidget* parent_;
};
