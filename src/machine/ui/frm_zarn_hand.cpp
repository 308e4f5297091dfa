// The older manual-control window: its load and its activation, which sets
// up a manual-control session as the live window's first activation does.
#include "machine/ui/frm_zarn_hand.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>

#include "core/mode_state.h"
#include "core/services/screen_saver.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "machine/link/protocol.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_layout.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/older_manual_window.h"
#include "machine/manual/zero_points.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu.h"
#include "machine/ui/frm_zarn_hand_neu_parts.h"
#include "machine/ui/manual_poll_filter.h"
#include "startup/state.h"

using zarn_hand::Q;

frmZarnHand::frmZarnHand(frmZarnHandNeu& live, ZarnKeySnapshot& keys, QWidget* parent)
    : QWidget(parent, Qt::Window), live_(live), keys_(keys) {
  setObjectName("frmZarnHand");
  BuildControls();
  // Keys reach the routing whichever control has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  pollFilter_ = new PollInputFilter(pollLatch_, this);
  QCoreApplication::instance()->installEventFilter(pollFilter_);
  Load();
}

frmZarnHand::~frmZarnHand() = default;

void frmZarnHand::Load() {
  setWindowTitle(ResQ(texts::kManualControl));
  comZarnAnreissen->setToolTip(ResQ(texts::kScribingAutomaticF11));
  comZarnHome->setToolTip(ResQ(texts::kGoToReferencePointHome));
  comZarnWSNull->setToolTip(ResQ(texts::kGoToWorkZeroEnd));
  comZarnWSNullTab->setToolTip(ResQ(texts::kChooseWorkZeroTab));
  comZarnWZL->setToolTip(ResQ(texts::kToolLengthMeasurementKeys));
  comZarnAusspann->setToolTip(ResQ(texts::kGoToUnclampPositionDel));
  comZarnTeachIn->setToolTip(ResQ(texts::kTeachInLastCommand));
  comToolMeasure->setToolTip(ResQ(texts::kMeasureToolHeading));
  comZarnRun->setToolTip(ResQ(gProgramPaused != 0 ? texts::kResumeProgramCtrlF : texts::kRunProgramAltA));
  // Each relay box says what its next click does.
  for (size_t i = 0; i < 6; ++i)
    comRelais[i]->setToolTip(ResQ(OlderRelayToolTip(static_cast<int>(i) + 1, comRelais[i]->isChecked())));
  ShowToolNumber();
  ShowDirectionLabels();
  lblUnit[0]->setText(ResQ(texts::kMmDiameter));
  lblUnit[1]->setText(ResQ(texts::kInfoMm));
  serZarnCommPort = gSerialPort;
}

void frmZarnHand::ShowToolNumber() {
  lblToolNumber->setText(gToolChangerOn != 0 || gToolCorrectionMemoryOn != 0 ? "T" + QString::number(gActiveTool)
                                                                               : QString());
}

void frmZarnHand::ShowDirectionLabels() {
  const bool lathe = gMachineIsLathe == -1;
  const auto texts = OlderCursorKeyTexts(lathe);
  for (size_t i = 0; i < 6; ++i) {
    lblCursorKeys[i]->setText(texts[i] != 0 ? ResQ(texts[i]) : QString());
    lblCursorKeys[i]->setVisible(texts[i] != 0);
  }
  // The jog buttons name the axes as the direction labels do.
  for (const ManualJogLabel& jog : ManualJogLabels(lathe))
    if (auto* b = findChild<QPushButton*>(QStringLiteral("com") + jog.control)) {
      b->setText(jog.caption);
      b->setToolTip(ResQ(jog.tip));
    }
}

void frmZarnHand::PlaceUnitNotes() {
  // The cells of the letter and the value as the layout stands now: a
  // hidden label keeps the place of an earlier layout, and a lathe hides
  // the Y and U rows before the notes are laid over them. The frame's
  // every new layout places them again (eventFilter).
  auto* grid = static_cast<QGridLayout*>(lblY->parentWidget()->layout());
  auto box = [grid](QWidget* w) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
    const QRect r = grid->cellRect(row, column);
    return OlderLabelBox{r.x(), r.y(), r.width(), r.height()};
  };
  const std::pair<QLabel*, QLabel*> rows[] = {{lblY, lblYKoord}, {Label5, lblUKoord}};
  for (size_t i = 0; i < 2; ++i) {
    const int32_t height = lblUnit[i]->sizeHint().height();
    const OlderLabelBox b = OlderUnitNoteBox(box(rows[i].first), box(rows[i].second), height);
    lblUnit[i]->setGeometry(b.left, b.top, b.width, b.height);
    lblUnit[i]->raise();
  }
}

void frmZarnHand::ShowZeroPoint(int16_t number) {
  const QString remark = number >= 0 && number < static_cast<int16_t>(gZeroPointTable.size())
                             ? Q(gZeroPointTable[static_cast<size_t>(number)].remark)
                             : QString();
  txtWNP->setText(QString::number(number));
  txtBemRef->setText(remark);
  txtBemRef->setToolTip(remark);
}

void frmZarnHand::ApplyLayout() {
  ManualLayoutInputs in = CurrentManualLayoutInputs();
  in.mainWindowMode = ManualHost().MainWindowMode();
  const ManualLayout layout = OlderManualWindowLayout(in, (gZarnFeatureFlags & 0x2000) != 0);
  for (const auto& [name, shown] : layout.visible)
    if (QWidget* w = findChild<QWidget*>(Q(name))) w->setVisible(shown);
  ShowDirectionLabels();
}

void frmZarnHand::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      Activate();
    } else {
      // The pointer hold is the live window's; the held keys end here, so
      // that no jog runs on after the window has lost the keyboard.
      ZarnManualView().ReleaseCursorClip();
      gManualCursorClipped = 0;
      ReleaseHeldKeys();
    }
  }
  QWidget::changeEvent(event);
}

void frmZarnHand::Activate() {
  ZarnManualView().ClearAsyncKeyStates();
  if (gManualCursorClipped == 0) {
    gManualCursorClipped = -1;
    ZarnManualView().ClipCursorToManualWindow();
  }
  SuspendScreenSaver(ScreenSaverHold::kManualControl);
  // Set up once per session; leaving manual control ends the session.
  if (gManualControlOpen == 1) return;
  SetUpSession();
}

void frmZarnHand::SetUpSession() {
  gManualControlOpen = 1;
  ApplyLayout();
  PlaceUnitNotes();
  InitManualControlDefaults();
  // The time total goes into the settings when manual control is left.
  gMachiningTimeTotal = gMachiningTime;
  if (gZarnConnected == -1) gZarnManualActive = -1;
  // The displays are the live window's.
  ManualControlView& view = ZarnManualView();
  view.ShowFeedRate();
  view.ShowTurningFeedRate(gSpindleValueS);
  ShowZeroPoint(gCurrentZeroPointNo);
  ClearCommandLine();
  RefocusCommandLine();
  lblSpannung->setText(QString::number(gZarnOutputFeedback));
  timerZarn->start();
  // The reset comes after the timer is on; the run of "/A" and the idle
  // loop follow it on the machine thread.
  const bool autoRun = gAutoRunMode == -1;
  live_.StartMachineJob(
      [] {
        ResetZarnLinkAfterError();
        return int16_t{0};
      },
      [this, autoRun](int16_t) {
        ShowToolNumber();
        if (autoRun) Dispatch(65, false, true, false);
      });
  live_.Jobs().StartIdleLoop();
}
