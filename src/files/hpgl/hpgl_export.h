// The drawing as an HPGL plot file: the elements visible and pickable in the
// current section, one pen per layer, written pen by pen in element order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/hpgl/hpgl_elements.h"

// Where the plot's bytes go; false once a write failed.
class HpglSink {
 public:
  virtual ~HpglSink() = default;
  virtual bool Write(const char* data, size_t size) = 0;
};

struct HpglExportContext {
  HpglPlotFrame frame;
  int16_t sectionState = 0;  // the section-state word of the elements shown: the model-view flags' sum
  bool showProgress = true;  // false while the main window is minimised
};

// The view, line types and model-view flags in force now.
HpglExportContext CurrentHpglExportContext();

// Writes the plot. error is the store's failure flag (0 when none): the plot
// then ends where the failure came. False when the sink refused bytes. The
// elements' selection words and the store's block flags stay as they were.
bool WriteHpglFile(const HpglExportContext& context, HpglSink& sink, int16_t& error);

// The file dialog's save of file kind 3: 0, or what the failure report gave.
// A file that cannot be created or written is named with the system's reason
// and leaves any earlier file at path as it was.
int16_t SaveDrawingAsHpgl(const std::string& path);
