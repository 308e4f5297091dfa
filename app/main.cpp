// The program: the start window checks the system and lets one copy run,
// then loads the main window, whose load runs the start-up sequence.
#include <QApplication>

#include "compose.h"
#include "core/text/res_text.h"
#include "core/ui/qt_translations.h"
#include "platform/c_numbers.h"
#include "platform_qt/qt_worker_thread.h"
#include "platform_qt/screen_fit.h"
#include "startup/command_line.h"

int main(int argc, char** argv) {
  // "--help" and "--version" answer without a window (or a display).
  if (const int rc = AnswerInfoSwitches(argc, argv); rc >= 0) return rc;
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
