// The wizard window: its controls, its own events, the head, the foot and
// the list click.
#include "wizard/ui/frm_wizard1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <cmath>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/state.h"
#include "machine/job_boxes.h"
#include "platform_qt/controls/point_spin_box.h"
#include "wizard/state.h"
#include "wizard/ui/page_fit.h"
#include "wizard/ui/spezial_form.h"
#include "wizard/ui/wizard_pictures.h"

namespace {

constexpr int32_t kSupportTopic = 9999;
// Window region before the first page.
constexpr int32_t kLoadRegionRight = 442, kLoadRegionBottom = 700;
// The four navigation buttons share this size; HilfePopUpButton and the two stops do not.
constexpr int kButtonWidth = 30, kButtonHeight = 22;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Builds a hidden child that the parent deletes. The explicit hide() matters: Qt shows child
// widgets along with their parent unless they were hidden by name, so without it each row control
// would appear with the first page, needed or not.
template <class W>
W* Make(QWidget* parent, const QString& name) {
  auto* w = new W(parent);
  w->setObjectName(name);
  w->hide();
  return w;
}

QString Indexed(const char* name, int i) { return QString("%1(%2)").arg(name).arg(i); }

// Applies one layout entry to a control. An entry that is not shown returns at once and does not
// hide the control, so ApplyLayout has to hide everything beforehand.
void Place(QWidget* w, const WizardPlacement& p) {
  if (!p.shown) return;
  const WizardRect& r = p.rect;
  w->move(r.left, r.top);
  // A negative width or height keeps the control's present one: width 120 with height -1 turns a
  // 160 by 50 label into 120 by 50. If both are negative, the size is left alone.
  if (r.width >= 0 || r.height >= 0) w->resize(r.width >= 0 ? r.width : w->width(), r.height >= 0 ? r.height : w->height());
  // Only labels and buttons take a caption; on other controls it is dropped. Without a caption the
  // text from an earlier page stays.
  if (p.caption) {
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(Q(*p.caption));
    if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(Q(*p.caption));
  }
  // A placement can enable a control but not disable it, so a page that wants one disabled has to
  // do that after the layout.
  if (p.enable) w->setEnabled(true);
  w->show();
}

// Builds the mask from rows one pixel high. x1 is exclusive: a span from x0 = 3 to x1 = 10 covers
// seven pixels, 3 to 9.
QRegion RegionOf(const std::vector<WizardSpan>& spans) {
  QRegion region;
  for (const WizardSpan& s : spans) region += QRect(s.x0, s.y, s.x1 - s.x0, 1);
  return region;
}

}  // namespace

// Creates every control once, for the window's whole life; pages only move, fill, show and hide
// them. Siblings created later lie above earlier ones, so the order here is also the first
// stacking order. Form_Load comes last because it gives the window its first size and shape.
frmWizard1::frmWizard1(WizardWindowHost& host, Handlers handlers, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      host_(host),
      handlers_(std::move(handlers)) {
  setObjectName("frmWizard1");
  setWindowTitle(Q(ZarnJobBoxTitle(ZarnJobBox::kWizardPage)));
  // Keeps show() from activating the window, so typing stays with the main window when a page
  // appears.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setStyleSheet("frmWizard1 { background: #f3efe4; }");

  // The background panel is created first and so lies below the window's other children. It sits
  // at 0,0, so controls inside it and controls directly on the window use the same coordinates.
  HGBild = new QWidget(this);
  HGBild->setObjectName("HGBild");
  HGBild->setGeometry(0, 0, kLoadRegionRight, kLoadRegionBottom);
  HGBild->setStyleSheet("#HGBild { background: #f3efe4; }");
  // Its left edge is at -2, and the head labels are its children: a label at x = 15 in it appears
  // at x = 13 in the window.
  HeadPicture = new QLabel(HGBild);
  HeadPicture->setObjectName("HeadPicture");
  HeadPicture->setGeometry(-2, 2, 281, 44);
  HeadPicture->setStyleSheet("#HeadPicture { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                             "stop:0 #ffffff, stop:1 #dfe8ef); border-bottom: 1px solid #b8c6d1; }");
  for (int i = 0; i < 4; ++i) {
    TopLabel[i] = new QLabel(HeadPicture);
    TopLabel[i]->setObjectName(Indexed("TopLabel", i));
    TopLabel[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  TopLabel[0]->setText("WizardArt");
  TopLabel[1]->setText("Fensternummer");
  QFont kind = font();
  kind.setPointSize(12);
  kind.setBold(true);
  TopLabel[0]->setFont(kind);
  TopLabel[2]->setFont(kind);
  TopLabel[2]->setStyleSheet("color: #7a5a12;");
  QFont title = font();
  title.setBold(true);
  TopLabel[3]->setFont(title);
  for (int i = 0; i < kWizardRows; ++i) {
    HGOption[i] = Make<QLabel>(HGBild, Indexed("HGOption", i));
    HGOption[i]->setStyleSheet("background: #ffffff; border: 1px solid #d6d0bf; border-radius: 8px;");
    // Starting sizes that stay in force as long as a layout gives a negative width or height for
    // the row.
    HGOption[i]->resize(i == 0 ? QSize(262, 61) : i == 2 ? QSize(253, 51) : QSize(160, 50));
    Bild[i] = Make<QLabel>(HGBild, Indexed("Bild", i));
    Bild[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label[i] = Make<QLabel>(HGBild, Indexed("Label", i));
    Label[i]->setText("Label");
    LabelEinheit[i] = Make<QLabel>(HGBild, Indexed("LabelEinheit", i));
    LabelEinheit[i]->setText("LabelEinheit");
  }
  for (int k = 0; k < 2; ++k) {
    FrageLabel[k] = Make<QLabel>(HGBild, Indexed("FrageLabel", k));
    FrageLabel[k]->setText("Was möchten Sie tun?");
    FrageLabel[k]->setWordWrap(true);
    FrageLabel[k]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  BottomPicture = new QLabel(this);
  BottomPicture->setObjectName("BottomPicture");
  BottomPicture->resize(281, 40);
  BottomPicture->setStyleSheet("#BottomPicture { background: #dfe8ef; border-top: 1px solid #b8c6d1; }");
  // Inputs and options are children of the window, not of HGBild. They therefore stay above every
  // picture and label on the panel, whichever of those is raised.
  for (int i = 0; i < kWizardRows; ++i) {
    EingabeDbl[i] = Make<PointSpinBox>(this, Indexed("EingabeDbl", i));
    EingabeDbl[i]->setDecimals(2);
    // Close to the limits of a double, so that in practice no entry is clamped. Qt's default range
    // of 0 to 99.99 would cut larger and negative values.
    EingabeDbl[i]->setRange(-1.67e308, 1.67e308);
    EingabeDbl[i]->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Option[i] = Make<QRadioButton>(this, Indexed("Option", i));
    Option[i]->setText("x");
  }
  Combo[0] = Make<QComboBox>(this, Indexed("Combo", 0));
  // Its width is the layout's; measuring a list of a whole drawing would cost more than the page.
  Combo[0]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  HilfePopUpButton = Make<QPushButton>(this, "HilfePopUpButton");
  HilfePopUpButton->setText("Hilfe");
  NotAusHome = Make<QPushButton>(this, "NotAusHome");
  NotAusSpindel = Make<QPushButton>(this, "NotAusSpindel");
  for (QPushButton* stop : {NotAusHome, NotAusSpindel}) {
    stop->setText("Not-Halt");
    stop->resize(80, 25);
    stop->setStyleSheet("QPushButton { background: rgb(220, 0, 0); color: black; font-weight: bold; }");
  }
  auto button = [this](const char* name, const char* face) {
    auto* b = new QPushButton(face, this);
    b->setObjectName(name);
    b->resize(kButtonWidth, kButtonHeight);
    b->hide();
    return b;
  };
  CmdBack = button("CmdBack", "<");
  CmdAbbrechen = button("CmdAbbrechen", "X");
  CmdFragezeichen = button("CmdFragezeichen", "?");
  CmdNext = button("CmdNext", ">");

  connect(CmdNext, &QPushButton::clicked, this, &frmWizard1::CmdNext_Click);
  connect(CmdBack, &QPushButton::clicked, this, &frmWizard1::CmdBack_Click);
  connect(CmdAbbrechen, &QPushButton::clicked, this, &frmWizard1::CmdAbbrechen_Click);
  connect(CmdFragezeichen, &QPushButton::clicked, this, &frmWizard1::CmdFragezeichen_Click);
  connect(HilfePopUpButton, &QPushButton::clicked, this, &frmWizard1::HilfePopUpButton_Click);
  // This signal also fires when code changes the index, as when a list is filled or cleared.
  // Combo_Click therefore has to cope with index -1 and with calls no user made.
  connect(Combo[0], &QComboBox::currentIndexChanged, this, [this] { Combo_Click(); });
  connect(NotAusHome, &QPushButton::clicked, this, [this] { if (handlers_.homingStop) handlers_.homingStop(); });
  connect(NotAusSpindel, &QPushButton::clicked, this, [this] { if (handlers_.spindleStop) handlers_.spindleStop(); });
  // The filter lets eventFilter see keys, presses and focus changes before the stop buttons do, so
  // a stop need not wait for a completed click.
  NotAusHome->installEventFilter(this);
  NotAusSpindel->installEventFilter(this);
  Form_Load();
}

frmWizard1::~frmWizard1() { UnloadHintBubble(); }

// The bubble is placed in screen coordinates taken from CmdNext, so the page's buttons must be in
// place first. Calling this before ApplyLayout would also be in vain, since the layout unloads the
// bubble.
void frmWizard1::ShowHintBubble(int labelTop) {
  if (!bubble_) bubble_ = new SpezialForm(this);
  const QPoint next = mapToGlobal(CmdNext->pos());
  bubble_->ShowAt(next.x(), next.y(), labelTop, Q(LoadResText(texts::kNextButtonNote)));
}

void frmWizard1::UnloadHintBubble() {
  if (!bubble_) return;
  SpezialForm* b = bubble_.data();
  // Cleared before hide(), so that a call arriving through the events hide() sets off finds no
  // bubble and returns. deleteLater() then lets any handler of the bubble still running finish.
  bubble_.clear();
  b->hide();
  b->deleteLater();
}

// Gives the window a provisional height and shape; SetWindowHeight replaces both with the first
// layout.
void frmWizard1::Form_Load() {
  resize(kWizardWindowWidth, kLoadRegionBottom);
  regionHeight_ = kLoadRegionBottom;
  setMask(RegionOf(WizardWindowRegion(kLoadRegionBottom, kLoadRegionRight)));
  host_.FocusMainWindow();
}

// Changes the window over to a new page. The order counts: hide the old page, place the new
// controls, set their stacking, then the height, and last the buttons, which must end up above
// everything raised before. Pages put in their own values afterwards.
void frmWizard1::ApplyLayout(const WizardPageLayout& l) {
  HideWizardPageControls();
  for (int i = 0; i < kWizardRows; ++i) {
    const auto k = static_cast<size_t>(i);
    Place(Option[k], l.Option[k]);
    if (l.Bild[k].picture) LoadPicture(Bild[k], *l.Bild[k].picture);
    Place(Bild[k], l.Bild[k]);
    Place(HGOption[k], l.HGOption[k]);
    Place(Label[k], l.Label[k]);
    // Clears what was typed on an earlier page, since the same spin boxes serve all pages. A value
    // set before the layout would be lost here.
    if (l.EingabeDbl[k].shown) EingabeDbl[k]->setValue(0);
    Place(EingabeDbl[k], l.EingabeDbl[k]);
    Place(LabelEinheit[k], l.LabelEinheit[k]);
  }
  for (int k = 0; k < 2; ++k) Place(FrageLabel[static_cast<size_t>(k)], l.FrageLabel[static_cast<size_t>(k)]);
  // The steps run in order and each raises its control to the top, so the last step wins. raise()
  // only reorders siblings: a picture in HGBild cannot rise above an option on the window.
  for (const WizardFrontStep& step : l.front) {
    const auto i = static_cast<size_t>(step.index);
    switch (step.array) {
      case WizardArray::kOption: Option[i]->raise(); break;
      case WizardArray::kBild: Bild[i]->raise(); break;
      case WizardArray::kHGOption: HGOption[i]->raise(); break;
      case WizardArray::kLabel: Label[i]->raise(); break;
      case WizardArray::kEingabeDbl: EingabeDbl[i]->raise(); break;
      case WizardArray::kLabelEinheit: LabelEinheit[i]->raise(); break;
      // There are only two question labels, so a higher index is held to the second: index 5
      // raises FrageLabel[1]. The other arrays are not clamped and need an index below
      // kWizardRows.
      case WizardArray::kFrageLabel: FrageLabel[std::min<size_t>(i, 1)]->raise(); break;
    }
  }
  SetWindowHeight(l.windowHeight);
  PlaceWizardButtons(l.buttons);
}

// The mask has to follow each height. Kept from a page 300 high, it would cut off the lowest 100
// rows of a page 400 high.
void frmWizard1::SetWindowHeight(int32_t height) {
  regionHeight_ = height;
  resize(kWizardWindowWidth, height);
  setMask(RegionOf(WizardWindowRegion(height)));
}

void frmWizard1::PlaceWizardButtons(const WizardButtonPlacement& b) {
  HeadPicture->move(-2, 2);
  BottomPicture->move(-2, b.bottomY);
  // The strip is raised first and the buttons after it; the other way round it would cover them.
  BottomPicture->raise();
  const int top = b.ButtonTop();
  auto place = [top](QPushButton* button, bool shown, int left, int32_t tip) {
    if (!shown) {
      button->hide();
      return;
    }
    button->move(left, top);
    // A finished machine job's lock is lifted by the next page's buttons.
    button->setEnabled(true);
    button->setToolTip(Q(LoadResText(tip)));
    button->show();
    button->raise();
  };
  place(CmdBack, b.back, WizardButtonPlacement::kBackLeft, texts::kWizardTipBack);
  place(CmdAbbrechen, b.cancel, WizardButtonPlacement::kCancelLeft, texts::kWizardTipCancel);
  place(CmdFragezeichen, b.help, WizardButtonPlacement::kHelpLeft, texts::kWizardTipHelp);
  if (b.next) CmdNext->setEnabled(true);
  place(CmdNext, b.next, WizardButtonPlacement::kNextLeft, texts::kWizardTipNext);
  // Every control on the window lies above the strip.
  for (QWidget* w : {static_cast<QWidget*>(NotAusHome), static_cast<QWidget*>(NotAusSpindel),
                     static_cast<QWidget*>(HilfePopUpButton)})
    if (w->isVisible()) w->raise();
  // Has to come last: the placement above has just shown and enabled the buttons, and while a
  // machine job runs the lock must win.
  if (gWizardMachineBusy) LockNavigation();
}

// There is no matching unlock. The buttons return when PlaceWizardButtons runs with
// gWizardMachineBusy false.
void frmWizard1::LockNavigation() {
  for (QPushButton* b : {CmdBack, CmdAbbrechen, CmdFragezeichen, CmdNext}) {
    b->setEnabled(false);
    b->hide();
  }
}

// Only hides: texts, values and enabled states survive. The navigation buttons and the head are
// not touched.
void frmWizard1::HideWizardPageControls() {
  UnloadHintBubble();
  for (int i = 0; i < kWizardRows; ++i) {
    Label[i]->hide();
    EingabeDbl[i]->hide();
    LabelEinheit[i]->hide();
    Option[i]->hide();
    HGOption[i]->hide();
    Bild[i]->hide();
  }
  FrageLabel[0]->hide();
  FrageLabel[1]->hide();
  Combo[0]->hide();
  NotAusHome->hide();
  NotAusSpindel->hide();
  HilfePopUpButton->hide();
}

void frmWizard1::SetWizardTopmost() {
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Qt hides a window whose flags change, so it has to be shown again. A window that was hidden
  // before the call is shown as well.
  if (!isVisible()) show();
  raise();
}

// The head texts are set and the page fitted before show(), so the window appears in its final
// size. The focus comes after it, because isVisible() is false for a button in a window not yet
// shown.
void frmWizard1::ShowAndPlace() {
  UpdateHeadLabels();
  pageGrowth_ = FitWizardPageToTexts(*this);
  show();
  move(gWizardLeft, gWizardTop);
  raise();
  if (CmdNext->isVisible()) CmdNext->setFocus();
}

void frmWizard1::UpdateHeadLabels() {
  std::string kind;
  if (gWizardKind == kWizardKindCommissioning) kind = LoadResText(texts::kKindCommissioning);
  else if (gWizardKind == kWizardKindPartDesign) kind = LoadResText(texts::kKindPartDesign);
  // TopLabel[2] carries the same text as TopLabel[0], one pixel further right and down, and serves
  // as its shadow. Any other kind of wizard leaves both empty.
  TopLabel[2]->setGeometry(16, 17, 256, 50);
  TopLabel[2]->setText(Q(kind));
  TopLabel[0]->setGeometry(15, 16, 256, 50);
  TopLabel[0]->setStyleSheet("color: rgb(235, 170, 35);");
  TopLabel[0]->setText(Q(kind));
  TopLabel[1]->setGeometry(15, 5, 200, TopLabel[1]->height());
  TopLabel[1]->setStyleSheet("color: rgb(0, 105, 160);");
  TopLabel[1]->setText(QString("(%1)").arg(gWizardPage));
  // Applies pending style and font settings now, so that WizardTitleRect measures with the fonts
  // that will be drawn.
  TopLabel[3]->ensurePolished();
  TopLabel[0]->ensurePolished();
  TopLabel[3]->setGeometry(WizardTitleRect(*TopLabel[3], *TopLabel[0], width()));
  // Raised from back to front: the shadow has to come before TopLabel[0], or it would cover it.
  for (int i : {2, 0, 1, 3}) {
    TopLabel[i]->setEnabled(true);
    TopLabel[i]->show();
    TopLabel[i]->raise();
  }
}

void frmWizard1::LoadPicture(QLabel* image, const std::string& file) { image->setPixmap(WizardPicture(file)); }

void frmWizard1::Combo_Click() {
  const int p = Combo[0]->currentIndex();
  // An entry shown shortened is whole in the list's tool tip.
  Combo[0]->setToolTip(Combo[0]->itemData(p, Qt::ToolTipRole).toString());
  if (gWizardPage == 104) {
    // The picture names count from 1: index 3 loads 0104_Modell4.gif. An index outside 0 to 9
    // keeps the picture already shown.
    if (p >= 0 && p <= 9)
      LoadPicture(Bild[0], gWizardPictureFolder + "0104_Modell" + std::to_string(p + 1) + ".gif");
    return;
  }
  if (gWizardPage != 12) return;
  host_.SetBusyPointer(true);
  // Comes before the range check, so choosing an entry without an element still redraws the
  // drawing, but marks nothing.
  host_.RedrawDrawing();
  host_.SetBusyPointer(false);
  // List entry 0 has no element, so the list runs one ahead of referenceEntries_: with five
  // entries, indexes 1 to 5 are valid and index 1 means referenceEntries_[0].
  if (p < 1 || static_cast<size_t>(p) > referenceEntries_.size()) return;
  gSelectedElement = referenceEntries_[static_cast<size_t>(p - 1)].element;
  host_.HighlightSelectedElement(-1);
}

// Reads the window's and button's positions at the moment of the call, so the page must already be
// placed. On pages other than 114 and 119 the guard is made with no rectangle.
std::unique_ptr<ScopedPointerConfinement> frmWizard1::ClipCursorToWizardEStop(PointerConfiner& confiner) {
  QPushButton* button = gWizardPage == 114 ? NotAusHome : gWizardPage == 119 ? NotAusSpindel : nullptr;
  std::optional<WizardScreenRect> rect;
  if (button != nullptr)
    rect = WizardConfinementRect(gWizardPage, x(), y(),
                                 {button->x(), button->y(), button->width(), button->height()});
  return std::make_unique<ScopedPointerConfinement>(confiner, rect);
}

void frmWizard1::CmdNext_Click() {
  // Disabled before the handler runs, so a second click during a long step cannot advance twice.
  // PlaceWizardButtons enables it again when the next page shows it.
  CmdNext->setEnabled(false);
  if (handlers_.next) handlers_.next();
}

void frmWizard1::CmdBack_Click() {
  if (handlers_.back) handlers_.back();
}

void frmWizard1::CmdAbbrechen_Click() {
  if (handlers_.cancel) handlers_.cancel();
}

void frmWizard1::CmdFragezeichen_Click() {
  if (gWizardMachineBusy) return;
  host_.ShowHelpContents();
}

void frmWizard1::HilfePopUpButton_Click() {
  // LockNavigation does not hide this button, so this check is what keeps help closed during a
  // machine job.
  if (gWizardMachineBusy) return;
  host_.ShowHelpTopic(kSupportTopic);
}

void frmWizard1::mousePressEvent(QMouseEvent* event) {
  UnloadHintBubble();
  if (event->button() != Qt::LeftButton) return;
  // Remembers where the pointer holds the window: pointer at 500,300 and window at 420,250 give an
  // offset of 80,50. When the pointer then moves to 510,320, the window goes to 430,270.
  dragOffset_ = event->globalPosition().toPoint() - pos();
}

void frmWizard1::mouseMoveEvent(QMouseEvent* event) {
  if (dragOffset_ && (event->buttons() & Qt::LeftButton)) move(event->globalPosition().toPoint() - *dragOffset_);
}

void frmWizard1::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragOffset_ || event->button() != Qt::LeftButton) return;
  dragOffset_.reset();
  host_.FocusMainWindow();
  // ShowAndPlace reads this position, so the following pages open where the user dropped the
  // window.
  gWizardLeft = x();
  gWizardTop = y();
}

void frmWizard1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The test pages keep the focus on their stop button: handed to the main
  // window, it would take the homing test's stop with it.
  if (gWizardPage == 114 || gWizardPage == 119) return;
  host_.FocusMainWindow();
}

bool frmWizard1::KeyboardFocusLeft() const {
  // A window that takes no keyboard focus (the hint bubble) takes nothing
  // from the button, even where the platform calls it active.
  const QWidget* now = QApplication::activeWindow();
  // While another program is in front, activeWindow() is null, and that counts as a loss.
  return now == nullptr || !(now->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

// Both conditions are needed: the page is also on display before and after its test, when there is
// nothing to stop.
bool frmWizard1::HomingTestRuns() const { return gWizardMachineBusy && gWizardPage == 114; }
bool frmWizard1::SpindleTestRuns() const { return gWizardMachineBusy && gWizardPage == 119; }

// The same event reports gaining and losing activation. A gain only refreshes the head; a loss may
// stop the homing test and puts the window on top again.
void frmWizard1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    UpdateHeadLabels();
    return;
  }
  // The window losing its activation takes the stop button's focus: where
  // the pointer cannot be kept on the button, this is how a click elsewhere
  // shows, and it stops the homing test as the button's own loss does.
  if (HomingTestRuns() && KeyboardFocusLeft() && handlers_.homingStop) handlers_.homingStop();
  // The check matters because SetWizardTopmost would bring a hidden window back.
  if (isVisible()) SetWizardTopmost();
}

void frmWizard1::closeEvent(QCloseEvent* event) {
  // Closed during a test, the window would leave the machine running with
  // no stop on the screen: the close stops the test instead, and the window
  // stays until the test has ended and its page has moved on.
  if (HomingTestRuns() || SpindleTestRuns()) {
    if (HomingTestRuns() && handlers_.homingStop) handlers_.homingStop();
    if (SpindleTestRuns() && handlers_.spindleStop) handlers_.spindleStop();
    // Ignoring the event keeps the window open; the base class is not called, as it would accept
    // the close.
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

// Guards the two stop buttons. One loss of activation can reach homingStop here and through
// changeEvent, so the handler has to bear repeated calls.
bool frmWizard1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  // Only a running test is stopped: hiding the button after it also takes
  // its focus. Every loss of the focus counts, the window's too.
  if (watched == NotAusHome && (t == QEvent::KeyPress || t == QEvent::FocusOut)) {
    // A focus change within the window stops the test at once. When only the window lost
    // activation, KeyboardFocusLeft decides, so that the hint bubble does not end the test.
    const bool windowOnly =
        t == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
    if (HomingTestRuns() && (!windowOnly || KeyboardFocusLeft()) && handlers_.homingStop) handlers_.homingStop();
    // Key presses are swallowed, test or no test, so Tab cannot move the focus and Space cannot
    // click. A focus loss is passed on for the button to deal with.
    return t == QEvent::KeyPress;
  }
  // The spindle stops as the mouse goes down, not on release. The press is passed on, so the
  // finished click can call spindleStop a second time. Losing the focus does not stop the spindle.
  if (watched == NotAusSpindel && (t == QEvent::KeyPress || t == QEvent::MouseButtonPress)) {
    if (gWizardMachineBusy && handlers_.spindleStop) handlers_.spindleStop();
    return t == QEvent::KeyPress;
  }
  return QWidget::eventFilter(watched, event);
}
