/*
 * Turns keys, buttons and entry fields into requests for a drilling session that runs as a job on
 * the machine thread. Activate installs the view and the joystick source and then starts the job;
 * the input handlers post DrillingRequests to session_, and the job's output comes back through
 * View, which posts it to the window thread. The two threads share the depth text, guarded by the
 * view's mutex, and the atomic visible flag. Leave only asks the session to end, while the
 * destructor waits for it, because the job uses members of this window.
 */
#include "machine/ui/frm_bohren.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "core/ui/posted_call.h"
#include "core/ui/res_text_qt.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/zero_points.h"
#include "machine/state.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {


// The number at the start of a typed coordinate, a decimal comma read as the
// point and blanks inside skipped; 0 when the text starts with none.
double TypedValue(const QString& text) {
  // "1 2.5" becomes "12.5". A character outside Latin-1 turns into a zero character.
  std::string s;
  for (QChar c : text)
    if (c != ' ') s.push_back(static_cast<char>(c.toLatin1()));
  return TypedNumber(s);
}

}  // namespace

// What the mode's job shows, posted to the window thread; the depth text is
// kept under a lock so the job reads what was typed last.
class frmBohren::View final : public DrillingView {
 public:
  explicit View(frmBohren& w) : w_(&w) {}
  bool IsVisible() override { return visible; }
  void ShowPosition(int axis, const std::string& text) override {
    Post([axis, text](frmBohren& w) {
      QLabel* l = axis == 0 ? w.lblXKoor : axis == 1 ? w.lblYKoor : w.lblZKoor;
      l->setText(QString::fromStdString(text));
    });
  }
  // Opens no box: the text goes to the status line, and the operator has nothing to confirm.
  void ShowMessageBox(const std::string& title, const std::string& text) override {
    Post([title, text](frmBohren& w) { w.lblStatus->setText(QString::fromStdString(title + ": " + text)); });
  }
  std::string DepthText() override {
    std::lock_guard<std::mutex> lock(mu);
    return depth;
  }
  void SetDepthText(const std::string& text) override {
    {
      std::lock_guard<std::mutex> lock(mu);
      depth = text;
    }
    // Posted after the lock is released: setText fires textChanged, whose handler locks mu itself,
    // and a std::mutex must not be locked twice by one thread.
    Post([text](frmBohren& w) { w.txtZTiefe->setText(QString::fromStdString(text)); });
  }
  void ShowConnected(bool connected) override {
    // A connected state empties the status line, so it also removes an earlier message.
    Post([connected](frmBohren& w) {
      w.lblStatus->setText(connected ? QString() : ResQ(texts::kMachineNotReadyOrConnected));
    });
  }

  // Written by the window thread and read by the job, hence atomic.
  std::atomic<bool> visible{false};
  std::mutex mu;
  std::string depth = "0.00";

 private:
  template <class F>
  void Post(F f) {
    // The call runs later, when the window may be gone; the QPointer is then null and the call
    // does nothing.
    QPointer<frmBohren> w = w_;
    PostCall(w_, [w, f] { if (w) f(*w); });
  }
  frmBohren* w_;
};

frmBohren::frmBohren(ZarnMachineThread& machine, QWidget* owner)
    : QDialog(owner), machine_(machine), view_(std::make_unique<View>(*this)) {
  setObjectName("frmBohren");
  setModal(false);
  auto* top = new QVBoxLayout(this);

  auto* position = new QGroupBox(ResQ(texts::kAbsolutePositionToWorkZero), this);
  auto* pg = new QGridLayout(position);
  lblXKoor = new QLabel("0.00", position);
  lblYKoor = new QLabel("0.00", position);
  lblZKoor = new QLabel("0.00", position);
  int row = 0;
  for (auto [name, label] : {std::pair{"X", lblXKoor}, {"Y", lblYKoor}, {"Z", lblZKoor}}) {
    pg->addWidget(new QLabel(name, position), row, 0);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(120);
    QFont f = label->font();
    f.setPointSize(f.pointSize() * 2);
    label->setFont(f);
    pg->addWidget(label, row++, 1);
  }
  top->addWidget(position);

  auto* input = new QGroupBox(ResQ(texts::kInput), this);
  auto* ig = new QGridLayout(input);
  txtXKoor = new QLineEdit("0.00", input);
  txtYKoor = new QLineEdit("0.00", input);
  txtZTiefe = new QLineEdit("0.00", input);
  row = 0;
  for (auto [name, edit] : {std::pair{"X", txtXKoor}, {"Y", txtYKoor}, {"T", txtZTiefe}}) {
    ig->addWidget(new QLabel(name, input), row, 0);
    ig->addWidget(edit, row++, 1);
    edit->installEventFilter(this);
  }
  top->addWidget(input);

  auto* settings = new QGroupBox(ResQ(texts::kCircularArraySettings), this);
  auto* sg = new QGridLayout(settings);
  optBohrModus[0] = new QRadioButton(ResQ(texts::kDrillingMode), settings);
  optBohrModus[1] = new QRadioButton(ResQ(texts::kSetUpMode), settings);
  optBohrModus[0]->setChecked(true);
  sg->addWidget(optBohrModus[0], 0, 0, 1, 2);
  sg->addWidget(optBohrModus[1], 1, 0, 1, 2);
  sg->addWidget(new QLabel(ResQ(texts::kReferenceModeLabel), settings), 2, 0);
  lblAbsRel = new QLabel(ResQ(texts::kAbsolute), settings);
  sg->addWidget(lblAbsRel, 2, 1);
  sg->addWidget(new QLabel(ResQ(texts::kWorkZeroShortLabel), settings), 3, 0);
  auto* zp = new QHBoxLayout;
  cmdWnpPlusMinus[0] = new QPushButton("<", settings);
  cmdWnpPlusMinus[1] = new QPushButton(">", settings);
  lblWnpNum = new QLabel("1", settings);
  zp->addWidget(cmdWnpPlusMinus[0]);
  zp->addWidget(lblWnpNum);
  zp->addWidget(cmdWnpPlusMinus[1]);
  sg->addLayout(zp, 3, 1);
  lblWnpBemerkung = new QLabel(settings);
  sg->addWidget(lblWnpBemerkung, 4, 0, 1, 2);
  top->addWidget(settings);

  auto* legend = new QGroupBox(ResQ(texts::kExplanations), this);
  auto* lg = new QVBoxLayout(legend);
  // The eight legend lines use consecutive text ids, 4357 to 4364, so these must stay together and
  // in this order.
  for (int i = 0; i < 8; ++i) lg->addWidget(new QLabel(ResQ(4357 + i), legend));
  top->addWidget(legend);

  lblStatus = new QLabel(this);
  lblStatus->setWordWrap(true);
  top->addWidget(lblStatus);
  cmdBohrExit = new QPushButton(ResQ(texts::kDrillingEndEsc), this);
  top->addWidget(cmdBohrExit);

  // With the filter on every child, the shortcuts work wherever the focus is. The entry fields
  // already have it; installing it again only moves it to the front, so it still runs once per
  // event.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  for (int i = 0; i < 2; ++i) {
    connect(cmdWnpPlusMinus[i], &QPushButton::clicked, this, [this, i] { ChooseZeroPoint(i); });
    // Connected after the first setChecked, so building the window posts no request.
    connect(optBohrModus[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // A change toggles both buttons; the one going off is skipped, which leaves one request per
      // change.
      if (!on) return;
      session_.Post({DrillingRequest::kMode, i == 0 ? -1 : 0});
      FocusField(focusField_);
    });
  }
  connect(cmdBohrExit, &QPushButton::clicked, this, [this] { close(); });
  // textChanged fires for typing and for setText alike, so the job's copy follows every change of
  // the field.
  connect(txtZTiefe, &QLineEdit::textChanged, this, [this](const QString& t) {
    std::lock_guard<std::mutex> lock(view_->mu);
    view_->depth = TrimBlanks(t.toStdString());
  });
  // Comes last because it writes to labels created above.
  Form_Load();
}

frmBohren::~frmBohren() {
  // The mode's job works on this window's session and view until it ends:
  // it is asked to leave and waited for, and stopped when the leaving steps
  // take longer than the link usually answers.
  if (!sessionOver_->load()) {
    session_.Leave();
    // If the session has not ended by itself within this wait, the job is told to stop; the loop
    // below then holds until its flag is set.
    if (!machine_.WaitUntilIdle(5000)) machine_.RequestStop();
    while (!sessionOver_->load()) machine_.WaitUntilIdle(100);
  }
  // Taken out only after the job is over, since until then it may still use the view and the
  // stick.
  InstallDrillingView(nullptr);
  InstallJoystickSource(nullptr);
}

void frmBohren::Form_Load() {
  setWindowTitle(ResQ(texts::kManualControlDrilling));
  InitDrillingModeState();
  BohrenBuildJoyZones(0, 65535);
  gJogSpeedTable = {0, 2, 4, 16, 64, 125};
  SetAbsRel(0);
  ShowZeroPoint();
}

void frmBohren::Activate() {
  // A second call while the session runs only brings the window forward; one session must not be
  // run by two jobs.
  if (session_.Running()) {
    raise();
    activateWindow();
    return;
  }
  InstallDrillingView(view_.get());
  // Made on the first activation and kept for later ones; a source given from outside takes
  // precedence.
  if (!joystick_) joystick_ = MakeLinuxJoystickSource();
  InstallJoystickSource(givenStick_ ? givenStick_ : joystick_.get());
  // Set before the job starts, so the session never finds the window marked as hidden at its
  // beginning.
  view_->visible = true;
  show();
  txtXKoor->setFocus();
  txtXKoor->selectAll();
  QPointer<frmBohren> self = this;
  // Each job gets its own flag, shared with the window. It becomes sessionOver_ only when the job
  // is accepted, so after a refused start the destructor does not wait for a job that never ran.
  auto over = std::make_shared<std::atomic<bool>>(false);
  const int16_t taken = machine_.StartJob(
      [this, over] {
        session_.Run();
        // The job's last step: once this is set, the destructor may go on and the session and view
        // may disappear.
        over->store(true);
        return int16_t{0};
      },
      [self](int16_t) {
        // The mode is left: the zero points and settings it changed are kept.
        SaveAllSettings();
        // The window may have been destroyed before this runs; the settings are saved either way.
        if (self) self->hide();
      });
  if (taken == 0)
    sessionOver_ = over;
  else
    lblStatus->setText(ResQ(texts::kMachineNotReadyOrConnected));
}

// Does not wait: the window hides at once while the session may still be ending, and the job's
// closing step hides it again without effect.
void frmBohren::Leave() {
  view_->visible = false;
  if (session_.Running()) session_.Leave();
  hide();
}

void frmBohren::closeEvent(QCloseEvent* event) {
  Leave();
  event->accept();
}

// 0 is absolute and any other value relative; the R key sets -1. The value goes out with each move
// request.
void frmBohren::SetAbsRel(int16_t value) {
  absRel_ = value;
  lblAbsRel->setText(ResQ(value ? texts::kRelative : texts::kAbsolute));
}

void frmBohren::ShowZeroPoint() {
  // With no zero point chosen, number 1 is shown, but gCurrentZeroPointNo itself is not changed.
  const int16_t n = gCurrentZeroPointNo >= 1 ? gCurrentZeroPointNo : 1;
  lblWnpNum->setText(QString::number(n));
  lblWnpBemerkung->setText(QString::fromStdString(gZeroPointTable[static_cast<size_t>(n)].remark));
}

void frmBohren::ChooseZeroPoint(int index) {
  // Stays within 1 to 20: ">" at 20 gives 20 again, "<" at 1 gives 1. The request is posted even
  // when the number has not changed.
  const int n = std::clamp(gCurrentZeroPointNo + (index == 1 ? 1 : -1), 1, 20);
  gCurrentZeroPointNo = static_cast<int16_t>(n);
  ShowZeroPoint();
  session_.Post({DrillingRequest::kZeroPoint, n});
  FocusField(focusField_);
}

void frmBohren::FocusField(int field) {
  QLineEdit* e = field == 0 ? txtXKoor : field == 1 ? txtYKoor : txtZTiefe;
  // Noted here because Enter and the return from buttons go by this number: 0 for X, 1 for Y, 2
  // for the depth.
  focusField_ = field;
  e->setFocus();
  e->selectAll();
}

void frmBohren::EnterCoordinates() {
  // Bit 1 stands for X and bit 2 for Y. An empty X field leaves 3 & 2 = 2, so only Y is moved;
  // with both empty nothing is posted.
  int mask = 3;
  const QString xt = txtXKoor->text().trimmed(), yt = txtYKoor->text().trimmed();
  if (xt.isEmpty()) mask &= 2;
  if (yt.isEmpty()) mask &= 1;
  if (mask == 0) return;
  DrillingRequest r{DrillingRequest::kMove, mask, absRel_};
  r.x = TypedHundredths(TypedValue(xt));
  r.y = TypedHundredths(TypedValue(yt));
  session_.Post(r);
}

// Returns true when the key is used up and false when the focused widget should have it. The order
// matters: a running movement is dealt with before any shortcut.
bool frmBohren::HandleKey(int key, Qt::KeyboardModifiers mods) {
  if (key == Qt::Key_Tab) return false;
  const bool arrow = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
  // Left, up, right and down give 37 to 40. Every other key also ends up as 40, so code is valid
  // only when arrow is true.
  const int code = key == Qt::Key_Left ? 37 : key == Qt::Key_Up ? 38 : key == Qt::Key_Right ? 39 : 40;
  // While busy, any key except Tab asks for a stop and does nothing else, not even its shortcut.
  if (gManualBusy == -1) {
    BohrenAskKeyStop();
    return true;
  }
  // With a jog key active, an arrow posts its own code and any other key posts 0. Escape thus
  // closes the window only once gZarnJogKey is 0 again.
  if (gZarnJogKey != 0) {
    if (arrow) {
      if (gBohrbetrieb == -1) return false;
      session_.Post({DrillingRequest::kKey, code});
      return true;
    }
    session_.Post({DrillingRequest::kKey, 0});
    return true;
  }
  switch (key) {
    case Qt::Key_A: SetAbsRel(0); return true;
    case Qt::Key_R: SetAbsRel(-1); return true;
    case Qt::Key_Home: session_.Post({DrillingRequest::kReference, 15}); return true;
    case Qt::Key_Z: session_.Post({DrillingRequest::kReference, 4}); return true;
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_K: case Qt::Key_X: FocusField(0); return true;
    case Qt::Key_Y: FocusField(1); return true;
    case Qt::Key_T: FocusField(2); return true;
    case Qt::Key_N: session_.Post({DrillingRequest::kSetZeroHere, 0, 1}); return true;
    case Qt::Key_L: session_.Post({DrillingRequest::kClearDepth}); return true;
    case Qt::Key_End:
      // End without Ctrl stays the cursor key of the entry fields.
      if (!(mods & Qt::ControlModifier)) return false;
      session_.Post({DrillingRequest::kSetZeroHere, 0, 0});
      return true;
    case Qt::Key_F11: ChooseZeroPoint(0); return true;
    case Qt::Key_F12: ChooseZeroPoint(1); return true;
    // Goes through the radio button, whose toggled handler posts the mode. If that mode is already
    // on, nothing toggles and nothing is posted.
    case Qt::Key_B: optBohrModus[0]->setChecked(true); return true;
    case Qt::Key_E: optBohrModus[1]->setChecked(true); return true;
    default: break;
  }
  if (arrow) {
    // In this state the arrows are left to the entry field, where they move the cursor.
    if (gBohrbetrieb == -1) return false;
    session_.Post({DrillingRequest::kKey, code});
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // The depth request carries no value, since the depth text is kept in the view; in the other
    // fields Enter sends X and Y together.
    if (focusField_ == 2)
      session_.Post({DrillingRequest::kDepth});
    else
      EnterCoordinates();
    return true;
  }
  return false;
}

bool frmBohren::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // Keeps focusField_ right when the focus moves by mouse or Tab and not through FocusField.
    if (watched == txtXKoor) focusField_ = 0;
    if (watched == txtYKoor) focusField_ = 1;
    if (watched == txtZTiefe) focusField_ = 2;
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* k = static_cast<QKeyEvent*>(event);
  // Shortcuts come before the character check, so X or T typed in an entry field changes the field
  // and is not inserted.
  if (HandleKey(k->key(), k->modifiers())) return true;
  // The entry fields take digits, signs, the point, "$", blank and editing keys.
  if (qobject_cast<QLineEdit*>(watched) && !k->text().isEmpty()) {
    const QChar c = k->text().at(0);
    const bool ok = c.isDigit() || QString("+-.$ ").contains(c) || c.unicode() == 8 || !c.isPrint();
    if (!ok) return true;
  }
  return QDialog::eventFilter(watched, event);
}
