// The section window's layers over the view hooks.
#include "model3d/section/commands/section_hooks.h"

#include <optional>

#include "cam/geometry/geometry_hooks.h"
#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/ports.h"
#include "core/services/view_hooks.h"
#include "drawing/display/draw_frame.h"
#include "model3d/section/commands/section_routines.h"
#include "model3d/section/section_events.h"
#include "model3d/section/section_state.h"
#include "model3d/section/section_view.h"

namespace {

// The layers lie over the hooks the ports hold and pass on to them.
class SectionViewHooks final : public ViewHooks {
 public:
  SurfSchnittHost* host = nullptr;
  // Asks the port on each call instead of keeping a pointer, so hooks exchanged in the port take
  // effect at once.
  ViewHooks& Below() { return ViewHooksPort().Get(); }

  void RedrawDrawing() override { Below().RedrawDrawing(); }
  void ApplyDrawFrame() override { Below().ApplyDrawFrame(); }
  void UpdateZeroPointTools() override { Below().UpdateZeroPointTools(); }
  void RedrawSurfSchnittView() override {
    // The leading :: is needed: inside the class the plain name finds this method, not the free
    // function that takes a host.
    if (host != nullptr && gSurfSchnittOpen != 0) ::RedrawSurfSchnittView(*host);
    else Below().RedrawSurfSchnittView();
  }
  void SetSurfSchnittStatusPrompt(const std::string& text) override {
    // Needs only a host, not an open window, unlike the redraw above.
    if (host != nullptr) host->SetPrompt(text);
    else Below().SetSurfSchnittStatusPrompt(text);
  }
  std::string SurfSchnittStatusPrompt() override {
    return host != nullptr ? host->PromptText() : Below().SurfSchnittStatusPrompt();
  }
  void SetBusyPointer(bool busy) override {
    // Goes to both windows, so the pointer state below stays in step with the section window's.
    if (host != nullptr) host->SetBusy(busy);
    Below().SetBusyPointer(busy);
  }
};

class SectionGeometryHooks final : public GeometryViewHooks {
 public:
  SurfSchnittHost* host = nullptr;
  GeometryViewHooks& Below() { return GeometryViewPort().Get(); }
  // The geometry calls are answered here only while both hold; a host alone isn't enough, since it
  // stays set until the hooks are removed.
  bool Open() const { return host != nullptr && gSurfSchnittOpen != 0; }

  void DrawElementRecord(const ElementRecord& record, int32_t index, bool selected) override {
    if (!Open()) return Below().DrawElementRecord(record, index, selected);
    // A record of another section is dropped, not handed to the layer below, which would draw it
    // in a different picture.
    if (!InShownSurfSchnittSection(record)) return;
    DrawFrame& picture = host->Picture();
    // Kept and put back, because this call can come in the middle of other drawing that relies on
    // its own pen.
    const int16_t mode = picture.DrawMode();
    picture.SetDrawMode(kDrawModeCopyPen);
    picture.SetAutoRedraw(true);
    DrawSurfSchnittElement(picture, record, index, selected ? gSelectionColor : record.color);
    picture.SetAutoRedraw(false);
    picture.SetDrawMode(mode);
  }
  void BeginCopyPaint() override {
    if (!Open()) return Below().BeginCopyPaint();
    host->Picture().SetDrawMode(kDrawModeCopyPen);
    host->Picture().SetAutoRedraw(true);
  }
  void EndCopyPaint() override {
    if (!Open()) return Below().EndCopyPaint();
    host->Picture().SetAutoRedraw(false);
    // Ends in XOR pen whatever the mode was before BeginCopyPaint, so callers can't expect their
    // former mode back.
    host->Picture().SetDrawMode(kDrawModeXorPen);
    host->Picture().Refresh();
  }
  void SuspendHoverSearch() override {
    if (!Open()) return Below().SuspendHoverSearch();
    // There is room for one saved value, so each suspend must be followed by its resume; a nested
    // suspend would save the 0 set here.
    saved_ = gSurfSchnittPickFlags;
    gSurfSchnittPickFlags = 0;
    host->SetHoverTimer(false);
  }
  void ResumeHoverSearch() override {
    if (!Open()) return Below().ResumeHoverSearch();
    gSurfSchnittPickFlags = saved_;
    // Bit 1 of the flags stands for hover searching, so the timer starts only if it was set before
    // the suspend.
    if ((saved_ & 1) != 0) host->SetHoverTimer(true);
  }
  int32_t SelectedElement() override { return Open() ? gSurfSchnittSelectedElement : Below().SelectedElement(); }
  void SetSelectedElement(int32_t index) override {
    if (Open()) gSurfSchnittSelectedElement = index;
    else Below().SetSelectedElement(index);
  }
  int16_t LineDashPattern(int16_t lineType) override { return Below().LineDashPattern(lineType); }
  int32_t ActiveCadFunction() override { return Open() ? gSurfSchnittFunction : Below().ActiveCadFunction(); }
  void PaintElementsFromIndex() override {
    if (Open()) ::DrawNewSurfSchnittElements(*host);
    else Below().PaintElementsFromIndex();
  }
  void DrawNewSurfSchnittElements() override {
    // While the section window is closed the call does nothing; it isn't passed on like
    // PaintElementsFromIndex.
    if (Open()) ::DrawNewSurfSchnittElements(*host);
  }
  void HighlightSelectedElement(int16_t flag) override {
    if (Open()) Highlight(flag);
    else Below().HighlightSelectedElement(flag);
  }
  void HighlightSurfSchnittSelection(int16_t flag) override {
    if (Open()) Highlight(flag);
  }
  float DrawingScale() override { return Below().DrawingScale(); }
  void SetDrawingScale(float scale) override { Below().SetDrawingScale(scale); }
  bool ViewIsZoomed() override { return Below().ViewIsZoomed(); }
  void RelayoutDrawFrame() override { Below().RelayoutDrawFrame(); }
  void WorkAreaSize(float& width, float& height) override { Below().WorkAreaSize(width, height); }
  void ShowCursorCoordinates() override { Below().ShowCursorCoordinates(); }

 private:
  // Repaints the pick; the operations asking for it still need the pick
  // afterwards, so it stays.
  void Highlight(int16_t flag) {
    // The free function may change the pick, so it is saved around the call.
    const int32_t picked = gSurfSchnittSelectedElement;
    ::HighlightSurfSchnittSelection(*host, flag != 0);
    gSurfSchnittSelectedElement = picked;
  }
  int16_t saved_ = 0;
};

SectionViewHooks gView;
SectionGeometryHooks gGeometry;
// The guards hold the layers in place: filled means installed, and resetting one takes its layer
// off.
std::optional<Overlay<ViewHooks>::Guard> gViewLayer;
std::optional<Overlay<GeometryViewHooks>::Guard> gGeometryLayer;

}  // namespace

void InstallSurfSchnittHooks(SurfSchnittHost& host) {
  // The host is set before the layers go on, so the first call through them already finds it, and
  // before the early return, so a second call can change it.
  gView.host = &host;
  gGeometry.host = &host;
  if (gViewLayer) return;
  gViewLayer.emplace(ViewHooksOverlay(), gView);
  gGeometryLayer.emplace(GeometryViewOverlay(), gGeometry);
}

void RemoveSurfSchnittHooks() {
  if (!gViewLayer) return;
  // Taken off in reverse order of installation. The hosts are cleared only afterwards, when no
  // call comes through the layers any more.
  gGeometryLayer.reset();
  gViewLayer.reset();
  gView.host = nullptr;
  gGeometry.host = nullptr;
}
