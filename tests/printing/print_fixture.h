// The printing tests' fixture: the display fixture's element store and
// recording frame, a recording printer of A4 at 600 dots per inch, and the
// page set-up of a first start.
#pragma once
#include <QApplication>

#include "drawing_fixture.h"
#include "platform/recording_print_device.h"
#include "printing/print_page.h"

class PrintTest : public DrawingTest {
 protected:
  void SetUp() override;
  // The printer's log, one call a line; without the calls named in `skip`.
  std::string Printed(const std::vector<std::string>& skip = {}) const;
  // The calls of that name as text lines.
  std::string Named(const std::string& name) const;

  RecordingPrintDevice printer;
};

// 1/100 mm to pixels of a 600-dpi device, written out for the checks.
inline int32_t Px600(int32_t hundredths) {
  return static_cast<int32_t>(std::floor(std::floor(hundredths * 72.0f / 127.0f) / 2.4f + 0.5f));
}
