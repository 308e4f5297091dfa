// Base of the surface view and import tests: an open element store, the
// surface state reset, a recorder on the surface windows, and zones written
// as element text lines.
#pragma once
#include <string>
#include <vector>

#include "model3d/zones/surface_windows.h"
#include "support/element_store_fixture.h"

class RecordingSurfaceWindows final : public SurfaceWindows {
 public:
  void ShowSurfaceView() override { calls.push_back("ShowSurfaceView"); }
  void UnloadSurfaceView() override { calls.push_back("UnloadSurfaceView"); }
  void ShowOpenGLView() override { calls.push_back("ShowOpenGLView"); }
  void UnloadOpenGLView() override { calls.push_back("UnloadOpenGLView"); }
  void ShowSurfSchnitt(const WindowPlace& p) override {
    place = p;
    calls.push_back("ShowSurfSchnitt");
  }
  WindowPlace MainWindowPlace() override { return {1000, 2000, 12000, 8000}; }
  void SetMainWindowEnabled(bool enabled) override { calls.push_back(enabled ? "Enable" : "Disable"); }
  void FocusDrawFrame() override { calls.push_back("FocusDrawFrame"); }
  void Beep() override { ++beeps; }
  std::vector<std::string> calls;
  WindowPlace place;
  int beeps = 0;
};

class SurfaceTest : public ElementStoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Appends "element <type> field=value ..." lines; the index of the first.
  int32_t Add(const std::vector<std::string>& lines);
  // A file in the test's temporary folder with this content.
  std::string WriteFile(const std::string& name, const std::string& content);
  // Live elements of one type, in store order.
  std::vector<ElementRecord> LiveOfType(int16_t type);

  RecordingSurfaceWindows windows;
};
