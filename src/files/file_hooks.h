// What the drawing files and the DIN program files ask of the main window and
// the drawing display, which sit above them: the display values a drawing
// file saves, the steps of the view refresh after a load, the CNC editor's
// text and the window state. The base class keeps the display values and the
// editor text itself, so the files round-trip without a window.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The drawing display's values that travel with a drawing file. The
// turning-axis layout is the drawing's gLatheFlags itself, which the base
// hooks give and set.
struct DrawingDisplaySettings {
  int32_t gridStepTable = 1000;    // 1/100 mm, full table view
  int32_t gridStepSection = 1000;  // 1/100 mm, zoomed view
  int32_t snapStepTable = 1000;
  int32_t snapStepSection = 100;
  int16_t latheFlags = 0;
  float drawingScale = 1.0f;
  int16_t hasModelSections = 0;  // -1 when the drawing holds 3D-model sections
};

class DrawingFileHooks {
 public:
  virtual ~DrawingFileHooks() = default;

  // ---- Display values (the drawing display's globals).
  virtual void GetDisplaySettings(DrawingDisplaySettings& out);
  virtual void SetDisplaySettings(const DrawingDisplaySettings& in);
  // Dash mask of line style 1..8 ("Ausgezogen" is -1, solid).
  virtual int16_t LineDashPattern(int16_t style);
  // The section-state word of the elements the drawing shows now: the sum of
  // the model's sectional-view flag and its has-sections flag.
  virtual int16_t ModelSectionState() { return 0; }

  // ---- Main window.
  // The main window's part of a new drawing: view, layers, menus, status bar,
  // drawing mode and the caption with the default name.
  virtual void StartNewDrawing() {}
  // Turning mode: the stock's workpiece zero point and dashed outline of a
  // new turning drawing, in the new drawing just started.
  virtual void PlaceLatheZeroAndStockLines() {}
  virtual bool IsMainWindowMinimized() { return false; }
  // After a progress window: enables the main window and gives it the focus.
  virtual void EnableAndFocusMainWindow() {}
  // Lets the main window repaint at once.
  virtual void RefreshMainWindow() {}
  // Lathe mode: takes the generated contour elements of the lathe view out
  // before the live elements are counted for a save.
  virtual void RemoveLatheContourElements() {}
  // The main window's mode (1 drawing, 2 CNC editor) and the modes locked
  // against editing by the command line (bit 0 drawing, bit 1 CNC editor).
  virtual int16_t MainWindowMode() { return 1; }
  virtual int16_t NoEditModes() { return 0; }

  // ---- The CNC editor (UTF-8 text with CR LF line ends).
  virtual std::string CncEditorText() { return editorText_; }
  virtual void SetCncEditorText(const std::string& text) { editorText_ = text; }
  // A long text handed to the editor in pieces of whole lines: Begin empties
  // the editor, each Append adds a piece at its end, End(true) makes the
  // text the editor's as SetCncEditorText would, End(false) leaves it empty.
  virtual void BeginCncEditorFill() { editorText_.clear(); }
  virtual void AppendCncEditorFill(std::string_view piece) { editorText_ += piece; }
  virtual void EndCncEditorFill(bool complete) {
    if (!complete) editorText_.clear();
  }
  // Hides the editor, fits it to the inner area of the drawing frame's
  // container and shows it again.
  virtual void FitCncEditor() {}

  // Paints the elements from gUndoMark on into the view shown, as they were
  // added to the drawing (an import into the open drawing).
  virtual void PaintElementsFromIndex() {}

  // ---- The view refresh after a load, step by step.
  virtual void SetWorkAreaByMachineType() {}
  virtual void InitDrawFrameFullView() {}
  virtual void ShowDrawFrame() {}
  virtual void RefreshLayerChecks() {}
  virtual void ShowCurrentLineStyle() {}
  virtual void ShowCurrentLayer() {}
  virtual void SetupLatheModeMenus() {}
  virtual void RelayoutDrawFrame() {}
  // Refreshes the frame's container and lets pending window events run once.
  virtual void ProcessPendingEvents() {}
  // The cursor cross at the last cursor pixel position, in the cross colour.
  virtual void DrawCursorCross() {}
  virtual void FocusDrawFrame() {}
  virtual void EnableCadModeMenuTools() {}
  virtual void SetDrawFrameEnabled(bool enabled) { (void)enabled; }

 private:
  DrawingDisplaySettings display_;
  std::string editorText_;
};

// The hooks in force (installed through FileHooksPort(), files/ports.h).
DrawingFileHooks& FileHooks();
