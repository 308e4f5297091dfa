// The program: builds the application and opens the main window.
#include <QApplication>

#include "core/res_text.h"
#include "core/stores.h"
#include "main_window_shell.h"
#include "qt_ui_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(kProductName);

  MainWindowShell window;
  QtUiServices ui(&window);
  ui.SetStatusPanelSink([&window](int32_t panel, const std::string& text) {
    window.SetPanelText(panel, QString::fromStdString(text));
  });
  SetUiServices(&ui);

  window.show();
  const int rc = app.exec();

  CloseAllStores();
  SetUiServices(nullptr);
  return rc;
}
