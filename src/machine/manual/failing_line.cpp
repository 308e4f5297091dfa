// The failing line's mark around the report of a run's or a compile's error.
#include "machine/manual/failing_line.h"

#include <memory>

#include "machine/ports.h"
#include "machine/run/run_host.h"

void ReportWithFailingLineMarked(int32_t line, const std::function<void()>& report) {
  // Found and marked on the window thread, where the editor is; taken off
  // there by the same range.
  struct Mark {
    int32_t start = 0, length = 0;
    bool set = false;
  };
  auto mark = std::make_shared<Mark>();
  auto set = [mark, line] {
    ZarnRunHost& host = ZarnRun();
    if (!host.CncEditorLineRange(line, mark->start, mark->length)) return;
    host.HighlightCncEditorRange(mark->start, mark->length);
    mark->set = true;
  };
  auto unset = [mark] {
    if (mark->set) ZarnRun().UnhighlightCncEditorRange(mark->start, mark->length);
  };
  ZarnWindowThread& window = ZarnWindow();
  if (window.IsCurrent()) {
    set();
    report();
    unset();
    return;
  }
  window.Post(set);
  report();
  window.Post(unset);
}
