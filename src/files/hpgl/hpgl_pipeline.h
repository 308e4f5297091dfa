// The HPGL reader on two threads: a second thread reads the file and cuts it
// into commands and numbers (hpgl_cursor), the calling thread runs them
// against the pen and makes the elements. They meet through a few batches
// of commands handed back and forth, not per command.
#pragma once

#include "files/hpgl/hpgl_plot_bytes.h"
#include "files/hpgl/hpgl_plotter.h"

namespace hpgl_detail {

// Runs the plot from the window's position on through plotter, the cursor
// and the pen taking turns on the calling thread.
void RunPlotOnOneThread(PlotBytes& plot, HpglPlotter& plotter, bool showProgress);

// The same with the cutting on a second thread, progress steps included:
// everything the import shows happens on the calling thread, in the same
// order. The other thread owns plot until the call returns. False, with
// nothing read, when no second thread could be started.
bool RunPlotOnTwoThreads(PlotBytes& plot, HpglPlotter& plotter, bool showProgress);

}  // namespace hpgl_detail
