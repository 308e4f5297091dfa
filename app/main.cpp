// The program: the start window checks the system and lets one copy run,
// then loads the main window, whose load runs the start-up sequence.
#include <QApplication>
#include <QFile>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/text/res_text.h"
#include "core/stores/stores.h"
#include "drawing/ui/frm_main.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/machine_hooks.h"
#include "machine/machine_thread.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/state.h"
#include "machine/ui/qt_window_thread.h"
#include "platform_qt/hidapi_backend.h"
#include "platform_qt/qt_serial_port.h"
#include "program_services.h"
#include "core/ui/qt_ui_services.h"
#include "core/ui/qt_translations.h"
#include "startup/command_line.h"
#include "startup/ui/frm_start_up_new.h"
#include "startup/settings/settings_files.h"
#include "startup/settings/settings_hooks.h"
#include "startup/ui/qt_start_figures.h"
#include "startup/ui/single_instance.h"

namespace {

std::vector<std::string> ProgramArguments() {
  std::vector<std::string> args;
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i) args.push_back(QFile::encodeName(all[i]).toStdString());
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  // "--help" and "--version" answer without a window (or a display).
  if (const int rc = AnswerInfoSwitches(argc, argv); rc >= 0) return rc;
  QApplication app(argc, argv);
  app.setApplicationName(kProductName);
  InstallGermanQtTranslations(app);

  InstallStartFigures(QtStartFigures());
  QtUiServices startUi;
  SetUiServices(&startUi);
  // ---- Machine-area ports: belongs in app/compose.cpp once it exists ----
  ZarnControllerLinkHooks zarnLinkHooks;
  SetControllerLinkHooks(&zarnLinkHooks);
  CoreControllerErrorReporter zarnErrorReporter;
  InstallZarnErrorReporter(&zarnErrorReporter);
  ZarnAlertWithoutWindow zarnAlert;
  InstallZarnAlertView(&zarnAlert);
  ManualControlView zarnNoManualWindow;  // until the manual-control window exists
  InstallZarnManualView(&zarnNoManualWindow);
  ZarnConnectionUploads zarnUploads;  // nothing to upload yet
  InstallZarnConnectionUploads(&zarnUploads);
  QtZarnWindowThread zarnWindowThread;
  InstallZarnWindowThread(&zarnWindowThread);
  CoreOperatorQuestion zarnQuestion;
  InstallZarnOperatorQuestion(&zarnQuestion);
  ZarnKeySnapshot zarnKeys;  // fed by the manual-control window once it exists
  InstallZarnKeyStates(&zarnKeys);
  // The controller devices and the machine thread that owns them.
  QtZarnSerialPort zarnSerial;
  std::unique_ptr<HidBackend> zarnHid = MakeHidapiBackend();
  ZarnLinkDevices zarnDevices(SteadyLinkClock(), zarnSerial, *zarnHid);
  ZarnMachineThread zarnMachine(zarnDevices);
  // ---- end of the machine-area ports ----

  ProgramServices services;
  ProgramSettingsHooks settingsHooks;
  frmMain window(services);
  services.Attach(&window);
  settingsHooks.Attach(&window);
  QtUiServices ui(&window);
  ui.SetStatusPanelSink([&window](int32_t panel, const std::string& text) {
    window.SetPanelText(panel, QString::fromStdString(text));
  });

  SingleInstance instance;
  instance.SetActivateHandler([&window] {
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
  });

  frmStartUp_New splash(instance, [&]() -> QWidget* {
    SetUiServices(&ui);
    SetSettingsHooks(&settingsHooks);
    window.Form_Load(ProgramArguments());
    return &window;
  });
  // The main window's second activation unloads the start window; closing the
  // main window ends the program even while the start window stands.
  services.unloadStartWindow = [&splash] { splash.close(); };
  splash.setAttribute(Qt::WA_QuitOnClose, false);

  // Check hook while no menu entry connects: ZARN_CHECK_CONNECT=<serial device>
  // runs connection attempts on the machine thread for 30 seconds.
  if (const char* device = std::getenv("ZARN_CHECK_CONNECT")) {
    zarnSerial.SetCommPort(device);
    zarnMachine.StartJob([] {
      for (int i = 0; i < 30 && gZarnConnected == 0 && !gZarnAbortRequested && !ZarnStopRequested(); ++i)
        ConnectZarnController();
      return int16_t{0};
    });
  }

  int rc = 0;
  if (splash.Form_Load()) {
    rc = app.exec();
    // The exit command has written the settings and closed the stores; any
    // other end of the event loop does it here.
    if (!window.HasExited()) {
      SaveAllSettings();
      CloseAllStores();
    }
  }
  zarnMachine.RequestStop();
  zarnMachine.WaitUntilIdle(3000);
  services.unloadStartWindow = nullptr;
  services.Attach(nullptr);
  SetSettingsHooks(nullptr);
  SetUiServices(nullptr);
  return rc;
}
