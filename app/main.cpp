// The program: the start window checks the system and lets one copy run,
// then loads the main window, whose load runs the start-up sequence.
#include <QApplication>
#include <string>
#include <vector>

#include "compose.h"
#include "core/text/res_text.h"
#include "core/ui/qt_translations.h"
#include "platform/c_numbers.h"
#include "platform_qt/qt_worker_thread.h"
#include "platform_qt/screen_fit.h"
#include "startup/command_line.h"

namespace {

// Neither an X nor a Wayland display, and no platform chosen by hand.
bool NoDisplayGiven() {
  return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
         qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
  // "--help" and "--version" answer without a window (or a display).
  if (const int rc = AnswerInfoSwitches(argc, argv); rc >= 0) return rc;
  // The installation check is meant for a terminal and shows nothing to
  // answer: without a display it runs on the offscreen platform rather than
  // end where the window system is missing.
  if (HasCheckInstallSwitch(std::vector<std::string>(argv + 1, argv + argc)) && NoDisplayGiven())
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The application object has switched the C library to the desktop's
  // locale; numbers stay in the C form.
  UseCNumbers();
  app.setApplicationName(kProductName);
  // The desktop entry it is installed with (its icon, its menu place).
  app.setDesktopFileName(kProductName);
  InstallGermanQtTranslations(app);
  // Before the composition starts the machine thread.
  InstallQtWorkerThreads();
  UseGermanLocale();
  InstallScreenFit(app);

  Program program;
  return program.Run();
}
