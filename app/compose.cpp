// Every port of every area is installed here and nowhere else. The start
// window runs with the plain box services; the main window's box services and
// its settings hooks take over when the main window loads.
#include "compose.h"

#include <QApplication>
#include <QSessionManager>

#include <QCoreApplication>
#include <QPrinter>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <functional>
#include <vector>

#include "cam/ports.h"
#include "cam/techno/state.h"
#include "cam/toolpaths/exchange_files.h"
#include "cam/toolpaths/link_text_outlines.h"
#include "cnc_editor_port.h"
#include "core/ui/user_abort_filter.h"
#include "core/mode_state.h"
#include "core/path_helpers.h"
#include "core/ports.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_event_pump.h"
#include "core/ui/qt_ui_services.h"
#include "digitise_windows.h"
#include "drawing/display/curve_painter.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/painters/display_painters.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/dialogs/cad_dialog_windows.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frame_pictures.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/info/entity_info_windows.h"
#include "drawing/ui/link_host.h"
#include "drawing/ui/main_area_host.h"
#include "drawing/ui/main_command_host.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/ui/shape_operations.h"
#include "drawing/ui/view_dialogs_qt.h"
#include "element_dialog_windows.h"
#include "files/file_commands.h"
#include "files/ports.h"
#include "files/state.h"
#include "files/ui/frm_dxf_windows.h"
#include "machine/cycles/move_output.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/uploads.h"
#include "machine/machine_hooks.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/open_manual.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/state.h"
#include "machine/ui/frm_alert.h"
#include "machine/ui/frm_bohren.h"
#include "machine/ui/frm_file_info.h"
#include "machine/ui/qt_run_host.h"
#include "machine/ui/qt_window_thread.h"
#include "machine/ui/status_link_socket.h"
#include "exit_question.h"
#include "install_check.h"
#include "machine_exit.h"
#include "main_neighbours.h"
#include "manual_opener.h"
#include "model3d/sections/polyline_height_dialogs.h"
#include "model3d/stl/machining/stl_link_machining.h"
#include "model3d/ui/qt_section_dialogs.h"
#include "model3d/ui/surface_windows_qt.h"
#include "model3d/zones/zone_edit.h"
#include "model3d/zones/zone_views.h"
#include "platform/ini_file.h"
#include "platform/folders.h"
#include "platform_qt/dbus_screen_saver.h"
#include "platform_qt/x11_input_devices.h"
#include "platform_qt/hidapi_backend.h"
#include "platform_qt/qt_serial_devices.h"
#include "platform_qt/qt_serial_port.h"
#include "platform_qt/quit_signals.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "platform_qt/richtext/qt_text_outlines.h"
#include "printing/ui/printer_services.h"
#include "program_services.h"
#include "shapes/ports.h"
#include "sim/ports.h"
#include "sim/sim_run.h"
#include "sim/sim_thread.h"
#include "platform_qt/x11_close_requests.h"
#include "sim/ui/frm_simulation.h"
#include "startup/command_line.h"
#include "startup/ports.h"
#include "startup/settings/settings_files.h"
#include "startup/ui/frm_start_up_new.h"
#include "startup/ui/qt_start_figures.h"
#include "startup/ui/single_instance.h"
#include "text/ports.h"
#include "text/ui/text_windows.h"
#include "tools/db/machining_db.h"
#include "tools/ui/tool_windows.h"
#include "view3d/ui/frm_view3d.h"
#include "wizard/ui/main_window_host.h"
#include "wizard/ui/wizard_controller.h"

namespace {

// The text windows disable and enable the main window's parts as the value
// dialogs do.
class MainTextWindowHost final : public TextWindowHost {
 public:
  explicit MainTextWindowHost(CadDialogWindows& dialogs) : dialogs_(dialogs) {}
  void SetOwnerEnabled(bool enabled) override { dialogs_.SetOwnerEnabled(DialogOwner::kMain, enabled); }
  void FocusDrawingArea() override { dialogs_.FocusOwnerArea(DialogOwner::kMain); }

 private:
  CadDialogWindows& dialogs_;
};

}  // namespace

namespace {

std::vector<std::string> AllArguments() {
  std::vector<std::string> args;
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i) args.push_back(QFile::encodeName(all[i]).toStdString());
  return args;
}

// The arguments of the start-up: the installation check is none.
std::vector<std::string> ProgramArguments() {
  std::vector<std::string> args = AllArguments();
  std::erase(args, std::string(kCheckInstallSwitch));
  return args;
}

// The DXF fit measures against the machine type's table.
class ProgramForeignImportHost final : public QtForeignImportHost {
 public:
  void WorkArea(float& width, float& height) override {
    width = gWorkAreaWidth;
    height = gWorkAreaHeight;
  }
};

// Drawing commands that open manual control (the guide contour) open it as
// the machine menu does.
class OpenerManualControlStart final : public ManualControlStart {
 public:
  explicit OpenerManualControlStart(ManualControlOpener& opener) : opener_(opener) {}
  void OpenManualControl() override { opener_.Open(); }

 private:
  ManualControlOpener& opener_;
};

}  // namespace

class ComposedProgram {
 public:
  ComposedProgram();
  ~ComposedProgram();
  int Run();

 private:
  void InstallPorts();
  void InstallWindowPorts();
  // The main window is loading: its own boxes and settings hooks take over.
  QWidget* LoadMainWindow();
  // Installs a port and remembers how to take it back, so the install calls
  // are the one list of ports: UninstallPorts undoes every Put, newest first.
  template <class T, class U>
  void Put(Port<T>& port, U* implementation) {
    port.Install(implementation);
    uninstallers_.push_back([&port] { port.Install(nullptr); });
  }
  template <class T, class U>
  void Put(void (*install)(T*), U* implementation) {
    install(implementation);
    uninstallers_.push_back([install] { install(nullptr); });
  }
  void UninstallPorts();
  std::vector<std::function<void()>> uninstallers_;
  std::unique_ptr<ExitQuestion> exitQuestion;

  RegistryStore registry = MakeDefaultRegistry();
  DesktopHelpViewer help;
  QtUiServices startUi;
  ProgramServices services;
  ProgramSettingsHooks settingsHooks;
  ProgramGeometryHooks geometryHooks;
  ProgramShapesHost shapesHost;
  // The surface model's zone routines: sections and contents follow their zone.
  ZoneEditRoutines zoneRoutines;
  ProgramStartSettingsHooks startSettingsHooks;
  // The parameter windows are not part of this edition: no window is ever
  // loaded. The display paints pictures and the lathe view itself; the rich
  // and arc texts wait for the text painters, which paint nothing yet.
  MachineParamDialogs paramDialogs;
  DisplayPainters deferred;
  // The view windows of the tools, made with the main window as their owner.
  std::unique_ptr<QtViewDialogs> viewDialogs;
  std::unique_ptr<MainDrawingAreaHost> drawingAreaHost;
  // The bar tools, Timer1 and the file dialog the drawing commands use.
  std::unique_ptr<ModelCommandHost> commandHost;
  // Rich texts are laid out and outlined by Qt.
  QtRichTextLines richTextLines;
  // What the keyboard and the mouse hold, asked by the held marks.
  X11InputDevices inputDevices;
  // The screen saver, held off over the session bus; a hold still taken
  // when the program ends is given back here.
  DbusScreenSaver screenSaver{QDBusConnection::sessionBus(), kProductName};
  // The surface model's zone deletions: the plain ones on the element store.
  ZoneDeletions zoneDeletions;
  // The text, value and technology dialogs of the drawing commands; a form
  // name without a window says so and cancels.
  ProgramElementDialogs elementDialogs;
  ProgramNeighbours neighbours;
  ProgramForeignImportHost foreignImport;
  std::unique_ptr<QtFramePictures> framePictures;
  // The event turn of long loops (on the window thread).
  QtEventPump events;
  // The machining the linker hands zones, STL zones, edge lines, stamps,
  // contour pockets and text outlines to: the contour pockets and the
  // TrueType glyphs go to the tool-path libraries, the plastic zones and the
  // trimming of the linker's chains to the surface model, the others stop
  // the link with error 150 until their modules are built. TrueType texts
  // are laid out and outlined by Qt in the hidden layout box.
  StlLinkMachining linkMachining;
  QtTextOutlines textOutlines;
  OutlineLinkTextLayout linkTextLayout;
  std::unique_ptr<QtLinkHost> linkHost;
  // Machine control: the link's hooks and the views the machine thread
  // reports to until the manual-control window takes over.
  ZarnControllerLinkHooks zarnLinkHooks;
  CoreControllerErrorReporter zarnErrorReporter;
  // The emergency-stop alert, owned by the main window.
  std::unique_ptr<frmAlert> zarnAlert;
  ManualControlView zarnNoManualWindow;
  // Manual control's host until its window is made, and the milling cycles
  // of typed blocks (they say they are not available yet).
  ManualControlHost noManualHost;
  AppDigitiseWindows digitiseWindows;
  LinkerHooks noManualLinker;
  ZarnLinkUploads zarnUploads;
  QtZarnWindowThread zarnWindowThread;
  CoreOperatorQuestion zarnQuestion;
  ZarnKeySnapshot zarnKeys;
  // The controller devices and the machine thread that owns them.
  QtZarnSerialPort zarnSerial;
  QtSerialDeviceLister serialDevices;
  std::unique_ptr<HidBackend> zarnHid = MakeHidapiBackend();
  ZarnLinkDevices zarnDevices{SteadyLinkClock(), zarnSerial, *zarnHid};
  ZarnMachineThread zarnMachine{zarnDevices};
  // The status link to the production server, made when the main window
  // loads (the settings are read by then); the core's error reporter and the
  // start-up send through it.
  std::mutex statusLinkMutex;
  std::unique_ptr<ProductionStatusLink> statusLink;
  // The machine functions move through the cycles' move output.
  CycleMoveOutput zarnMoves;
  // Built once the ports that need no window are in.
  std::unique_ptr<frmMain> window;
  std::unique_ptr<QtCncEditor> cncEditor;
  // The program run's editor colours, element colours, protocol and input box.
  std::unique_ptr<QtRunHost> runHost;
  std::unique_ptr<frmSimulation> simulationWindow;
  std::unique_ptr<ToolPath3DViewWindow> toolPath3DView;
  // The manual-control window, made when it is first opened.
  std::unique_ptr<ManualControlOpener> manualOpener;
  std::unique_ptr<frmBohren> drillingWindow;
  std::unique_ptr<ConnectionStopOnInput> drillingConnectStop;
  // The wizard over the main window, and its starters.
  std::unique_ptr<MainWindowWizardHost> wizardHost;
  std::unique_ptr<WizardController> wizard;
  // What the drawing commands hand their picks to: the operations this
  // edition has run, the others say that they are not available yet.
  GeometryOperations geometryOperations;
  std::unique_ptr<QtShapeGenerators> shapeGenerators;
  // The CAD dialogs: value entry, dimension edit, measuring, the set-up and
  // settings dialogs; the model commands' windows, and the 3D polyline
  // height correction in front of the CAD dialogs.
  CadDialogWindows cadDialogs;
  // The TrueType editors with their find box and the stroke-text windows.
  TextWindows textWindows;
  MainTextWindowHost textWindowHost{cadDialogs};
  std::unique_ptr<QtSectionDialogs> sectionDialogs;
  PolylineHeightDialogs polylineHeightDialogs{cadDialogs};
  // The entity information window over the main window.
  std::unique_ptr<EntityInfoWindows> entityInformation;
  // The program's printer: the plot window's page and print, the page
  // set-up, the program text and the run protocol.
  std::unique_ptr<PrinterServices> printing;
  // The zone views of the surface model over the main window: the surface
  // view, the section window and the OpenGL model view.
  SurfaceZoneOperations zoneOperations;
  std::unique_ptr<QtSurfaceWindows> surfaceWindows;
  // The machining database's search and private records over the main window.
  std::unique_ptr<QtMachiningDbWindows> dbWindows;
  std::unique_ptr<OpenerManualControlStart> manualStart;
  UserAbortFilter userAbortFilter;
  std::unique_ptr<QtUiServices> ui;
  // In place of ui and foreignImport during the installation check.
  std::unique_ptr<CheckingUi> checkingUi;
  std::unique_ptr<CheckingForeignImportHost> checkingImport;
  SingleInstance instance;
  std::unique_ptr<frmStartUp_New> splash;
  // The main window's title-bar close while the simulation's window blocks
  // it: the exit, as a quit signal gives it. (Under a box of the run the
  // close stays refused, as under any modal box: the box is answered first.)
  std::unique_ptr<X11CloseRequests> closeRequests;
  // Leaving the program while the machine works (app/machine_exit).
  MachineExit machineExit{zarnMachine, manualOpener, drillingWindow, window, instance};
};

ComposedProgram::ComposedProgram() {
  InstallStartFigures(QtStartFigures());
  InstallPorts();
  window = std::make_unique<frmMain>(services);
  InstallWindowPorts();
  services.Attach(window.get());
  settingsHooks.Attach(window.get());
  geometryHooks.Attach(window.get());
  ui = std::make_unique<QtUiServices>(window.get());
  // A box the machine thread waits for ends unanswered once the program is left.
  ui->SetOffThreadGiveUp([] { return gZarnLeaving.load(); });
  startUi.SetOffThreadGiveUp([] { return gZarnLeaving.load(); });
  ui->SetStatusPanelSink([this](int32_t panel, const std::string& text) {
    window->SetPanelText(panel, QString::fromStdString(text));
  });
  instance.SetActivateHandler([this] {
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
  });
  splash = std::make_unique<frmStartUp_New>(instance, [this] { return LoadMainWindow(); });
  // The main window's second activation unloads the start window; closing the
  // main window ends the program even while the start window stands.
  services.unloadStartWindow = [this] { splash->close(); };
  splash->setAttribute(Qt::WA_QuitOnClose, false);
}

// The ports whose implementations need no window; the start window runs with
// the plain box services.
void ComposedProgram::InstallPorts() {
  // core
  Put(UiPort(), &startUi);
  Put(ViewHooksPort(), &services.viewHooks);
  // Curves are drawn with the drawing library's spline maths.
  Put(CurveBuilderPort(), &LibraryCurves());
  Put(HelpViewerPort(), &help);
  Put(RegistryPort(), &registry);
  Put(ControllerLinkPort(), &zarnLinkHooks);
  Put(EventPumpPort(), &events);
  Put(RichTextLinesPort(), &richTextLines);
  Put(ScreenSaverPort(), &screenSaver);
  Put(InputDevicesPort(), &inputDevices);
  // machine
  Put(InstallZarnErrorReporter, &zarnErrorReporter);
  zarnAlert = std::make_unique<frmAlert>();
  Put(InstallZarnAlertView, zarnAlert.get());
  Put(InstallZarnManualView, &zarnNoManualWindow);
  Put(InstallZarnConnectionUploads, &zarnUploads);
  Put(InstallZarnWindowThread, &zarnWindowThread);
  Put(InstallZarnOperatorQuestion, &zarnQuestion);
  Put(InstallZarnKeyStates, &zarnKeys);
  Put(InstallZarnMoveOutput, &zarnMoves);
  Put(ManualControlHostPort(), &noManualHost);
  Put(DigitiseHostPort(), &digitiseWindows);
  Put(LinkerHooksPort(), &noManualLinker);
  SetProductionServerSender([this](int16_t kind, const std::string& text) {
    std::lock_guard<std::mutex> lock(statusLinkMutex);
    if (statusLink) statusLink->SendProductionServerStatus(kind, text);
  });
  services.closeProductionServerLink = [this] {
    std::lock_guard<std::mutex> lock(statusLinkMutex);
    if (statusLink) statusLink->CloseProductionServerLink();
  };
  // startup
  Put(SettingsHooksPort(), &startSettingsHooks);
  Put(MachineParamDialogsPort(), &paramDialogs);
  Put(ZarnParaHostPort(), &services.zarnPara);
  Put(SerialDeviceListerPort(), &serialDevices);
  // files
  Put(FileHooksPort(), &services);
  Put(FileCommandPort(), &services);
  Put(ForeignImportPort(), &foreignImport);
  // cam
  Put(GeometryViewPort(), &geometryHooks);
  Put(ZoneRoutinesPort(), &zoneRoutines);
  Put(LinkMachiningPort(), &linkMachining);
  Put(LinkTextLayoutPort(), &linkTextLayout);
  Put(TextOutlinesPort(), &textOutlines);
  Put(FontOutlinesPort(), &textOutlines);
  // shapes
  Put(ShapesHostPort(), &shapesHost);
  // drawing
  Put(DeferredPaintersPort(), &deferred);
  Put(ZoneDeletionsPort(), &zoneDeletions);
  Put(ElementDialogsPort(), &elementDialogs);
  Put(MainNeighboursPort(), &neighbours);
}

// The main window's load hooks, its drawing frame and the controls around it.
void ComposedProgram::InstallWindowPorts() {
  Put(MainWindowLoadPort(), window.get());
  cncEditor = std::make_unique<QtCncEditor>(*window, zarnWindowThread);
  Put(InstallZarnCncEditor, cncEditor.get());
  runHost = std::make_unique<QtRunHost>(
      zarnWindowThread, window->txtCNCEdit,
      [](int32_t element, int16_t colour) {
        int16_t slot = 0, block = 0, full = 0, status = 0;
        SeekElementRecord(element, slot, block, 0, full);
        if (full == -1) return;
        int32_t c = colour == -1 ? gSelectionColor : colour == 10 ? gLayerColors[10] : colour;
        DrawElementRecord(slot, c, status);
      },
      window.get());
  Put(ZarnRunHostPort(), runHost.get());
  QCoreApplication::instance()->installEventFilter(&userAbortFilter);
  Put(DrawFramePort(), window->picSizeDrawFrame->frame());
  Put(ViewControlsPort(), window->picSizeDrawFrame);
  framePictures = std::make_unique<QtFramePictures>(window->picSizeDrawFrame->frame());
  Put(PictureCanvasPort(), framePictures.get());
  Put(DrawingClipboardPort(), framePictures.get());
  linkHost = std::make_unique<QtLinkHost>(*window);
  Put(LinkHostPort(), linkHost.get());
  elementDialogs.Load(window.get());
  viewDialogs = std::make_unique<QtViewDialogs>(window.get());
  Put(ViewDialogsPort(), viewDialogs.get());
  drawingAreaHost = std::make_unique<MainDrawingAreaHost>(*window);
  Put(DrawingAreaHostPort(), drawingAreaHost.get());
  commandHost = std::make_unique<ModelCommandHost>(*window);
  Put(CommandHostPort(), commandHost.get());
  neighbours.Attach(window.get());
  manualOpener = std::make_unique<ManualControlOpener>(*window, zarnMachine, zarnKeys);
  services.openManualControl = [this] { manualOpener->Open(); };
  services.stopMachineBeforeExit = [this](std::function<void()> exit) { machineExit.StopMachineBeforeExit(std::move(exit)); };
  exitQuestion = std::make_unique<ExitQuestion>(
      ExitQuestion::Machine{[this] { return machineExit.MachineJobRuns(); }, [this] { machineExit.StopMachineJob(); },
                            [] { SaveAllSettings(); }},
      window.get());
  services.stopMachineBeforeQuestion = [this](std::function<void()> ask) {
    if (!machineExit.Leaving()) exitQuestion->StopMachineThenAsk(std::move(ask));
  };
  services.exitForced = [this] { return exitQuestion->Forced(); };
  services.exitQuestionCancelled = [this] { exitQuestion->Cancelled(); };
  services.openDrilling = [this] {
    // The drilling mode and manual control share the controller: one at a time.
    if (gManualControlOpen) return;
    if (!drillingWindow) drillingWindow = std::make_unique<frmBohren>(zarnMachine, window.get());
    if (drillingWindow->ModeRunning()) return drillingWindow->Activate();
    frmBohren* w = drillingWindow.get();
    drillingConnectStop = std::make_unique<ConnectionStopOnInput>(zarnMachine);
    const int16_t started = StartControllerConnection(zarnMachine, [w] { w->Activate(); },
                                                      [this] { drillingConnectStop.reset(); });
    if (started != 0) drillingConnectStop.reset();
  };
  services.showFileInfo = [this] {
    FileInfoPage page;
    page.file.mode = gMainWindowMode;
    page.file.formatVersion = gLoadedFileVersion;
    page.file.elementCount = gElementCount;
    page.file.deletedElementCount = gDeletedElementCount;
    page.file.creator = gInfoOperator;
    page.file.createdDate = gInfoCreatedDate;
    page.file.changer = gInfoChangeOperator;
    page.file.changedDate = gInfoChangedDate;
    page.file.printDate = gInfoPrintDate;
    page.file.cncLineCount = window->txtCNCEdit->document()->blockCount();
    page.programMajor = gRevisionMajor;
    page.programMinor = gRevisionMinor;
    frmMain* w = window.get();
    page.onUnload = [w] { w->RefreshDrawContainer(); };
    OpenFileInfoWindow(zarnMachine, page, w);
  };
  wizardHost = std::make_unique<MainWindowWizardHost>(*window);
  wizard = std::make_unique<WizardController>(*wizardHost, window.get(), &zarnMachine);
  services.startWizard = [this](const std::string& routine) { return wizard->StartByRoutine(routine); };
  // drawing commands over other modules
  Put(GeometryOperationsPort(), &geometryOperations);
  shapeGenerators = std::make_unique<QtShapeGenerators>(window.get());
  Put(ShapeGeneratorsPort(), shapeGenerators.get());
  cadDialogs.Load(window.get());
  // The text windows take the font lists the main window's load builds.
  window->loadResidentDialogs = [this] { textWindows.Load(window.get()); };
  Put(TextWindowHostPort(), &textWindowHost);
  elementDialogs.SetTextWindows(&textWindows);
  services.showFontParameters = [this] { textWindows.ShowFormCadBeschriftung([] { SaveAllSettings(); }); };
  Put(CadDialogsPort(), &polylineHeightDialogs);
  sectionDialogs = std::make_unique<QtSectionDialogs>(window.get());
  Put(SectionDialogsPort(), sectionDialogs.get());
  entityInformation = std::make_unique<EntityInfoWindows>(window.get());
  Put(EntityInformationPort(), entityInformation.get());
  printing = std::make_unique<PrinterServices>();
  Put(PlotPrintingPort(), printing.get());
  services.printing = printing.get();
  runHost->printProtocol = [this](const std::string& text) { printing->PrintProtocol(text); };
  Put(ZoneOperationsPort(), &zoneOperations);
  surfaceWindows = std::make_unique<QtSurfaceWindows>(window.get());
  Put(SurfaceWindowsPort(), surfaceWindows.get());
  dbWindows = std::make_unique<QtMachiningDbWindows>(window.get());
  Put(MachiningDbWindowsPort(), dbWindows.get());
  manualStart = std::make_unique<OpenerManualControlStart>(*manualOpener);
  Put(ManualControlStartPort(), manualStart.get());
  SimMainWindowHooks simHooks;
  simHooks.setDrawFrameEnabled = [this](bool enabled) { window->SetDrawFrameEnabled(enabled); };
  simHooks.restore = [this] {
    window->RefreshDrawContainer();
    window->activateWindow();
  };
  simHooks.cncEditorText = [this] { return window->CncEditorText(); };
  simHooks.selectCncLine = [this](int32_t line) { cncEditor->SelectCncLine(line); };
  simulationWindow = std::make_unique<frmSimulation>(std::move(simHooks), window.get());
  Put(SimHostPort(), simulationWindow.get());
  toolPath3DView = std::make_unique<ToolPath3DViewWindow>(window.get(), &printing->Printer(),
                                                          [this] { window->RefreshDrawContainer(); });
  Put(ToolPath3DViewPort(), toolPath3DView.get());
}

QWidget* ComposedProgram::LoadMainWindow() {
  {
    std::lock_guard<std::mutex> lock(statusLinkMutex);
    if (!statusLink)
      statusLink = std::make_unique<ProductionStatusLink>(CurrentStatusLinkSettings(), MakeQtStatusLinkSocket,
                                                          [] { return gCurrentFileName; });
  }
  if (checkingUi)
    Put(UiPort(), checkingUi.get());
  else
    Put(UiPort(), ui.get());
  if (checkingImport) Put(ForeignImportPort(), checkingImport.get());
  Put(SettingsHooksPort(), &settingsHooks);
  window->Form_Load(ProgramArguments());
  // The coordinate boxes the display choice keeps in the settings.
  services.zarnPara.InitCoordinateBoxes();
  return window.get();
}

void ComposedProgram::UninstallPorts() {
  for (auto it = uninstallers_.rbegin(); it != uninstallers_.rend(); ++it) (*it)();
  uninstallers_.clear();
}

ComposedProgram::~ComposedProgram() {
  // The machine thread first: its job reaches the ports, windows and the
  // status link below.
  machineExit.EndMachineThread();
  services.stopMachineBeforeExit = nullptr;
  services.stopMachineBeforeQuestion = nullptr;
  services.exitForced = nullptr;
  services.exitQuestionCancelled = nullptr;
  services.unloadStartWindow = nullptr;
  services.closeProductionServerLink = nullptr;
  services.openManualControl = nullptr;
  services.openDrilling = nullptr;
  services.showFileInfo = nullptr;
  drillingConnectStop.reset();
  drillingWindow.reset();
  services.startWizard = nullptr;
  wizard.reset();
  wizardHost.reset();
  // The manual-control window before the main window it sits over.
  manualOpener.reset();
  InstallZarnManualView(&zarnNoManualWindow);
  services.Attach(nullptr);
  neighbours.Attach(nullptr);
  geometryHooks.Attach(nullptr);
  // The database's connection goes while the application still runs.
  gMachiningRecordset.reset();
  CloseMachiningDatabase();
  UninstallPorts();
  // The start window and the main window before the services they use.
  splash.reset();
  ui.reset();
  // The view-section window is the main window's child: it goes first.
  viewDialogs.reset();
  services.showFontParameters = nullptr;
  elementDialogs.SetTextWindows(nullptr);
  textWindows.Unload();
  elementDialogs.Unload();
  cadDialogs.Unload();
  simulationWindow.reset();
  toolPath3DView.reset();
  surfaceWindows.reset();
  dbWindows.reset();
  window.reset();
}

int ComposedProgram::Run() {
  // "--check-install" ends after the start: nothing is saved, no event loop
  // runs. It reads the user's settings as a start reads them, and leaves
  // their files as they were (the file it opens goes into no recent list).
  const bool checkInstall = HasCheckInstallSwitch(AllArguments());
  std::optional<ProfileWriteHold> settingsUnwritten;
  if (checkInstall) {
    settingsUnwritten.emplace();
    checkingUi = std::make_unique<CheckingUi>(*ui);
    checkingImport = std::make_unique<CheckingForeignImportHost>(foreignImport);
  }
  const bool complete = ReportMissingProgramFiles();
  // Every name the main window's commands open has its handler; a missing
  // one is the program's own fault, told on the terminal and failing the check.
  const std::vector<std::string_view> missingEntries = services.MissingEntryPoints();
  for (std::string_view name : missingEntries)
    std::fprintf(stderr, "talvo75: no handler for \"%.*s\"\n", static_cast<int>(name.size()), name.data());
  int rc = 0;
  // A request to end from outside (SIGTERM at a logout, Ctrl+C, the
  // terminal gone) ends the program as closing its window does: the exit
  // command asks about a changed drawing, and the single-copy check's lock
  // and socket go with the program. It is heard from the first box of the
  // start on: while the start runs, the box it shows is closed as its
  // Escape key closes it and the exit follows once the start is through.
  // While the exit is under way (its machine stop or its question) a
  // request asks nothing more, and the next one ends the program without
  // the drawing saved (ExitQuestion).
  bool ending = false;
  bool started = false;
  bool endAsked = false;
  QuitSignals quitSignals([this, &ending, &started, &endAsked](int) {
    if (machineExit.Leaving()) return;
    if (!started) {
      endAsked = true;
      CloseStandingModalWindow();
      return;
    }
    if (exitQuestion->TakeQuitSignal() || ending) return;
    ending = true;
    exitQuestion->NextExitFromSignal(true);
    window->close();
    exitQuestion->NextExitFromSignal(false);
    ending = false;
  });
  if (!splash->Form_Load()) {
    // The start window ended the program: for the check, a failed start.
    if (checkInstall) {
      rc = 1;
      std::fprintf(stderr, "%s: %s\n", kProductName, LoadResText(texts::kCheckInstallFailed).c_str());
    }
  } else if (checkInstall) {
    const bool opened = CheckedFileOpened(ProgramArguments());
    rc = complete && missingEntries.empty() && opened && !checkingUi->Asked() ? 0 : 1;
    // The terminal's last line: the check has ended, and with what.
    std::fprintf(stderr, "%s: %s\n", kProductName,
                 LoadResText(rc == 0 ? texts::kCheckInstallPassed : texts::kCheckInstallFailed).c_str());
    CloseAllStores();
    ReleaseDrawingPictures();
  } else {
    started = true;
    closeRequests = std::make_unique<X11CloseRequests>(
        window.get(), [] { return SimulationBusy() && !SimulationBoxOpen(); }, [this] { window->close(); });
    if (endAsked) {
      ending = true;
      exitQuestion->NextExitFromSignal(true);
      window->close();
      exitQuestion->NextExitFromSignal(false);
      ending = false;
    }
    // The desktop's session end, where it lets the program ask: the same
    // exit; a cancelled save question keeps the session. An exit still
    // stopping a machine job asks only once the machine stands, after this
    // handler: the session goes on meanwhile (its SIGTERM then asks
    // nothing more), so a logout never waits on a moving machine.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, window.get(), [this, &ending](QSessionManager& manager) {
      if (ending || machineExit.Leaving() || window->HasExited() || !manager.allowsInteraction()) return;
      ending = true;
      window->close();
      ending = false;
      manager.release();
      if (!window->HasExited() && !exitQuestion->UnderWay()) manager.cancel();
    });
    // An exit that ran to its end during the start has no event loop to end.
    rc = window->HasExited() ? window->ExitCode() : QCoreApplication::exec();
    closeRequests.reset();
    // Whatever ended the loop, the machine stands and its thread is joined
    // before the settings, the stores and the windows go.
    machineExit.EndMachineThread();
    // The exit command has written the settings and closed the stores (its
    // status tells a failed save); any other end of the event loop does it here.
    if (!window->HasExited()) {
      if (!SaveAllSettings() && rc == 0) rc = 1;
      CloseAllStores();
      ReleaseDrawingPictures();
    }
  }
  machineExit.EndMachineThread();
  // The tool-path libraries' private folder goes with the process.
  RemoveExchangeFolder();
  return rc;
}

Program::Program() : parts_(std::make_unique<ComposedProgram>()) {}
Program::~Program() = default;
int Program::Run() { return parts_->Run(); }
