// The settings windows around the machine parameters on screen: one dialog
// class that builds its widgets from a window's control model
// (machine/params/param_window.h), names each widget after its control and
// hands every event back to the model, whose handlers decide; the dialog
// then shows the model again.
#pragma once
#include <QDialog>
#include <map>
#include <memory>
#include <string>

#include "machine/params/param_window.h"

class QButtonGroup;
class QGridLayout;
class QStatusBar;
class QTabBar;

class frmParamWindow : public QDialog {
 public:
  // Loads the window (Form_Load) restricted or not, and builds its widgets.
  frmParamWindow(std::unique_ptr<ParamWindow> window, bool readOnly, QWidget* owner = nullptr);
  ~frmParamWindow() override;

  ParamWindow& Window() { return *w_; }
  // Shows the model again (after code changed it).
  void Refresh();
  // A closing button as the user presses it.
  void PressClosingButton(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Holder;
  void Build();
  QWidget* MakeControl(const ZarnControl& c);
  void Place(const ZarnControl& c, QWidget* w);
  void Connect(const ZarnControl& c, QWidget* w);
  void AfterEvent();
  void EditFinished(const std::string& name, bool enter);

  std::unique_ptr<ParamWindow> w_;
  std::map<std::string, QWidget*> widgets_;
  std::map<std::string, QButtonGroup*> groups_;
  std::map<std::string, std::unique_ptr<Holder>> holders_;
  QTabBar* tabs_ = nullptr;
  bool refreshing_ = false;
  bool closing_ = false;
};

// Shows the settings window of that name modally over owner; false when the
// name is not one of them. repaint tells whether the main window's drawing
// area should be laid out and repainted now that it is closed.
bool ShowParamWindow(const std::string& form, bool readOnly, QWidget* owner, bool* repaint = nullptr);

// The main window's coordinate boxes on its status bar, as
// InitCoordinateBoxes lays them out (labels "CoordinateBox(0)" .. "(3)").
void ShowCoordinateBoxes(QStatusBar* bar);
