// The older manual-control window frmZarnHand ("Handsteuerung"): a smaller
// layout over the same manual-control state and services as the live window
// frmZarnHandNeu, which stays the view and host of manual control (its
// displays, its message frame, the enabling of its controls, the pointer
// hold, its job runner and idle loop). Nothing in the program opens it.
// Against the live window it has a text box with a separate history list,
// six relays, two ribbons that run the spindle axis, a one-byte handwheel
// set-up and a help button that stays visible.
// Its load and activation are in frm_zarn_hand.cpp, its controls in
// _controls, its buttons, relays and ribbons in _handlers, its keys, command
// line, history list and timer in _keys.
#pragma once
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "machine/manual/manual_buttons.h"
#include "machine/manual/manual_poll.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/ui/manual_control_table.h"

class frmZarnHandNeu;

class frmZarnHand final : public QWidget {
 public:
  // live: the live window whose services this one drives; keys: the key
  // states the jogs run on.
  frmZarnHand(frmZarnHandNeu& live, ZarnKeySnapshot& keys, QWidget* parent = nullptr);
  ~frmZarnHand() override;

  // The event handlers, by the names of the design.
  void comOK_Click();
  void comStop_Click();
  void cboNext_Click();
  void comDelete_Click();
  void comOKBefehl_Click();
  void SSCommand1_Click();
  void comToolMeasure_Click();
  void lstEingaben_Click(QListWidgetItem* item);
  // Relay n (1..6).
  void comRelais_Click(int relay);
  // The ribbons with their new state (pressed or released).
  void ribMinus_Click(bool pressed);
  void ribPlus_Click(bool pressed);
  void ssrSelWheel_Click(bool pressed);
  // "<" the previous, ">" the next workpiece zero point.
  void comRefVor_Click();
  void comRefRueck_Click();

  // The history list is open (the live window's controls in mode 3).
  bool HistoryOpen() const { return historyOpen_; }
  // The blocks of the history list, oldest first.
  const std::vector<std::string>& History() const { return history_; }

  // The window's controls, a row each, in the order they are made.
  static std::span<const ManualControl<frmZarnHand>> ControlTable();

  // The controls, by their names (also their objectName).
  QPushButton *comOK, *SSCommand1;
  QListWidget* lstEingaben;
  QLineEdit* cboEingaben;
  QPushButton *cboNext, *comOKBefehl, *comDelete;
  QLabel *lblX, *lblY, *lblZ, *Label5, *lblXKoord, *lblYKoord, *lblZKoord, *lblUKoord;
  QLabel *Label6, *txtAbsRel, *Label7, *txtWNP, *txtBemRef, *Label8, *lblToolNumber;
  QPushButton *comRefVor, *comRefRueck;
  std::array<QLabel*, 2> lblUnit{};
  QPushButton *comZarnLinks, *comZarnRechts, *comZarnZurueck, *comZarnVor, *comZarnHoch, *comZarnRunter,
      *comZarnPlus, *comZarnMinus, *comStop;
  std::array<QLabel*, 6> lblCursorKeys{};
  QFrame *Line1, *Line2, *Line3, *Shape3;
  QPushButton *comZarnHome, *comZarnWSNull, *comZarnWSNullTab, *comZarnWZL, *comZarnAusspann, *comZarnAnreissen,
      *comZarnTeachIn, *comZarnRun, *comToolMeasure;
  QPushButton* ssrSelWheel;
  QLabel *Label1, *lblSpeed, *Label2, *lblDrehSpeed;
  QLineEdit* sitmEdit1;
  QLabel *lblVorschub, *Label3;
  // comRelais1 to comRelais6 (index 0 to 5).
  std::array<QCheckBox*, 6> comRelais{};
  QPushButton *ribPlus, *ribMinus;
  QLabel *Label4, *lblSPG, *lblSpannung;
  QGroupBox* fraMeldung;
  QPushButton *comZarnF5, *comZarnF6, *comZarnF7, *comZarnF8;
  std::array<QLabel*, 2> txtZarn1{};
  QLabel *txtCNC1, *txtCNC2, *txtEinzel, *txtLauf;
  QFrame *Frame8, *Shape2;
  QTimer* timerZarn;
  // serZarn: the serial control of the design, given the port number at
  // load; no handler uses it (the link has the port).
  int16_t serZarnCommPort = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // Tab opens the zero-point table; it never moves the focus.
  bool focusNextPrevChild(bool) override { return false; }
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  // Once per loading: captions, tool tips, the direction and unit labels.
  void Load();
  // Every activation; the set-up of a new session at the first one.
  void Activate();
  void SetUpSession();
  void ApplyLayout();
  void ShowToolNumber();
  void ShowZeroPoint(int16_t number);
  void ShowDirectionLabels();
  void PlaceUnitNotes();

  // The stop-first step (ESC, every relay off, outputs idle, spindle off)
  // when needed, then next after the controller has answered.
  void StopFirstThen(bool needed, std::function<void()> next);
  bool StopFirstForOutputs() const;
  void ClearCommandLine();
  void RefocusCommandLine();
  void Dispatch(int16_t code, bool shift, bool alt, bool ctrl);
  // A button that stands for a key (its counterpart's key).
  void KeyButton(QPushButton* button);
  // A jog button: pressed and released like its key.
  void HoldButton(QPushButton* button, int16_t code);
  // The + and - jogs while the spindle axis runs and no jog: both ribbons
  // released, no key goes on. True when that rule took the key.
  bool SpindleAxisTakesPlusMinus();
  void StepZeroPoint(int step);
  void RibbonClicked(bool minus, bool pressed);
  void ShowRelayStates();

  void EnterCommandLine(bool withBox);
  void CloseHistory();
  void timerZarn_Timer();
  bool KeyDown(QKeyEvent* event);
  bool KeyUp(QKeyEvent* event);
  void ReleaseHeldKeys();

  frmZarnHandNeu& live_;
  ZarnKeySnapshot& keys_;
  std::vector<std::string> history_;
  bool historyOpen_ = false;
  // The command line has the focus, or a key was redirected into it.
  bool commandLineHadFocus_ = false;
  int16_t heldCode_ = 0;
  ManualPollLatch pollLatch_;
  QObject* pollFilter_ = nullptr;
};
