// The failing line of a CNC-editor program, marked in the editor while its
// error is reported.
#pragma once
#include <cstdint>
#include <functional>

// Marks editor line (from 1) while report runs (it shows the error's box),
// and takes the mark off after. On the window thread all at once; on the
// machine thread the mark and its removal are posted to the window thread
// around the report, whose box comes between them. Line 0, or a line the
// editor does not have, marks nothing.
void ReportWithFailingLineMarked(int32_t line, const std::function<void()>& report);
