// The road a user takes to a window: the default bars and menus of the main
// window, an entry found by the captions the user reads ("Optionen",
// "Simulation", "Nullpunkt"), clicked through the main window's own
// dispatcher; the names it opens are handed to the test, which opens them as
// the program does. And a helper that drives a modal window while it runs.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "drawing/main_window_recorder.h"
#include "drawing/mainwindow/command_dispatcher.h"
#include "drawing/mainwindow/modes.h"
#include "ui/menu_bar.h"

class RoadServices : public RecordingServices {
 public:
  using RecordingServices::RecordingServices;
  void EntryPoint(const std::string& routine) override {
    opened.push_back(routine);
    if (open) open(routine);
  }
  void RunSimulation(int16_t mode) override {
    opened.push_back("RunSimulation(" + std::to_string(mode) + ")");
    if (simulate) simulate(mode);
  }
  // The file dialog as the program runs it, when set (after the record).
  void ShowFileDialogAndDispatch(int16_t kind, int16_t save) override {
    RecordingServices::ShowFileDialogAndDispatch(kind, save);
    if (fileDialog) fileDialog(kind, save);
  }
  std::vector<std::string> opened;
  std::function<void(const std::string&)> open;
  std::function<void(int16_t kind, int16_t save)> fileDialog;
  std::function<void(int16_t)> simulate;
};

// The main window's bars as a first start builds them, in drawing mode.
struct MenuRoad {
  MainWindowLog log;
  CommandBarModel bar;
  RoadServices services{log};
  RecordingView view{log};
  MainWindowContext ctx{bar, view, services};

  MenuRoad() {
    ApplyMainBarLayout(bar, 0);
    gMainWindowMode = 1;
    EnableCadModeMenuTools(bar);
  }

  // The entry reached from the menu bar by its captions, the accelerator
  // marks left out; nullptr when no such entry stands in the menus.
  CommandTool* Entry(const std::vector<std::string>& captions) {
    const CommandBand* band = bar.FindBand(kBandMainMenu);
    CommandTool* found = nullptr;
    for (size_t i = 0; i < captions.size(); ++i) {
      if (band == nullptr) return nullptr;
      found = nullptr;
      for (int32_t id : band->tools) {
        CommandTool* tool = bar.FindTool(id);
        if (tool != nullptr && Plain(tool->caption) == captions[i]) {
          found = tool;
          break;
        }
      }
      if (found == nullptr) return nullptr;
      band = i + 1 < captions.size() ? bar.FindBand(found->subBandName) : nullptr;
    }
    return found;
  }

  // Clicks the entry as the menu does; fails the test when it is not there,
  // hidden or greyed.
  void Click(const std::vector<std::string>& captions) {
    CommandTool* tool = Entry(captions);
    ASSERT_NE(tool, nullptr) << Joined(captions) << " is not in the menus";
    ASSERT_TRUE(tool->visible && tool->enabled) << Joined(captions) << " is hidden or greyed";
    abMain_ToolClick(ctx, *tool);
  }

  static std::string Plain(const std::string& caption) {
    std::string out;
    for (char c : caption)
      if (c != '&') out += c;
    const size_t ellipsis = out.find("...");
    if (ellipsis != std::string::npos && ellipsis + 3 == out.size()) out.resize(ellipsis);
    return out;
  }
  static std::string Joined(const std::vector<std::string>& captions) {
    std::string out;
    for (const std::string& c : captions) out += (out.empty() ? "" : " > ") + c;
    return out;
  }
};

// The modal window shown now whose object name or class is name, or nullptr.
inline QWidget* ShownModal(const char* name = nullptr) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return nullptr;
  if (name != nullptr && modal->objectName() != name && modal->metaObject()->className() != std::string(name))
    return nullptr;
  return modal;
}

// Runs step on the modal window once it is shown (looked for every 10 ms, at
// most 5 s; a step that finds none gets nullptr), for as long as the object
// lives. The step closes the window itself; one that fails half-way has its
// window rejected. The looking never waits inside an event, so a step may
// open a further window whose own WhenModal was made before.
class WhenModal {
 public:
  explicit WhenModal(std::function<void(QWidget*)> step, const char* name = nullptr)
      : step_(std::move(step)), name_(name) {
    waited_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(10);
  }
  WhenModal(const WhenModal&) = delete;
  WhenModal& operator=(const WhenModal&) = delete;
  bool Ran() const { return ran_; }

 private:
  void Look() {
    QWidget* modal = ShownModal(name_);
    if (modal == nullptr && waited_.elapsed() < 5000) return;
    timer_.stop();
    ran_ = true;
    step_(modal);
    if (modal != nullptr && modal->isVisible() && QApplication::activeModalWidget() == modal)
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  }
  std::function<void(QWidget*)> step_;
  const char* name_;
  QTimer timer_;
  QElapsedTimer waited_;
  bool ran_ = false;
};
