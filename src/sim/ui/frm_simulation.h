// frmSimulation: the control window of the table simulation, beside the
// main window while a run plays. It shows what the run posts, turns its
// buttons into the run's answers and stops the run on a key or a click.
#pragma once
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "sim/ports.h"
#include "sim/ui/sim_canvas.h"

// What the window needs of the main window.
struct SimMainWindowHooks {
  std::function<void(bool)> setDrawFrameEnabled;
  std::function<void()> restore;  // repaint and focus after a run
  std::function<std::string()> cncEditorText;
  std::function<void(int32_t)> selectCncLine;
};

class frmSimulation : public QWidget, public SimHost {
  Q_OBJECT
 public:
  frmSimulation(SimMainWindowHooks hooks, QWidget* owner);
  ~frmSimulation() override;

  // SimHost
  DrawDevice* View(int16_t view) override;
  void ViewSize(int16_t view, int32_t& width, int32_t& height) override;
  void ShowSimulationWindow(bool wide) override;
  void HideSimulationWindow() override;
  void ShowDisplay(const SimDisplay& display) override;
  void AskRepeat(std::function<void(int16_t)> answered) override;
  void SetDrawFrameEnabled(bool enabled) override;
  void RestoreMainWindow() override;
  std::string CncEditorText() override;
  void MarkCncLine(int32_t line, bool marked) override;

  QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6;
  SimCanvas *PictureYX, *PictureYZ, *PictureZX;
  std::array<QCheckBox*, 6> SSCheck1{};
  QLabel *XPos, *YPos, *ZPos, *UPos, *Speed, *SPG, *Label12, *Label10;
  std::array<QLabel*, 3> Label1{};
  QLineEdit *txtCNC1, *txtCNC2;
  QPushButton *comZarnF5, *comZarnF6, *comZarnF7, *comZarnF8, *comRunRun, *Command1, *Command2;
  QWidget* Shape1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Answer(int16_t answer);
  void PlaceAtRightEdge();
  void StopByClick(QObject* watched);
  // While the run waits at an operator stop: Enter or Escape read from the
  // keyboard, so that they answer it whichever window has the focus.
  void WatchOperatorStopKeys(bool waiting);
  void OperatorStopKeysTick();

  SimMainWindowHooks hooks_;
  std::function<void(int16_t)> repeat_;
  int32_t shownLine_ = 0;
  QTimer operatorStopKeys_;
  // Per key (Enter, Escape): seen up since the stop began, so that a key
  // held from before (the one that started the run) is no answer.
  std::array<bool, 2> stopKeyArmed_{};
};
