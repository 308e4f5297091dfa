// frmMain, the one main window: the command bar abMain (menus, icon bar,
// status band, popup) drawn from its model, the drawing area and the CNC
// editor. Its logic lies in the dispatcher, the modes and the life-cycle
// routines; this class holds the controls and routes Qt's events there.
#pragma once
#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/commandbar/command_bar_model.h"
#include "drawing/mainwindow/main_keys.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/mainwindow/modes.h"
#include "startup/startup_sequence.h"

class CommandBarView;
class DrawingArea;
class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QTimer;
class StatusLine;
class QToolBar;

class frmMain : public QMainWindow, public MainWindowView, public MainWindowLoadHooks, public MainKeyHost {
  Q_OBJECT
 public:
  explicit frmMain(MainServices& services, QWidget* parent = nullptr);
  ~frmMain() override;

  // The start-up sequence with the program's arguments (without its name).
  void Form_Load(const std::vector<std::string>& arguments);
  MainWindowContext& Context() { return ctx_; }
  CommandBarModel abMain;

  DrawingArea* picSizeDrawFrame;
  QPlainTextEdit* txtCNCEdit;
  // The bars on screen; the icon bar's widget, nullptr while it has none.
  CommandBarView& BarView() { return *barView_; }
  QToolBar* IconBar() const;
  QTimer* Timer1;
  QTimer* Timer2;
  StatusLine* picStatusZeile2() const;

  // The hover-search trigger, every 255 ms while enabled.
  void Timer2_Timer();
  // The status link's send completion.
  void wskTcpClient_SendComplete();
  // The key preview: true when the key was consumed.
  bool Form_KeyDown(int16_t& key, int16_t shift, QObject* target);
  void Form_KeyPress(int16_t& ch);
  void Form_KeyUp(int16_t key, int16_t shift);

  // ---- MainKeyHost
  bool ViewToolChecked() override;
  void SetViewToolsChecked(bool checked) override;
  bool CoordinateBoxOpen() override;
  bool StatusLineVisible() override;
  void OpenCoordinateBox(int16_t cell) override;
  void ShowCurrentLayer() override;
  void ShowCurrentLineStyle() override;
  void ShowConstructionSnapState() override;
  void RefreshDrawFrame() override;
  void Beep() override;

  // Status panels 800 to 802 (the captions of their tools).
  void SetPanelText(int32_t panel, const QString& text);
  QString PanelText(int32_t panel) const;
  // The action that shows a tool, nullptr when the view has none.
  QAction* ActionOfTool(int32_t id) const;
  // Clicks a tool as the command bar would.
  void ClickTool(int32_t id);
  // The drawing area's popup at a screen position.
  void ShowCadPopup(const QPoint& globalPos);
  // Replaces the process end (tests observe it instead).
  std::function<void()> onQuit;
  bool HasExited() const { return exited_; }
  // The status the exit ended with (0, or 1 when the settings were not saved).
  int ExitCode() const { return exitCode_; }
  // Files dropped on the window (only the first local one opens).
  void DropFiles(const QMimeData& data);

  // ---- MainWindowView
  void SetCaption(const std::string& caption) override;
  void SetBusyPointer(bool busy) override;
  void SetDrawFrameVisible(bool visible) override;
  void SetDrawFrameEnabled(bool enabled) override;
  void SetStatusRowVisible(bool visible) override;
  void SetCncEditorText(const std::string& text) override;
  std::string CncEditorText() override;
  // A long program text handed over in pieces of whole lines (the file
  // hooks' fill): the same editor text as SetCncEditorText of the whole, with
  // no undo copy of it; End(false) leaves the editor empty.
  void BeginCncEditorFill();
  void AppendCncEditorFill(std::string_view piece);
  void EndCncEditorFill(bool complete);
  void SetCncEditorVisible(bool visible) override;
  void SetCncEditorEnabled(bool enabled) override;
  void SetCncEditorReadOnly(bool readOnly) override;
  void FocusCncEditor() override;
  void FocusDrawFrame() override;
  void ClearWindowBackground() override;
  void SetTabStops(bool on) override;
  void SetMainWindowEnabled(bool enabled) override;
  void ProcessPendingEvents() override;
  void RefreshDrawContainer() override;
  bool IsMinimized() override { return isMinimized(); }
  void RestoreWindow() override { showNormal(); }
  void ShowAboutBox() override;
  void QuitApplication(int exitCode) override;

  // ---- MainWindowLoadHooks
  void SetMainWindowCaption(const std::string& caption) override;
  void ApplyMainBarLayout() override;
  void LoadCommandBarConfiguration(const std::string& path) override;
  void SizeAndCentreMainWindow(int32_t width, int32_t height) override;
  int32_t CommandBarCount() override { return abMain.BandCount(); }
  std::string CommandBarName(int32_t index) override { return abMain.BandAt(index).name; }
  int16_t CommandBarOrigin(int32_t index) override { return abMain.BandAt(index).kind; }
  void HideCommandBar(int32_t index) override;
  void SetToolEnabled(int32_t toolId, bool enabled) override { abMain.SetEnabled(toolId, enabled); }
  void SetToolVisible(int32_t toolId, bool visible) override { abMain.SetVisible(toolId, visible); }
  void ResetGridSpacing() override { ctx_.services.ResetGridSpacing(); }
  void InitDrawFrameFullView() override { ctx_.services.InitDrawFrameFullView(); }
  void StartTimer1(int32_t intervalMs) override;
  void CheckToolChangeProgram() override;
  void OpenMachiningDatabase() override;
  void ShowMainWindow() override;
  void OpenFileByExtension(const std::string& path) override { ctx_.services.OpenFileByExtension(path); }
  void RunUsbCheck() override;
  // The dialogs that stay loaded from the start (the text windows), once the
  // fonts are known.
  void LoadResidentDialogs() override {
    if (loadResidentDialogs) loadResidentDialogs();
  }
  std::function<void()> loadResidentDialogs;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Watches the application's input until the first click or key in this
  // window has unloaded the start window.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitCncEditor();
  void FirstInput();
  void ShowDrawingPopup(const QPoint& globalPos);
  // The CNC editor's event procedures.
  bool CncEditorEvent(QEvent* event);
  void NormaliseCncCaretLine(int blockNumber);
  void ShowCncCaretPosition();
  void ShowContextHelp();
  int16_t mCncLineEdited = 0;

  MainWindowContext ctx_;
  CommandBarView* barView_;
  bool exited_ = false;
  int exitCode_ = 0;
  bool watchingFirstInput_ = false;
  // Set while the program itself fills the CNC editor.
  bool fillingCncEditor_ = false;
  bool undoBeforeFill_ = true;
  bool shownBeforeFill_ = false;
  bool focusBeforeFill_ = false;
  Qt::ScrollBarPolicy barBeforeFill_ = Qt::ScrollBarAsNeeded;
  int busy_ = 0;
};
