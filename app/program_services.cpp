// The main window's outside: the file commands and the controller link.
#include "program_services.h"

#include <algorithm>
#include <cstdlib>

#include "sim/sim_run.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <QTimer>

#include "cam/geometry/transform.h"
#include "cam/ui/frm_techno_rel7_def.h"
#include "cam/ui/frm_techno_stl_def.h"
#include "cam/ui/frm_techno_stl_zudida_def.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/marker_commands.h"
#include "core/stores/stores.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/redraw.h"
#include "drawing/display/element_painter.h"
#include "drawing/mainwindow/entry_points.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ui/color_picker.h"
#include "drawing/ui/frm_farb_wahl2.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/status_line.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "drawing/display/view_window.h"
#include "files/legacy/tool_files.h"
#include "files/ui/frm_bearbeiter.h"
#include "files/dxf/import_host.h"
#include "files/ui/frm_search_path2.h"
#include "machine/link/transport.h"
#include "machine/ui/frm_zarn_para.h"
#include "machine/ui/frm_zarn_para_notices.h"
#include "machine/ui/frm_param_window.h"
#include "tools/ui/tool_windows.h"
#include "machine/link/uploads.h"
#include "machine/manual/manual_state.h"
#include "files/state.h"
#include "cam/techno/turning_stock.h"
#include "cam/ui/frm_dreh_rad.h"
#include "core/lathe_flags.h"
#include "drawing/state.h"
#include "startup/state.h"
#include "ui/machine_mode.h"
#include "printing/ui/printer_services.h"
#include "core/services/status_bar.h"
#include <QPlainTextEdit>
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "drawing/mainwindow/command_dispatcher.h"
#include "model3d/sections/model_export.h"
#include "model3d/sections/model_sections.h"
#include "model3d/ui/frm_surf_import.h"
#include "model3d/zones/surface_windows.h"
#include "platform_qt/picture_cache.h"
#include "platform_qt/screen_fit.h"
#include "shapes/pictures/picture_elements.h"
#include "shapes/symbols/symbol_files.h"
#include "sim/sim_settings.h"
#include "sim/ui/frm_sim_speed.h"
#include "sim/ui/frm_sim_wnp.h"
#include "ui/bar_layout_file.h"
#include "ui/status_popup.h"
#include "ui/ui/frm_customize.h"

// Answers what the drawing, file, settings and machine code asks of the program, mostly by passing
// the call to a free function, a shared variable or the attached main window. Without a window
// most calls do nothing or return a neutral value. Commands that open a dialog arrive by name in
// EntryPoint, which looks them up in the table filled by the constructor; a handler that returns
// false hands the name on to the base class. Handlers read the window and the service callbacks
// when they run, so these may be set after construction. Where a method shares its name with the
// free function it calls, the leading :: keeps it from calling itself.
void ProgramServices::Attach(frmMain* window) {
  window_ = window;
  zarnPara.Attach(window);
}

// Constructor and destructor are defined here, where frmZarnPara is a complete type, which the
// owning pointer needs to delete it.
ProgramZarnParaHost::ProgramZarnParaHost() = default;
ProgramZarnParaHost::~ProgramZarnParaHost() = default;

void ProgramZarnParaHost::Attach(frmMain* window) {
  window_ = window;
  // Detaching also destroys the kept dialog and its state; the next ZarnPara() call would make a
  // fresh one.
  if (window == nullptr) zarnPara_.reset();
}

frmZarnPara& ProgramZarnParaHost::ZarnPara() {
  // Loaded on first use and kept, as the dialog keeps its state between openings.
  if (!zarnPara_) zarnPara_ = std::make_unique<frmZarnPara>();
  return *zarnPara_;
}

namespace {
void CenterOnScreen(QWidget& w) {
  // The size must be settled first, because the position depends on it. With 1920 by 1040
  // available the centre is 959,519; an 800 by 600 window has its own centre at 399,299 and moves
  // to 560,220.
  SizeToScreen(w);
  if (QScreen* s = QGuiApplication::primaryScreen()) w.move(s->availableGeometry().center() - w.rect().center());
}
}  // namespace

// Runs the named window modally and returns true once it has closed, whatever the operator chose
// in it. An unknown name returns false and opens nothing.
bool ProgramZarnParaHost::Open(const std::string& routine) {
  if (routine == "frmWarningEdit") {
    // Only the notice is run here; the parameter dialog it is given is initialised and placed
    // beforehand.
    ZarnPara().InitFormZarnPara();
    frmWarningEdit notice(ZarnPara(), window_);
    CenterOnScreen(notice);
    CenterOnScreen(ZarnPara());
    notice.exec();
    return true;
  }
  if (routine == "frmZarnPara") {
    ZarnPara().InitFormZarnPara();
    // Comes after the initialisation, so that filling the form cannot undo it.
    ZarnPara().DisableEditZarnPara();
    CenterOnScreen(ZarnPara());
    ZarnPara().exec();
    return true;
  }
  if (routine == "frmHinweisLoadParams") {
    // Unlike the two routes above, this one does not initialise the parameter dialog again: the
    // notice gets it in the state it was left in.
    frmHinweisLoadParams notice(ZarnPara(), window_);
    CenterOnScreen(notice);
    notice.exec();
    return true;
  }
  return false;
}

void ProgramZarnParaHost::OpenZarnParaSubWindow(const std::string& form, bool readOnly) {
  bool repaint = false;
  // A form that ShowParamWindow does not open ends with the notice. The frame is laid out again
  // only if the window asked for it through repaint.
  if (!ShowParamWindow(form, readOnly, &ZarnPara(), &repaint)) return ShowNotAvailableYet(form);
  if (repaint) ::RelayoutDrawFrame();
}

int16_t ProgramZarnParaHost::MainWindowMode() { return gMainWindowMode; }

void ProgramZarnParaHost::InitCoordinateBoxes() {
  if (window_) window_->picStatusZeile2()->InitCoordinateBoxes();
}

void ProgramZarnParaHost::SetToolMagazineEnabled(bool enabled) {
  if (!window_) return;
  window_->abMain.SetEnabled(3702, enabled);
  window_->abMain.RedrawTool(3702);
}

void ProgramZarnParaHost::UpdateToolsForMachineMode() {
  // The bar's tools are adapted only while the main window is in mode 1; in other modes the call
  // has no effect.
  if (window_ && gMainWindowMode == 1) ::UpdateToolsForMachineMode(window_->abMain);
}

void ProgramZarnParaHost::RelayoutDrawFrame() { ::RelayoutDrawFrame(); }

void ProgramGeometryHooks::DrawElementRecord(const ElementRecord& record, int32_t index, bool selected) {
  // Elements of a section other than the current one are left out of the picture.
  if (record.section != gCurrentSection) return;
  int16_t slot = 0, block = 0, full = 0;
  // The painter wants the slot of the record, not its element index, so the index is resolved
  // first. A nonzero full means there is no slot to draw from, and the element is skipped.
  SeekElementRecord(index, slot, block, -1, full);
  if (full != 0) return;
  int32_t colour = selected ? gSelectionColor : record.color;
  int16_t status = 0;
  ::DrawElementRecord(slot, colour, status);
}

// Into the persistent picture with the copy pen; afterwards the XOR pen of the
// rubber bands again.
void ProgramGeometryHooks::BeginCopyPaint() {
  DrawFrame& frame = PicDrawFrame();
  frame.SetDrawMode(13);
  frame.SetAutoRedraw(true);
}

void ProgramGeometryHooks::EndCopyPaint() {
  DrawFrame& frame = PicDrawFrame();
  // Must follow each BeginCopyPaint: otherwise the rubber bands would go into the persistent
  // picture with the copy pen and could not be erased by drawing them a second time.
  frame.SetAutoRedraw(false);
  frame.SetDrawMode(7);
  frame.Refresh();
}

void ProgramGeometryHooks::SuspendHoverSearch() {
  // The flags are saved before they are cleared. The pair does not nest: a second suspend before
  // the resume would save the cleared flags, and the hover search would stay off.
  savedPickFlags_ = gPickFlags;
  if (window_) window_->Timer2->stop();
  gPickFlags = 0;
}

void ProgramGeometryHooks::ResumeHoverSearch() {
  gPickFlags = savedPickFlags_;
  // Bit 0 of the saved flags decides about the timer: with 5 it starts again, with 4 the flags are
  // restored but the timer stays stopped.
  if (window_ && (savedPickFlags_ & 1) != 0) window_->Timer2->start();
}

int16_t ProgramGeometryHooks::LineDashPattern(int16_t lineType) {
  // Entry 0 is not handed out: with five patterns in the table, types 1 to 4 are valid, while 0,
  // negative numbers and 5 upwards give -1.
  if (lineType < 1 || lineType >= static_cast<int16_t>(gLineDashPatterns.size())) return -1;
  return gLineDashPatterns[static_cast<size_t>(lineType)];
}

int32_t ProgramGeometryHooks::ActiveCadFunction() { return gCadFunction; }
int32_t ProgramGeometryHooks::SelectedElement() { return gSelectedElement; }
void ProgramGeometryHooks::SetSelectedElement(int32_t index) { gSelectedElement = index; }
void ProgramGeometryHooks::HighlightSelectedElement(int16_t flag) { ::HighlightSelectedElement(flag); }
void ProgramGeometryHooks::PaintElementsFromIndex() { ::PaintElementsFromIndex(); }
float ProgramGeometryHooks::DrawingScale() { return gDrawingScale; }
void ProgramGeometryHooks::SetDrawingScale(float scale) { gDrawingScale = scale; }
// Compared for exact equality, so even the smallest difference from the full view's scale counts
// as zoomed.
bool ProgramGeometryHooks::ViewIsZoomed() { return gViewScale != gFullViewScale; }
void ProgramGeometryHooks::RelayoutDrawFrame() { ::RelayoutDrawFrame(); }
void ProgramGeometryHooks::WorkAreaSize(float& width, float& height) {
  width = gWorkAreaWidth;
  height = gWorkAreaHeight;
}
void ProgramGeometryHooks::ShowCursorCoordinates() { MainViewControls().ShowCursorCoordinates(); }

void ProgramSettingsHooks::ComputeZarnDriveRatios() { ::ComputeZarnDriveRatios(); }
void ProgramStartSettingsHooks::ComputeZarnDriveRatios() { ::ComputeZarnDriveRatios(); }
double ProgramSettingsHooks::ComputeMachiningTimeVerifyValue(double total) {
  return ::ComputeMachiningTimeVerifyValue(total);
}
double ProgramStartSettingsHooks::ComputeMachiningTimeVerifyValue(double total) {
  return ::ComputeMachiningTimeVerifyValue(total);
}

void ProgramServices::ShowCurrentLayer() {
  if (window_) window_->ShowCurrentLayer();
}
void ProgramServices::ShowCurrentLineStyle() {
  if (window_) window_->ShowCurrentLineStyle();
}

bool ProgramServices::OpenUsbHidDevice(uint16_t vendorId, uint16_t productId, int16_t maxDevices,
                                       const std::string& message) {
  return ::OpenUsbHidDevice(vendorId, productId, maxDevices, message);
}

void ProgramServices::StartNewDrawing() {
  if (window_) ::StartNewDrawing(window_->Context());
  // The new drawing's layers are all visible and released.
  CadDialogsInForce().RefreshLayerChecks();
}
void ProgramServices::PlaceLatheZeroAndStockLines() { ::PlaceLatheZeroAndStockLines(); }
void ProgramServices::RefreshLayerChecks() { CadDialogsInForce().RefreshLayerChecks(); }
bool ProgramServices::IsMainWindowMinimized() { return window_ && window_->isMinimized(); }
void ProgramServices::GetDisplaySettings(DrawingDisplaySettings& out) {
  // The base class fills the record first; the section flag, which comes from the model state, is
  // then set over whatever it left there.
  DrawingFileHooks::GetDisplaySettings(out);
  out.hasModelSections = gHasModelSections;
}
void ProgramServices::SetDisplaySettings(const DrawingDisplaySettings& in) {
  DrawingFileHooks::SetDisplaySettings(in);
  // The counterpart of GetDisplaySettings: the base class takes its settings, and the model state
  // then follows the flag read from the record.
  AdoptLoadedModelState(in.hasModelSections);
}
int16_t ProgramServices::ModelSectionState() {
  // The two values are added, so the result does not tell which of them contributed: 1 and 0 give
  // the same as 0 and 1.
  return static_cast<int16_t>(gModelSectionalView + gHasModelSections);
}
void ProgramServices::EnableAndFocusMainWindow() {
  if (!window_) return;
  window_->setEnabled(true);
  window_->activateWindow();
}
void ProgramServices::RefreshMainWindow() {
  // repaint() paints before it returns, whereas update() would wait for the event loop, which a
  // long operation does not reach.
  if (window_) window_->repaint();
}
int16_t ProgramServices::MainWindowMode() { return gMainWindowMode; }
int16_t ProgramServices::NoEditModes() { return gNoEditMask; }
// Without a window the result is the same empty string as for an empty editor; callers cannot tell
// the two apart.
std::string ProgramServices::CncEditorText() { return window_ ? window_->CncEditorText() : std::string(); }
void ProgramServices::SetCncEditorText(const std::string& text) {
  if (window_) window_->SetCncEditorText(text);
}
void ProgramServices::BeginCncEditorFill() {
  if (window_) window_->BeginCncEditorFill();
}
void ProgramServices::AppendCncEditorFill(std::string_view piece) {
  if (window_) window_->AppendCncEditorFill(piece);
}
void ProgramServices::EndCncEditorFill(bool complete) {
  if (window_) window_->EndCncEditorFill(complete);
}
void ProgramServices::FitCncEditor() {
  // Fitting goes through the visibility call, so an editor that was hidden is shown by it.
  if (window_) window_->SetCncEditorVisible(true);
}
void ProgramServices::ShowDrawFrame() {
  if (window_) window_->SetDrawFrameVisible(true);
}
void ProgramServices::RelayoutDrawFrame() { ::RelayoutDrawFrame(); }
void ProgramServices::PaintElementsFromIndex() { ::PaintElementsFromIndex(); }
void ProgramServices::SetupLatheModeMenus() {
  if (window_) ::SetupLatheModeMenus(window_->abMain);
}
// Handlers of waiting events run inside this call, so a caller must expect shared state to have
// changed when it returns.
void ProgramServices::ProcessPendingEvents() { QCoreApplication::processEvents(); }
void ProgramServices::FocusDrawFrame() {
  if (window_) window_->FocusDrawFrame();
}
void ProgramServices::EnableCadModeMenuTools() {
  if (window_) ::EnableCadModeMenuTools(window_->abMain);
}
void ProgramServices::SetDrawFrameEnabled(bool enabled) {
  if (window_) window_->SetDrawFrameEnabled(enabled);
}

void ProgramServices::EnterCncEditorMode() {
  if (window_) ::EnterCncEditorMode(window_->Context());
}
void ProgramServices::SetMainCaption(const std::string& folder, const std::string& name) {
  // The one caption call with a fallback: without a window the base class deals with folder and
  // name.
  if (window_)
    ::SetMainCaption(window_->Context(), folder, name);
  else
    FileCommandHooks::SetMainCaption(folder, name);
}
void ProgramServices::SetCaptionSuffix(const std::string& text) {
  if (window_) ::SetCaptionSuffix(window_->Context(), text);
}
void ProgramServices::RestoreMainWindow() {
  // Also ends a maximised state, not only a minimised one.
  if (window_) window_->showNormal();
}
void ProgramServices::FunctionNotAvailable(const std::string& routine) { ShowNotAvailableYet(routine); }
void ProgramServices::Export3DTo2D(const std::string& path) { ::Export3DTo2D(path); }
bool ProgramServices::ShowSaveAsOperatorWindow() {
  frmBearbeiter window(gMainWindowMode, window_);
  // Closing the window in any other way than by accepting it counts as a refusal and returns
  // false.
  const bool ok = window.exec() == QDialog::Accepted;
  // Closing it repaints the drawing area where it stood.
  if (window_) window_->RefreshDrawContainer();
  return ok;
}

bool ProgramSettingsHooks::ShowOperatorDialog() {
  // Same window and same repaint as in ShowSaveAsOperatorWindow, for callers that come through the
  // settings hooks.
  frmBearbeiter window(gMainWindowMode, window_);
  const bool ok = window.exec() == QDialog::Accepted;
  if (window_) window_->RefreshDrawContainer();
  return ok;
}

int16_t ProgramSettingsHooks::MainWindowState() {
  if (window_ == nullptr) return 0;
  // Codes are 0 normal, 1 minimised and 2 maximised. Minimised is tested first because Qt can hold
  // both states at once; a maximised window that was then minimised gives 1.
  if (window_->isMinimized()) return 1;
  if (window_->isMaximized()) return 2;
  return 0;
}

void ProgramSettingsHooks::ApplyMainWindowState(int16_t state) {
  if (window_ == nullptr) return;
  // Code 1 is passed over, so a window saved while minimised does not come up hidden in the task
  // bar; 2 maximises, and any other number gives the normal state.
  if (state == 2)
    window_->setWindowState(Qt::WindowMaximized);
  else if (state != 1)
    window_->setWindowState(Qt::WindowNoState);
}

void ProgramSettingsHooks::SetPcbLayerOptions(const std::array<PcbLayerRecord, 9>& options) {
  // Copies field by field between two record types; gPcbLayerOptions must have room for all nine
  // entries.
  for (size_t i = 0; i < options.size(); ++i) gPcbLayerOptions[i] = {options[i].first, options[i].second};
}

void ProgramSettingsHooks::RefreshRecentFileMenu() {
  if (window_) ::RefreshRecentFileMenu(window_->abMain);
}

std::string ProgramSettingsHooks::CurrentFileName() {
  // While no file name is set, the base class decides what is reported instead of an empty name.
  return gCurrentFileName.empty() ? DisplaySettingsHooks::CurrentFileName() : gCurrentFileName;
}

void ProgramSettingsHooks::ReadToolMagazineFile(int16_t kind, const std::string& path) {
  ::ReadToolMagazineFile(kind, path);
}
void ProgramStartSettingsHooks::ReadToolMagazineFile(int16_t kind, const std::string& path) {
  ::ReadToolMagazineFile(kind, path);
}

bool ProgramServices::SaveCommandBarConfiguration(const std::string& path) {
  // False means either that there is no window or that the save itself reported failure.
  return window_ != nullptr && ::SaveCommandBarConfiguration(window_->abMain, path);
}

void ProgramServices::LoadSymbolFile(int16_t layout, const std::string& path, int16_t& ok) {
  // Layout 1 is read by the 128 loader and any other value by the 200 loader; there is no refusal
  // of an unknown layout here. The result comes back through ok.
  if (layout == 1)
    LoadSymbolFile128(path, ok);
  else
    LoadSymbolFile200(path, ok);
}

void ProgramServices::SaveSymbolFile(const std::string& path) { ::SaveSymbolFile(path); }

void ProgramServices::LoadPictureForPlacement(const std::string& path, int16_t& ok) {
  ::LoadPictureForPlacement(path, ok);
}

bool ProgramShapesHost::LoadPicture(const std::string& path, LoadedPicture& picture) {
  QSize size;
  // The cache gets the caller's bitmap field directly, so on failure only the two size fields are
  // sure to be untouched.
  if (!DrawingPictureCache().Size(path, size, &picture.bitmap)) return false;
  picture.widthPx = size.width();
  picture.heightPx = size.height();
  return true;
}

void ProgramShapesHost::SetMainWindowMode(int16_t mode) { gMainWindowMode = mode; }

// The window's own load: the bars it brings take the window's mode.
void ProgramServices::LoadCommandBarConfiguration(const std::string& path) {
  if (window_ != nullptr) window_->LoadCommandBarConfiguration(path);
}

// The import's two windows stand over the main window.
void ProgramServices::ImportSurfacePointFile(const std::string& path) {
  // The dialogs object lives just for this call; the import must be finished with it when it
  // returns.
  QtSurfaceImportDialogs dialogs(window_);
  ::ImportSurfacePointFile(path, dialogs);
}

bool ProgramServices::TurningStockDialog() {
  // The window gets the extent along the turning axis, worked out from the lathe flags and both
  // sides of the work area. The result is false unless Run() confirms.
  FrmDrehRad window(TurningAxisExtent(gLatheFlags, gWorkAreaWidth, gWorkAreaHeight), window_);
  const bool confirmed = window.Run();
  // The drawing area under the window is drawn again.
  if (window_) window_->RefreshDrawContainer();
  return confirmed;
}

// With no printing service attached the printer counts as not ready, instead of the call failing.
bool ProgramServices::CheckPrinterReady() { return printing != nullptr && printing->CheckReady(); }

// Fills the table from command name to handler. The small functions at the top are factories: each
// returns a handler for one name, and no window is opened while the table is built.
ProgramServices::ProgramServices() {
  namespace e = entry_point;
  // Repaints the drawing area under a window that has just closed.
  auto refresh = [this] {
    if (window_) window_->RefreshDrawContainer();
  };
  auto openZarnPara = [this](std::string_view name) {
    // The handler keeps a view of the name, not a copy, so the characters must outlive the table.
    // The string for Open is made only at the call.
    return [this, name] { return this->zarnPara.Open(std::string(name)); };
  };
  // Besonderes (3401), Koordinaten-Anzeige (2302), the input and relay names (3705).
  auto paramWindow = [this](std::string_view name) {
    return [this, name] {
      // The window reports through repaint whether what it changed affects the layout; without
      // that the frame is left alone. A name ShowParamWindow does not open returns false and so
      // leads to the notice.
      bool repaint = false;
      if (!ShowParamWindow(std::string(name), false, window_, &repaint)) return false;
      if (repaint) RelayoutDrawFrame();
      return true;
    };
  };
  // Werkzeug-Speicher (3702), -Beschreibung (3703), -Magazine (3704), the database.
  auto toolWindow = [this, refresh](std::string_view name) {
    return [this, name, refresh] {
      // The drawing area is refreshed only if a window was really shown, as nothing covered it
      // otherwise.
      if (!ShowToolWindow(std::string(name), window_)) return false;
      refresh();
      return true;
    };
  };
  auto wizard = [this](std::string_view name) {
    return [this, name] {
      // An unset callback gives false without being called; a set one passes on its own answer, so
      // a wizard that declines also ends in the notice.
      return startWizard && startWizard(std::string(name));
    };
  };
  // The technology defaults leave no element selected and the drawing mode on.
  auto defaults = [this](void (*show)(QWidget*)) {
    return [this, show] {
      // show returns nothing, so the selection is cleared and mode 1 set after a cancelled dialog
      // just as after a confirmed one.
      show(window_);
      gSelectedElement = 0;
      gMainWindowMode = 1;
      return true;
    };
  };
  entries_ = {
      {e::kWarningEdit, openZarnPara(e::kWarningEdit)},
      {e::kZarnPara, openZarnPara(e::kZarnPara)},
      {e::kHinweisLoadParams, openZarnPara(e::kHinweisLoadParams)},
      {e::kPrinterPara,
       [this, refresh] {
         // The printing service is looked up at each call; while there is none the command is
         // answered as not available.
         if (!printing) return false;
         printing->ShowPageSetup(window_);
         // The drawing area is laid out and painted again under the window.
         refresh();
         return true;
       }},
      {e::kPrintCncProgram,
       [this] {
         if (!printing) return false;
         printing->PrintProgram(CncEditorText());
         // The editor's caret goes to the start, and the status line says so.
         if (window_ && window_->txtCNCEdit) {
           QTextCursor cursor = window_->txtCNCEdit->textCursor();
           cursor.movePosition(QTextCursor::Start);
           window_->txtCNCEdit->setTextCursor(cursor);
         }
         // Line and column are given outright, matching the caret moved to the start of the text.
         ShowCncEditorPosition(1, 1);
         return true;
       }},
      {e::kSurfaceViewUnload, [] { return SurfaceWindowsInForce().UnloadSurfaceView(), true; }},
      {e::kOpenGLViewUnload, [] { return SurfaceWindowsInForce().UnloadOpenGLView(), true; }},
      {e::kWizardCommissioning, wizard(e::kWizardCommissioning)},
      {e::kWizardPartDesign, wizard(e::kWizardPartDesign)},
      {e::kBohren,
       [this] {
         // An empty callback stops at the && and gives false. A set one is run, and the comma
         // operator then makes the answer true, whatever the call returns. The next two entries
         // work the same way.
         return openDrilling && (openDrilling(), true);
       }},
      {e::kFileInfo,
       [this] {
         return showFileInfo && (showFileInfo(), true);
       }},
      {e::kDetectZarnBaudRate,
       [this] {
         return openManualControl && (openManualControl(), true);
       }},
      {e::kEnterCustomizeMode,
       [this] {
         // The functions below capture this local pointer, not the service object, so they go on
         // with the window that was attached when customising began.
         frmMain* window = window_;
         if (window == nullptr) return false;
         CustomizeTarget target;
         target.bar = &window->abMain;
         target.view = &window->BarView();
         target.owner = window;
         target.reset = [window](const std::string& band) { abMain_Reset(window->Context(), band); };
         target.customizeEnd = [window] { abMain_CustomizeEnd(window->Context(), true); };
         target.repaintMain = [window] {
           // The bars are laid out before the drawing area is repainted, since their new sizes can
           // move it.
           window->abMain.RecalcLayout();
           window->RefreshDrawContainer();
         };
         target.focusMain = [window] { window->activateWindow(); };
         EnterCustomizeMode(target);
         return true;
       }},
      {e::kMachinePara, paramWindow(e::kMachinePara)},
      {e::kAnzeigeWahl, paramWindow(e::kAnzeigeWahl)},
      {e::kEditRelaisDINNames, paramWindow(e::kEditRelaisDINNames)},
      {e::kToolChange, toolWindow(e::kToolChange)},
      {e::kToolDesc, toolWindow(e::kToolDesc)},
      {e::kToolMagazine, toolWindow(e::kToolMagazine)},
      {e::kDBBearbeitung, toolWindow(e::kDBBearbeitung)},
      {e::kCadBeschriftung,
       [this, refresh] {
         if (!showFontParameters) return false;
         showFontParameters();
         refresh();
         return true;
       }},
      {e::kPcbOptionen,
       [refresh] {
         ForeignImport().ShowPcbOptionen();
         refresh();
         return true;
       }},
      {e::kImportPara,
       [refresh] {
         ForeignImport().ShowImportPara();
         refresh();
         return true;
       }},
      {e::kTechnoSTLZudidaDef, defaults(ShowStlTurningDefaultsDialog)},
      {e::kTechnoSTLDef, defaults(ShowStlDefaultsDialog)},
      {e::kTechnoRel7Def, defaults(ShowTechnoDefaultsDialog)},
      {e::kSimSpeed, [this, refresh] { return frmSimSpeed(refresh, window_).exec(), true; }},
      {e::kSimWNP, [this, refresh] { return frmSimWNP(refresh, window_).exec(), true; }},
      {e::kSearchPath2,
       [this, refresh] {
         frmSearchPath2 window(window_);
         // The dialog's result is not looked at: a cancelled window also counts as a command
         // carried out, so no notice follows it.
         window.exec();
         refresh();
         return true;
       }},
      {e::kFarbWahl2,
       [this] {
         // Declared before the window that uses it, so it is destroyed after it. The service
         // object itself serves the window as its host.
         QtColorPicker picker;
         frmFarbWahl2 window(*this, picker, window_);
         window.exec();
         return true;
       }},
  };
}

void ProgramServices::EntryPoint(const std::string& routine) {
  // A handler whose window or service is not there answers false: the
  // notice says the function is not available.
  for (const EntryHandler& entry : entries_)
    if (entry.name == routine) {
      // The first entry with the name decides. If printing is not attached, for example, the page
      // setup handler returns false, the loop ends and the base class gets the name, just as for a
      // name not in the table.
      if (entry.run()) return;
      break;
    }
  DrawingMainServices::EntryPoint(routine);
}

void ProgramServices::RunSimulation(int16_t mode) { RunSimulationMode(mode); }

std::vector<std::string_view> ProgramServices::MissingEntryPoints() const {
  std::vector<std::string_view> missing;
  for (std::string_view name : entry_point::kAll) {
    // Checks only that a handler is registered under the name, not that it can do its work: page
    // setup counts as present even while no printing service is attached.
    const bool found = std::any_of(entries_.begin(), entries_.end(),
                                   [name](const EntryHandler& h) { return h.name == name && h.run; });
    if (!found) missing.push_back(name);
  }
  return missing;
}

void ProgramSettingsHooks::UpdateSimSpeedFactor() { ::UpdateSimSpeedFactor(); }
void ProgramStartSettingsHooks::UpdateSimSpeedFactor() { ::UpdateSimSpeedFactor(); }
