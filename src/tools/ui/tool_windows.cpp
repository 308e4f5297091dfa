// The tool windows' table.
#include "tools/ui/tool_windows.h"

#include <QDialog>
#include <memory>

#include "core/ui/qt_ui_services.h"
#include "tools/ui/frm_db_bearbeitung.h"
#include "tools/ui/frm_db_privat.h"
#include "tools/ui/frm_db_wsuchen.h"
#include "tools/ui/frm_tool_change.h"
#include "tools/ui/frm_tool_desc.h"
#include "tools/ui/frm_tool_magazine.h"

namespace {

// Opens a dialog by its form name: ShowToolWindow searches the table for the name, has the entry's
// function build the window, and runs it modally.
struct ToolWindow {
  const char* form;
  std::unique_ptr<QDialog> (*make)(QWidget* owner);
};

// Each instantiation has the same signature, so different dialog classes fit one table of plain
// function pointers.
template <class Window>
std::unique_ptr<QDialog> Make(QWidget* owner) {
  return std::make_unique<Window>(owner);
}

constexpr ToolWindow kToolWindows[] = {
    {"frmDBBearbeitung", Make<frmDBBearbeitung>},
    {"frmDBWSuchen", Make<frmDBWSuchen>},
    {"frmDBPrivat", Make<frmDBPrivat>},
    {"frmToolChange", Make<frmToolChange>},
    {"frmToolDesc", Make<frmToolDesc>},
    {"frmToolMagazine", Make<frmToolMagazine>},
};

}  // namespace

bool ShowToolWindow(const std::string& form, QWidget* owner) {
  for (const ToolWindow& w : kToolWindows) {
    if (form != w.form) continue;
    // Owned here, so the window is destroyed on return and each call starts with a new one.
    std::unique_ptr<QDialog> window = w.make(owner);
    // Must come before centring, which uses the resulting width and height.
    window->adjustSize();
    CenterFormOnScreen(window.get(), window->width(), window->height());
    window->exec();
    return true;
  }
  return false;
}
