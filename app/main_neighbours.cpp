// The program's neighbours of the main window.
#include "main_neighbours.h"

#include <QLabel>
#include <QStatusBar>

#include "cam/techno/state.h"
#include "core/drawing_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ui/frm_main.h"
#include "machine/run/nc_tokens.h"
#include "machine/ui/frm_service_functions.h"
#include "platform_qt/sqlite_machining_db.h"
#include "startup/state.h"
#include "tools/db/cnc_word_help.h"
#include "tools/db/machining_db.h"

namespace {

// The technology dialogs read their record through the open database.
class OpenDbLookup final : public MachiningRecordLookup {
 public:
  // Gives the main window its CNC line formatting, word help, machining database and service
  // functions window. OpenMachiningDatabase installs the record lookup, which reads gMachiningDb
  // afresh at each search and finds nothing while that is null. Steps that touch the tool bar or
  // status bar are skipped when there is no main window.
  bool FindById(int32_t id, MachiningRecordRow& row) override {
    return gMachiningDb != nullptr && gMachiningDb->FindById(id, row);
  }
};

}  // namespace

std::string ProgramNeighbours::FormatCncLine(const std::string& text, int16_t length) {
  return ::FormatCncLine(text, length);
}

void ProgramNeighbours::SetInfoPanelVisible(bool visible) {
  if (window_ == nullptr) return;
  window_->abMain.SetVisible(802, visible);
  window_->abMain.RedrawTool(802);
}

int32_t ProgramNeighbours::GetCncWordHelpId(const std::string& line, int32_t column) {
  // Finding the word must not mark the drawing or the program as changed.
  const int16_t modified = gDrawingModified;
  const int16_t outdated = gProgramOutdated;
  // A negative column means that line itself is the word: it goes in as the third argument, with
  // an empty text and column 0. Otherwise the column is raised by one, so 4 is passed as 5.
  const int32_t topic = column < 0 ? ::GetCncWordHelpId("", 0, line) : ::GetCncWordHelpId(line, column + 1);
  gDrawingModified = modified;
  gProgramOutdated = outdated;
  return topic;
}

int16_t ProgramNeighbours::MachiningDbOpen() { return gDbAvailable; }

void ProgramNeighbours::OpenMachiningDatabase() {
  // Static, so the object outlasts this call and is reused by later ones.
  static SqliteMachiningDbFiles files;
  const CommandTool* menu = window_ != nullptr ? window_->abMain.FindTool(2004) : nullptr;
  // Compact is asked for only when tool 2004 exists and is visible; without a window it is false.
  const bool compact = menu != nullptr && menu->visible;
  if (!::OpenMachiningDatabase(files, gDatabaseFolder, compact)) {
    // On failure tool 2500 is disabled and gMachiningRecordset keeps its former value.
    if (window_ != nullptr) window_->abMain.SetEnabled(2500, false);
    return;
  }
  gMachiningRecordset = std::make_unique<OpenDbLookup>();
}

// Leaves x and y unchanged and reports the element already selected.
int32_t ProgramNeighbours::SurfSchnittHoverSearchAndSnap(int32_t& x, int32_t& y) {
  (void)x;
  (void)y;
  return gSurfSchnittSelectedElement;
}

void ProgramNeighbours::ShowServiceFunctions() {
  // A local copy lets the callback capture the window pointer without depending on this object.
  frmMain* main = window_;
  auto* dialog = new frmServiceFunctions(
      [main](bool on) {
        // Stored before the window test, so the setting takes effect even without a main window.
        gAlwaysOpenManualControl = on ? -1 : 0;
        if (main == nullptr) return;
        // Looking the label up by its object name keeps it to one however often the switch
        // changes. Switching off before it was ever on creates none and leaves the status bar
        // alone.
        auto* marker = main->findChild<QLabel*>("lblServiceSwitch");
        if (marker == nullptr && on) {
          marker = new QLabel(QString::fromStdString(LoadResText(texts::kAlwaysOpenManualControl)), main);
          marker->setObjectName("lblServiceSwitch");
          marker->setStyleSheet("color: #b00000; font-weight: bold;");
          main->statusBar()->addPermanentWidget(marker);
        }
        if (marker != nullptr) {
          marker->setVisible(on);
          main->statusBar()->setVisible(on);
        }
      },
      main);
  dialog->show();
}
