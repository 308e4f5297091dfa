// What the section window does on its events, apart from the widgets: the
// load with the full view, the resize, the paint of cross and rubber band,
// pointer moves with snapping, the function selector, the tool dispatcher,
// the hover search driven in slices, the keys, typed points, the switch
// between sections and the close. The window implements SurfSchnittHost.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "drawing/view_dialogs/grid_dialog.h"

class DrawFrame;

class SurfSchnittHost {
 public:
  virtual ~SurfSchnittHost() = default;
  // picSurfSchnitt.
  virtual DrawFrame& Picture() = 0;
  // Panels 800 and 801, panel 802 and whether 802 shows.
  virtual void SetTitleAndPrompt(const std::string& title, const std::string& prompt) = 0;
  virtual void SetPrompt(const std::string& prompt) = 0;
  virtual std::string PromptText() const = 0;
  virtual void SetInfo(const std::string& text) = 0;
  virtual void SetInfoVisible(bool visible) = 0;
  // The four value labels KA, KR, PA, PR.
  virtual void SetCoordinateTexts(const std::array<std::string, 4>& texts) = 0;
  // The timer that drives the hover search's slices.
  virtual void SetHoverTimer(bool on) = 0;
  // The screen pointer onto that pixel of the picture.
  virtual void WarpPointer(int32_t px, int32_t py) = 0;
  // The picture's size (client pixels) after the view changed it.
  virtual void SizePicture(int32_t widthPx, int32_t heightPx) = 0;
  // The zoom tools 1002 and 21002 checked or not.
  virtual void SetZoomChecked(bool checked) = 0;
  virtual bool ZoomChecked() const = 0;
  virtual void SetBusy(bool busy) = 0;
  virtual void Beep() = 0;
  virtual void FocusPicture() = 0;
  // A message box with the information icon.
  virtual void ShowNotice(const std::string& text, const std::string& title) = 0;
  // "Diese Funktion ist nicht verfügbar".
  virtual void ShowFunctionNotAvailable() = 0;
  // The drawing and grid dialogs, the 3D view and the help.
  virtual void ShowGridDialog() = 0;
  virtual void ShowZone3DView() = 0;
  virtual void ShowHelp(int32_t topic) = 0;  // 0: the contents
  // The parameter dialog of function 1078 (trace snap radius), 1079
  // (thinning), 1080 or 1081 (rounding or chamfering), modeless over the
  // window; Cancel only hides it.
  virtual void ShowParameterDialog(int32_t function) = 0;
  // The last element of the shown section removed (F10, tool 1041).
  virtual void DeleteLastSectionElement() = 0;
  // Section markers in the main drawing: the old one in its own colour, the
  // new one in cyan (global element indices).
  virtual void MarkZoneSectionInDrawing(int32_t oldElement, int32_t newElement) = 0;
  // The main window again: frame, enabled, focus.
  virtual void GiveBackMainWindow() = 0;
};

// The grid dialog's view of the section window: its own steps, pick, hover
// timer and repaints, no ruler. The window hands it to the dialog it opens.
class SurfSchnittGridTarget final : public GridTarget {
 public:
  explicit SurfSchnittGridTarget(SurfSchnittHost& host) : host_(host) {}
  bool HasRuler() const override { return false; }
  GridSteps Steps() const override;
  void SetSteps(const GridSteps& steps) override;
  bool AtFullView() const override;
  int32_t ActiveCommand() const override;
  int16_t PickKind() const override;
  int16_t PickFlags() const override;
  void SetPickFlags(int16_t flags) override;
  int32_t SelectedElement() const override;
  void SetHoverTimerEnabled(bool on) override;
  void HideInfoPanel() override;
  void Highlight(int16_t flag) override;
  void Repaint() override;
  void RefreshPicture() override;
  void RepaintCovered() override;

 private:
  SurfSchnittHost& host_;
};

// Key codes of the key events.
enum SurfSchnittKey : int16_t {
  kSurfKeyF1 = 112, kSurfKeyF2 = 113, kSurfKeyF3 = 114, kSurfKeyF4 = 115, kSurfKeyF5 = 116,
  kSurfKeyF9 = 120, kSurfKeyF10 = 121, kSurfKeyF11 = 122,
};

// Load: the picture is widthPx x heightPx inside (drawn area 1 less).
void LoadSurfSchnitt(SurfSchnittHost& host, int32_t widthPx, int32_t heightPx, int32_t travelZ);
void ResizeSurfSchnitt(SurfSchnittHost& host, int32_t w, int32_t d);
// Repaint of the screen-only figures over the persistent image.
void PaintSurfSchnitt(SurfSchnittHost& host);
// The persistent image anew; the notice when the raster is too fine.
void RedrawSurfSchnittView(SurfSchnittHost& host);
void ShowSurfSchnittFullView(SurfSchnittHost& host);
void ZoomSurfSchnittView(SurfSchnittHost& host, int16_t mode, int32_t usableWidth);
// Pointer at (px, py) with Shift (only y taken) and Ctrl (only x taken);
// both freeze the pointer on the cross.
void SurfSchnittMouseMove(SurfSchnittHost& host, int32_t px, int32_t py, bool shift, bool ctrl);
void HandleSurfSchnittMouseMove(SurfSchnittHost& host);
void HandleSurfSchnittClick(SurfSchnittHost& host);
void HandleSurfSchnittDoubleClickEvent(SurfSchnittHost& host);
// Zooms to the window held in entry 2 of the view stack.
void ZoomSurfSchnittWindow(SurfSchnittHost& host);
// Paints the picked element with its run or symbol in the selection colour
// (flag) or its own; without the flag the pick is cleared.
void HighlightSurfSchnittSelection(SurfSchnittHost& host, bool flag);
void SelectSurfSchnittFunction(SurfSchnittHost& host, int32_t id);
void DispatchSurfSchnittTool(SurfSchnittHost& host, int32_t id);
// One tick of the hover timer: starts a search when the pointer rests, or
// goes on with the one running for about sliceMs milliseconds.
void SurfSchnittHoverTick(SurfSchnittHost& host, int32_t sliceMs);
// The search at once, to its end (Space).
int32_t SurfSchnittHoverSearchAndSnap(SurfSchnittHost& host);
bool SurfSchnittHoverRunning();
// Keys; true when eaten.
bool SurfSchnittKeyDown(SurfSchnittHost& host, int16_t key, bool shift, bool ctrl, bool alt);
bool SurfSchnittKeyPress(SurfSchnittHost& host, char key);
void SurfSchnittKeyUp(SurfSchnittHost& host, int16_t key, bool shift, bool ctrl, bool alt, int32_t toolUnderPointer,
                      bool pointerOverPicture, bool windowActive, bool machiningDbOpen);
// A typed point confirmed in box 0..3; false when it cannot be evaluated.
bool EnterSurfSchnittTypedPoint(SurfSchnittHost& host, int16_t box, const std::string& typed,
                                const std::string& current);
// "<" (-1) and ">" (+1).
void SwitchSurfSchnittSection(SurfSchnittHost& host, int32_t direction);
void UnloadSurfSchnitt(SurfSchnittHost& host);
// The window going away without a close (program end): the state cleared
// and the layers over the view hooks taken off, no window touched.
void ForgetSurfSchnittHost();
