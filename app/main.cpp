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

QtMessageHandler gQtHandler = nullptr;  // No reset: set once, before the application object.

// The offscreen platform cannot raise or size a window and says so in
// English for each one; the check's terminal shows only its own German lines.
void WithoutOffscreenWindowNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (gQtHandler) gQtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  // "--help" and "--version" answer without a window (or a display).
  if (const int rc = AnswerInfoSwitches(argc, argv); rc >= 0) return rc;
  // The installation check is meant for a terminal and shows nothing to
  // answer: without a display it runs on the offscreen platform rather than
  // end where the window system is missing.
  if (HasCheckInstallSwitch(std::vector<std::string>(argv + 1, argv + argc)) && NoDisplayGiven()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gQtHandler = qInstallMessageHandler(WithoutOffscreenWindowNotes);
  }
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
