// The simulation window.
#include "sim/ui/frm_simulation.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "core/services/held_inputs.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "platform_qt/screen_fit.h"
#include "sim/displays.h"
#include "sim/sim_run.h"
#include "sim/state.h"

namespace {


// The parent owns the new widget, here and in the two helpers below, so nobody deletes it by hand;
// the object name lets findChild find it.
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QPushButton* NamedButton(const char* name, int32_t res, QWidget* parent) {
  auto* button = new QPushButton(ResQ(res), parent);
  button->setObjectName(name);
  return button;
}

QGroupBox* NamedFrame(const char* name, int32_t res, QWidget* parent) {
  auto* frame = new QGroupBox(ResQ(res), parent);
  frame->setObjectName(name);
  return frame;
}

// The message lines are as wide as the run's longest message, so each shows
// whole: a line edit narrower than its text shows the text's end.
int MessageFieldWidth(const QLineEdit* field) {
  int widest = 0;
  for (const int16_t id : {texts::kRunning, texts::kCancelWithKeyOrClick, texts::kTableSimulationWaits})
    widest = std::max(widest, field->fontMetrics().horizontalAdvance(ResQ(id)));
  // The frame and the line edit's own margin of two pixels on either side.
  const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
  // With a frame width of 1 this is the widest text plus 8 pixels: 2 * (1 + 2) for the two sides
  // and 2 more.
  return widest + 2 * (frame + 2) + 2;
}

void ShowMessage(QLineEdit* field, const std::string& text) {
  field->setText(QString::fromStdString(text));
  // A text longer than the line shows its start, and whole in the tool tip.
  field->setCursorPosition(0);
  field->setToolTip(field->text());
}

}  // namespace

// Only builds and connects the controls; showing the window and installing the event filter are
// left to ShowSimulationWindow. Frame2 lies inside Frame1, so hiding Frame1 hides the relays
// together with the three drawings.
frmSimulation::frmSimulation(SimMainWindowHooks hooks, QWidget* owner)
    : QWidget(owner, Qt::Tool), hooks_(std::move(hooks)) {
  setObjectName("frmSimulation");
  setWindowTitle(ResQ(texts::kSimulation));
  setWindowModality(Qt::WindowModal);  // the main window takes no input meanwhile

  Frame1 = NamedFrame("Frame1", texts::kMachine, this);
  PictureYX = new SimCanvas("PictureYX", 402, 302, Frame1);
  PictureYZ = new SimCanvas("PictureYZ", 112, 302, Frame1);
  PictureZX = new SimCanvas("PictureZX", 402, 110, Frame1);
  Frame2 = NamedFrame("Frame2", texts::kRelays, Frame1);
  auto* relays = new QHBoxLayout(Frame2);
  for (size_t i = 0; i < SSCheck1.size(); ++i) {
    // The first five boxes carry the numbers 1 to 5; a box after them is labelled with the
    // machining unit's short text.
    SSCheck1[i] = new QCheckBox(i < 5 ? QString::number(i + 1) : ResQ(texts::kMachiningUnitShort), Frame2);
    SSCheck1[i]->setObjectName(QString("SSCheck1(%1)").arg(i));
    // The boxes only display state, so the mouse must not toggle them. A click goes to the widget
    // behind instead and can still stop the run through eventFilter.
    SSCheck1[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    relays->addWidget(SSCheck1[i]);
  }
  auto* machine = new QGridLayout(Frame1);
  machine->addWidget(PictureYX, 0, 0);
  machine->addWidget(PictureYZ, 0, 1);
  machine->addWidget(PictureZX, 1, 0);
  machine->addWidget(Frame2, 2, 0, 1, 2);

  Frame3 = NamedFrame("Frame3", texts::kPosition, this);
  auto* position = new QGridLayout(Frame3);
  XPos = NamedLabel("XPos", "0.00", Frame3);
  YPos = NamedLabel("YPos", "0.00", Frame3);
  ZPos = NamedLabel("ZPos", "0.00", Frame3);
  UPos = NamedLabel("UPos", "0.00", Frame3);
  const char* letters[] = {"X", "Y", "Z", "U"};
  QLabel* values[] = {XPos, YPos, ZPos, UPos};
  for (int i = 0; i < 4; ++i) {
    position->addWidget(new QLabel(letters[i], Frame3), i, 0);
    values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    values[i]->setMinimumWidth(90);
    position->addWidget(values[i], i, 1);
  }

  Frame4 = NamedFrame("Frame4", texts::kCommand, this);
  auto* command = new QVBoxLayout(Frame4);
  for (size_t i = 0; i < Label1.size(); ++i) {
    // The temporary byte array lives until the end of this statement, long enough for NamedLabel
    // to copy the name.
    Label1[i] = NamedLabel(QString("Label1(%1)").arg(i).toLatin1().constData(), "", Frame4);
    command->addWidget(Label1[i]);
  }

  Frame5 = NamedFrame("Frame5", texts::kControl, this);
  auto* control = new QGridLayout(Frame5);
  comZarnF5 = NamedButton("comZarnF5", texts::kWithExecution, Frame5);
  comZarnF6 = NamedButton("comZarnF6", texts::kWithoutExecution, Frame5);
  comZarnF7 = NamedButton("comZarnF7", texts::kStepwise, Frame5);
  comZarnF8 = NamedButton("comZarnF8", texts::kRun, Frame5);
  comRunRun = NamedButton("comRunRun", texts::kContinueSimulation, Frame5);
  control->addWidget(comZarnF5, 0, 0);
  control->addWidget(comZarnF6, 0, 1);
  control->addWidget(comZarnF7, 1, 0);
  control->addWidget(comZarnF8, 1, 1);
  control->addWidget(comRunRun, 2, 0, 1, 2);

  Frame6 = NamedFrame("Frame6", texts::kMessage, this);
  auto* message = new QGridLayout(Frame6);
  txtCNC1 = new QLineEdit(ResQ(texts::kRunning), Frame6);
  txtCNC1->setObjectName("txtCNC1");
  txtCNC2 = new QLineEdit(Frame6);
  txtCNC2->setObjectName("txtCNC2");
  for (QLineEdit* e : {txtCNC1, txtCNC2}) {
    e->setReadOnly(true);
    // Without focus the fields take no key presses, which are meant for keyPressEvent.
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(MessageFieldWidth(e));
  }
  Label12 = NamedLabel("Label12", "00:00:00", Frame6);
  Speed = NamedLabel("Speed", "5", Frame6);
  SPG = NamedLabel("SPG", "0", Frame6);
  message->addWidget(txtCNC1, 0, 0, 1, 4);
  message->addWidget(txtCNC2, 1, 0, 1, 4);
  message->addWidget(NamedLabel("Label11", ResQ(texts::kTimeNeeded), Frame6), 2, 0);
  message->addWidget(Label12, 2, 1);
  message->addWidget(NamedLabel("Label2", "F", Frame6), 3, 0);
  message->addWidget(Speed, 3, 1);
  message->addWidget(NamedLabel("lblSPG", ResQ(texts::kUst), Frame6), 3, 2);
  message->addWidget(SPG, 3, 3);
  // One container for the question and its two buttons, so a single show or hide switches them
  // all. Its visibility also tells keyPressEvent and StopByClick that an answer is pending.
  Shape1 = new QWidget(Frame6);
  Shape1->setObjectName("Shape1");
  auto* prompt = new QGridLayout(Shape1);
  Label10 = NamedLabel("Label10", ResQ(texts::kRepeatProgramQuestion), Shape1);
  Command1 = NamedButton("Command1", texts::kInfoYes, Shape1);
  Command2 = NamedButton("Command2", texts::kInfoNo, Shape1);
  prompt->addWidget(Label10, 0, 0, 1, 2);
  prompt->addWidget(Command1, 1, 0);
  prompt->addWidget(Command2, 1, 1);
  message->addWidget(Shape1, 4, 0, 1, 4);
  Shape1->hide();
  comRunRun->hide();

  auto* side = new QVBoxLayout;
  side->addWidget(Frame3);
  side->addWidget(Frame4);
  side->addWidget(Frame5);
  side->addWidget(Frame6);
  side->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Frame1, 0, Qt::AlignTop);
  layout->addLayout(side);

  // The four mode buttons only hand over a key code, -63 to -66 in button order. Which of them are
  // visible and enabled is decided by ShowDisplay.
  connect(comZarnF5, &QPushButton::clicked, this, [] { SetSimRunModeKey(-63); });
  connect(comZarnF6, &QPushButton::clicked, this, [] { SetSimRunModeKey(-64); });
  connect(comZarnF7, &QPushButton::clicked, this, [] { SetSimRunModeKey(-65); });
  connect(comZarnF8, &QPushButton::clicked, this, [] { SetSimRunModeKey(-66); });
  // The same code 13 that Enter sends in keyPressEvent, so the button and the key have one effect.
  connect(comRunRun, &QPushButton::clicked, this, [] { SetSimContinueKey(13); });
  connect(&operatorStopKeys_, &QTimer::timeout, this, [this] { OperatorStopKeysTick(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Answer(1); });
  connect(Command2, &QPushButton::clicked, this, [this] { Answer(2); });
  // Canvas presses arrive through this signal, and eventFilter leaves canvases out, so one press
  // is not handled twice.
  for (SimCanvas* canvas : {PictureYX, PictureYZ, PictureZX})
    connect(canvas, &SimCanvas::pressed, this, [this, canvas] { StopByClick(canvas); });
}

// Covers a window destroyed while still shown; after HideSimulationWindow there is nothing left to
// remove and the call does nothing.
frmSimulation::~frmSimulation() { qApp->removeEventFilter(this); }

// Maps 0, 1 and 2 to the YX, YZ and ZX pictures. The canvas keeps ownership of the device, and
// another number gives null, which the caller must expect.
DrawDevice* frmSimulation::View(int16_t view) {
  switch (view) {
    case 0: return &PictureYX->picture();
    case 1: return &PictureYZ->picture();
    case 2: return &PictureZX->picture();
    default: return nullptr;
  }
}

// Uses the same numbering as View, but here each value other than 0 and 1 gives the size of
// PictureZX.
void frmSimulation::ViewSize(int16_t view, int32_t& width, int32_t& height) {
  const SimCanvas* canvas = view == 0 ? PictureYX : view == 1 ? PictureYZ : PictureZX;
  width = canvas->width();
  height = canvas->height();
}

void frmSimulation::PlaceAtRightEdge() {
  adjustSize();
  const QRect area = screen()->availableGeometry();
  // Before the window is up the window manager has not told its frame: the
  // frame's right border, too, ends at the screen's right edge.
  const QMargins m = ExpectedFrame(*this);
  const QSize frame = size().grownBy(m);
  // setGeometry places the area inside the frame, hence the added margins, and right() is the last
  // pixel inside the area, hence the + 1. With a right edge of 1919, a width of 600 and borders of
  // 8, the frame is 616 wide and x is 1920 - 616 + 8 = 1312; the right border then ends at pixel
  // 1919.
  setGeometry(QRect(QPoint(area.right() + 1 - frame.width() + m.left(),
                           area.top() + (area.height() - frame.height()) / 2 + m.top()),
                    size()));
}

// The parts are shown or hidden before the window is placed, because adjustSize in
// PlaceAtRightEdge sizes it by its visible contents.
void frmSimulation::ShowSimulationWindow(bool wide) {
  Frame1->setVisible(wide);
  Shape1->hide();
  show();
  PlaceAtRightEdge();
  raise();
  activateWindow();
  // Installed on the application, the filter sees the events of its other windows too. Installing
  // it again on a repeated show does not register it twice.
  qApp->installEventFilter(this);
}

void frmSimulation::HideSimulationWindow() {
  // Once the window is gone, clicks elsewhere in the program must no longer request a stop.
  qApp->removeEventFilter(this);
  hide();
}

void frmSimulation::ShowDisplay(const SimDisplay& d) {
  XPos->setText(QString::fromStdString(d.xPos));
  YPos->setText(QString::fromStdString(d.yPos));
  ZPos->setText(QString::fromStdString(d.zPos));
  UPos->setText(QString::fromStdString(d.uPos));
  Speed->setText(QString::fromStdString(d.speed));
  SPG->setText(QString::fromStdString(d.spg));
  Label12->setText(QString::fromStdString(d.runTime));
  // Assumes that commandLines has at least as many entries as there are labels.
  for (size_t i = 0; i < Label1.size(); ++i) Label1[i]->setText(QString::fromStdString(d.commandLines[i]));
  ShowMessage(txtCNC1, d.message1);
  ShowMessage(txtCNC2, d.message2);
  for (size_t i = 0; i < SSCheck1.size(); ++i) {
    // The relay bits are inverted: a cleared bit checks the box. With relays equal to 2, box 0 is
    // checked and box 1 is not. In relaysGreyed a set bit disables the box.
    SSCheck1[i]->setChecked((d.relays & (1 << i)) == 0);
    SSCheck1[i]->setEnabled((d.relaysGreyed & (1 << i)) == 0);
  }
  QPushButton* buttons[] = {comZarnF5, comZarnF6, comZarnF7, comZarnF8};
  for (int i = 0; i < 4; ++i) {
    // The low four bits show the buttons and the next four enable them. A value of 19 (1 + 2 + 16)
    // shows the first two buttons, with the second one greyed.
    buttons[i]->setVisible((d.runModeButtons & (1 << i)) != 0);
    buttons[i]->setEnabled((d.runModeButtons & (16 << i)) != 0);
  }
  // Must run before setVisible, since it compares with the button's old state. Acting only on a
  // change keeps repeated displays from disarming the keys during a wait. isHidden is used because
  // isVisible is also false when merely the window is hidden.
  if (d.continueVisible != !comRunRun->isHidden()) WatchOperatorStopKeys(d.continueVisible);
  comRunRun->setVisible(d.continueVisible);
  if (d.cncLine != 0 && d.cncLine != shownLine_ && hooks_.selectCncLine) {
    shownLine_ = d.cncLine;
    hooks_.selectCncLine(d.cncLine);
  }
  for (SimCanvas* canvas : {PictureYX, PictureYZ, PictureZX}) canvas->Refresh();
}

// Returns at once; the reply comes later through Answer. A second call before the reply replaces
// the first callback, which is then never called.
void frmSimulation::AskRepeat(std::function<void(int16_t)> answered) {
  repeat_ = std::move(answered);
  Shape1->show();
  // The question makes the window larger, so its size and place are worked out again.
  PlaceAtRightEdge();
  // Focus on No makes it the button that the space bar presses.
  Command2->setFocus();
}

// Passes on 1 for Yes and 2 for No. The callback is moved out and repeat_ cleared before the call,
// so the callback may itself call AskRepeat without losing the new one. With no callback stored,
// only the question is hidden.
void frmSimulation::Answer(int16_t answer) {
  Shape1->hide();
  if (auto answered = std::move(repeat_)) {
    repeat_ = nullptr;
    answered(answer);
  }
}

void frmSimulation::SetDrawFrameEnabled(bool enabled) {
  if (hooks_.setDrawFrameEnabled) hooks_.setDrawFrameEnabled(enabled);
}

void frmSimulation::RestoreMainWindow() {
  // Forgets the last line, so that the next run selects its first line even if it has the same
  // number.
  shownLine_ = 0;
  if (hooks_.restore) hooks_.restore();
}

std::string frmSimulation::CncEditorText() { return hooks_.cncEditorText ? hooks_.cncEditorText() : std::string(); }

void frmSimulation::MarkCncLine(int32_t line, bool marked) {
  // Unmarking does nothing, so the selection stays where it is. shownLine_ is not touched, and
  // ShowDisplay keeps its own count of what it has sent.
  if (marked && hooks_.selectCncLine) hooks_.selectCncLine(line);
}

// The order of the cases matters. While the continue button shows, only Enter and Escape act and
// other keys are swallowed; while the question shows, keys get the default handling; otherwise a
// key press requests a stop.
void frmSimulation::keyPressEvent(QKeyEvent* event) {
  if (comRunRun->isVisible()) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) SetSimContinueKey(13);
    else if (event->key() == Qt::Key_Escape) SetSimContinueKey(27);
    return;
  }
  if (Shape1->isVisible()) {
    QWidget::keyPressEvent(event);
    return;
  }
  RequestSimulationStop();
}

namespace {

// Enter and Escape, the same codes that keyPressEvent sends; stopKeyArmed_ is indexed in this
// order.
constexpr std::array<int16_t, 2> kOperatorStopKeys{13, 27};
// A press shorter than this between two looks may be missed by the
// keyboard's reading; the window's own key event still takes it.
constexpr int kOperatorStopKeysMs = 30;

}  // namespace

// Starts or ends the polling of the two keys. All keys begin disarmed, so one still held down from
// before the wait does not count as an answer.
void frmSimulation::WatchOperatorStopKeys(bool waiting) {
  stopKeyArmed_.fill(false);
  if (!waiting) {
    operatorStopKeys_.stop();
    return;
  }
  // A first look at once arms the keys that are already up, rather than losing the first interval.
  OperatorStopKeysTick();
  operatorStopKeys_.start(kOperatorStopKeysMs);
}

// A key counts only on its way from up to down. Enter held since before the wait is ignored; once
// seen up it is armed, and the next down sends 13 once and disarms it, so holding it does not
// repeat. A state that is neither up nor down leaves the arming as it was.
void frmSimulation::OperatorStopKeysTick() {
  for (size_t i = 0; i < kOperatorStopKeys.size(); ++i) {
    const DeviceHold hold = HeldInputs().Hold(kOperatorStopKeys[i]);
    if (hold == DeviceHold::kUp) {
      stopKeyArmed_[i] = true;
    } else if (hold == DeviceHold::kDown && stopKeyArmed_[i]) {
      stopKeyArmed_[i] = false;
      SetSimContinueKey(kOperatorStopKeys[i]);
    }
  }
}

// A press in any of the program's own windows stops a running pass, but for
// the window's own buttons and while the run waits for a button.
void frmSimulation::StopByClick(QObject* watched) {
  if (comRunRun->isVisible() || Shape1->isVisible() || gSimAwaitingRunMode.load() != 0) return;
  // Buttons do their own work through clicked; a press on one must not stop the run as well.
  if (qobject_cast<QPushButton*>(watched) != nullptr) return;
  RequestSimulationStop();
}

bool frmSimulation::eventFilter(QObject* watched, QEvent* event) {
  // The widget test matters because Qt delivers a press to the window object as well as to the
  // widget under the mouse. The filter only watches: the event is passed on, so the clicked widget
  // still gets its press.
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
      qobject_cast<SimCanvas*>(watched) == nullptr)
    StopByClick(watched);
  return QWidget::eventFilter(watched, event);
}
