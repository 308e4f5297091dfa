// The older manual-control window's controls: its frames, buttons, labels
// and ribbons in a plain grid.
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/ui/frm_zarn_hand.h"
#include "machine/ui/frm_zarn_hand_neu_parts.h"

using zarn_hand::Q;
using zarn_hand::Text;

namespace {

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

QPushButton* Button(const char* name, const QString& caption) { return Named(new QPushButton(caption), name); }
QLabel* Label(const char* name, const QString& text = {}) { return Named(new QLabel(text), name); }
QGroupBox* Frame(const char* name, int32_t caption) { return Named(new QGroupBox(Text(caption)), name); }
QFrame* Drawing(const char* name, QFrame::Shape shape) {
  auto* f = Named(new QFrame, name);
  f->setFrameShape(shape);
  return f;
}
// A ribbon: a button that stays pressed until clicked again.
QPushButton* Ribbon(const char* name, const QString& caption) {
  QPushButton* b = Button(name, caption);
  b->setCheckable(true);
  return b;
}

QFont Courier() {
  QFont f("Courier");
  f.setStyleHint(QFont::TypeWriter);
  return f;
}

}  // namespace

void frmZarnHand::BuildControls() {
  auto* top = new QGridLayout(this);

  auto* direct = Frame("Frame1", texts::kDirect);
  auto* dg = new QGridLayout(direct);
  cboEingaben = Named(new QLineEdit, "cboEingaben");
  cboEingaben->setFont(Courier());
  cboNext = Button("cboNext", "...");
  comOKBefehl = Button("comOKBefehl", Text(texts::kOk));
  comDelete = Button("comDelete", Text(texts::kDeleteShort));
  lstEingaben = Named(new QListWidget, "lstEingaben");
  lstEingaben->setFont(Courier());
  lstEingaben->hide();
  dg->addWidget(cboEingaben, 0, 0);
  dg->addWidget(cboNext, 0, 1);
  dg->addWidget(comOKBefehl, 0, 2);
  dg->addWidget(comDelete, 0, 3);
  dg->addWidget(lstEingaben, 1, 0, 1, 4);

  auto* position = Frame("Frame2", texts::kPosition);
  auto* pg = new QGridLayout(position);
  lblX = Label("lblX", "X");
  lblY = Label("lblY", "Y");
  lblZ = Label("lblZ", "Z");
  Label5 = Label("Label5", "U");
  lblXKoord = Label("lblXKoord", "0.00");
  lblYKoord = Label("lblYKoord", "0.00");
  lblZKoord = Label("lblZKoord", "0.00");
  lblUKoord = Label("lblUKoord", "0.00");
  QLabel* letters[] = {lblX, lblY, lblZ, Label5};
  QLabel* values[] = {lblXKoord, lblYKoord, lblZKoord, lblUKoord};
  for (int i = 0; i < 4; ++i) {
    QFont f = values[i]->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    letters[i]->setFont(f);
    values[i]->setFont(f);
    values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    values[i]->setMinimumWidth(110);
    pg->addWidget(letters[i], i, 0);
    pg->addWidget(values[i], i, 1);
  }
  Label6 = Label("Label6", Text(texts::kReferenceModeLabel));
  txtAbsRel = Label("txtAbsRel", Text(texts::kAbsolute));
  Label7 = Label("Label7", Text(texts::kWorkZeroShortLabel));
  txtWNP = Label("txtWNP");
  txtBemRef = Label("txtBemRef");
  Label8 = Label("Label8", Text(texts::kToolNumber));
  lblToolNumber = Label("lblToolNumber");
  comRefVor = Button("comRefVor", "<");
  comRefRueck = Button("comRefRueck", ">");
  pg->addWidget(Label6, 0, 2);
  pg->addWidget(txtAbsRel, 0, 3, 1, 3);
  pg->addWidget(Label7, 1, 2);
  pg->addWidget(comRefVor, 1, 3);
  pg->addWidget(txtWNP, 1, 4);
  pg->addWidget(comRefRueck, 1, 5);
  pg->addWidget(txtBemRef, 2, 2, 1, 4);
  pg->addWidget(Label8, 3, 2);
  pg->addWidget(lblToolNumber, 3, 3, 1, 3);
  // The unit notes of lathe operation lie over the Y and U rows (placed at
  // the first showing, when the rows have their sizes).
  for (size_t i = 0; i < 2; ++i) {
    lblUnit[i] = Label(i == 0 ? "lblUnit(0)" : "lblUnit(1)");
    lblUnit[i]->setParent(position);
    lblUnit[i]->hide();
  }

  auto* hand = Frame("Frame3", texts::kManualOperation);
  auto* hg = new QGridLayout(hand);
  comZarnZurueck = Button("comZarnZurueck", "Y+");
  comZarnVor = Button("comZarnVor", "Y-");
  comZarnLinks = Button("comZarnLinks", "X-");
  comZarnRechts = Button("comZarnRechts", "X+");
  comZarnHoch = Button("comZarnHoch", "Z+");
  comZarnRunter = Button("comZarnRunter", "Z-");
  comZarnPlus = Button("comZarnPlus", "U+");
  comZarnMinus = Button("comZarnMinus", "U-");
  comStop = Button("comStop", "STOP");
  hg->addWidget(comZarnZurueck, 0, 1);
  hg->addWidget(comZarnLinks, 1, 0);
  hg->addWidget(comStop, 1, 1);
  hg->addWidget(comZarnRechts, 1, 2);
  hg->addWidget(comZarnVor, 2, 1);
  hg->addWidget(comZarnHoch, 0, 4);
  hg->addWidget(comZarnRunter, 2, 4);
  hg->addWidget(comZarnPlus, 0, 6);
  hg->addWidget(comZarnMinus, 2, 6);
  for (size_t i = 0; i < 6; ++i)
    lblCursorKeys[i] = Label(("lblCursorKeys(" + std::to_string(i) + ")").c_str());
  hg->addWidget(lblCursorKeys[0], 1, 3);
  hg->addWidget(lblCursorKeys[1], 1, 5);
  hg->addWidget(lblCursorKeys[2], 3, 1);
  hg->addWidget(lblCursorKeys[3], 4, 1);
  hg->addWidget(lblCursorKeys[4], 3, 4);
  hg->addWidget(lblCursorKeys[5], 4, 4);
  Line1 = Drawing("Line1", QFrame::VLine);
  Line2 = Drawing("Line2", QFrame::VLine);
  Line3 = Drawing("Line3", QFrame::VLine);
  Shape3 = Drawing("Shape3", QFrame::Box);
  hg->addWidget(Line1, 0, 3, 3, 1);
  hg->addWidget(Line2, 0, 5, 3, 1);
  hg->addWidget(Line3, 0, 7, 3, 1);
  hg->addWidget(Shape3, 3, 6, 2, 1);

  auto* automation = Frame("Frame4", texts::kAutomation);
  auto* ag = new QGridLayout(automation);
  comZarnHome = Button("comZarnHome", "Pos1");
  comZarnWSNull = Button("comZarnWSNull", Text(texts::kWorkZeroShortLabel));
  comZarnWSNullTab = Button("comZarnWSNullTab", "Tab");
  comZarnWZL = Button("comZarnWZL", "#");
  comZarnAusspann = Button("comZarnAusspann", "Entf");
  comZarnAnreissen = Button("comZarnAnreissen", "F11");
  comZarnTeachIn = Button("comZarnTeachIn", "Einfg");
  comZarnRun = Button("comZarnRun", "Alt+A");
  comToolMeasure = Button("comToolMeasure", "T");
  ssrSelWheel = Ribbon("ssrSelWheel", "H");
  QPushButton* functions[] = {comZarnHome,    comZarnWSNull, comZarnWSNullTab, comZarnWZL,     comZarnAusspann,
                              comZarnAnreissen, comZarnTeachIn, comZarnRun,      comToolMeasure, ssrSelWheel};
  for (int i = 0; i < 10; ++i) ag->addWidget(functions[i], i / 2, i % 2);

  auto* settings = Frame("Frame5", texts::kSettingsTab);
  auto* sg = new QGridLayout(settings);
  Label1 = Label("Label1", "F:");
  lblSpeed = Label("lblSpeed", "0");
  Label2 = Label("Label2", "S:");
  lblDrehSpeed = Label("lblDrehSpeed", "0");
  sg->addWidget(Label1, 0, 0);
  sg->addWidget(lblSpeed, 0, 1);
  sg->addWidget(Label2, 1, 0);
  sg->addWidget(lblDrehSpeed, 1, 1);

  auto* time = Frame("Frame6", texts::kTimeNeeded);
  auto* tl = new QHBoxLayout(time);
  sitmEdit1 = Named(new QLineEdit("00:00:00"), "sitmEdit1");
  sitmEdit1->setReadOnly(true);
  tl->addWidget(sitmEdit1);

  auto* feed = Frame("Frame7", texts::kFeed);
  auto* fl = new QHBoxLayout(feed);
  lblVorschub = Label("lblVorschub", "0.0");
  Label3 = Label("Label3", Text(texts::kMmPerSecond));
  fl->addWidget(lblVorschub);
  fl->addWidget(Label3);

  auto* relays = Frame("fraZarnRelais", texts::kRelays);
  auto* rg = new QGridLayout(relays);
  for (size_t i = 0; i < 6; ++i) {
    const std::string name = "comRelais" + std::to_string(i + 1);
    comRelais[i] = Named(new QCheckBox(i < 5 ? QString::number(i + 1) : Text(texts::kUnitShort)), name.c_str());
    rg->addWidget(comRelais[i], static_cast<int>(i % 3), static_cast<int>(i / 3));
  }
  ribPlus = Ribbon("ribPlus", "+");
  ribMinus = Ribbon("ribMinus", "-");
  Label4 = Label("Label4", "U");
  lblSPG = Label("lblSPG", Text(texts::kUst));
  lblSpannung = Label("lblSpannung", "0");
  rg->addWidget(ribPlus, 0, 2);
  rg->addWidget(Label4, 1, 2, Qt::AlignCenter);
  rg->addWidget(ribMinus, 2, 2);
  rg->addWidget(lblSPG, 3, 0);
  rg->addWidget(lblSpannung, 3, 1);

  fraMeldung = Frame("fraMeldung", texts::kMessage);
  auto* mg = new QGridLayout(fraMeldung);
  comZarnF5 = Button("comZarnF5", Text(texts::kWithExecution));
  comZarnF6 = Button("comZarnF6", Text(texts::kWithoutExecution));
  comZarnF7 = Button("comZarnF7", Text(texts::kStepwise));
  comZarnF8 = Button("comZarnF8", Text(texts::kRun));
  txtZarn1[0] = Label("txtZarn1(0)", Text(texts::kXAxisToMachineZero));
  txtZarn1[1] = Label("txtZarn1(1)", Text(texts::kUntilLimitSwitchPressed));
  txtCNC1 = Label("txtCNC1", Text(texts::kMachineRuns));
  txtCNC2 = Label("txtCNC2", Q(FormatResText1(texts::kProgramResumesAt, "14:35")));
  txtEinzel = Label("txtEinzel", Text(texts::kSingleStep));
  txtLauf = Label("txtLauf", Text(texts::kRun));
  Frame8 = Drawing("Frame8", QFrame::Box);
  Shape2 = Drawing("Shape2", QFrame::Box);
  mg->addWidget(txtCNC1, 0, 0, 1, 4);
  mg->addWidget(txtCNC2, 1, 0, 1, 4);
  mg->addWidget(txtZarn1[0], 2, 0, 1, 4);
  mg->addWidget(txtZarn1[1], 3, 0, 1, 4);
  mg->addWidget(txtEinzel, 4, 0, 1, 2);
  mg->addWidget(txtLauf, 4, 2, 1, 2);
  QPushButton* runMode[] = {comZarnF5, comZarnF6, comZarnF7, comZarnF8};
  for (int i = 0; i < 4; ++i) mg->addWidget(runMode[i], 5, i);
  mg->addWidget(Frame8, 6, 0, 1, 2);
  mg->addWidget(Shape2, 6, 2, 1, 2);

  comOK = Button("comOK", Text(texts::kManualControlEnd));
  SSCommand1 = Button("SSCommand1", "?");

  // Left: position, hand operation, the command line; middle: automation,
  // settings, time and feed; right: relays, messages, help and the end.
  auto* left = new QVBoxLayout;
  left->addWidget(position);
  left->addWidget(hand);
  left->addWidget(direct);
  auto* middle = new QVBoxLayout;
  middle->addWidget(automation);
  middle->addWidget(settings);
  middle->addWidget(time);
  middle->addWidget(feed);
  middle->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(relays);
  right->addWidget(fraMeldung);
  right->addStretch(1);
  auto* end = new QHBoxLayout;
  end->addWidget(SSCommand1);
  end->addWidget(comOK, 1);
  right->addLayout(end);
  top->addLayout(left, 0, 0);
  top->addLayout(middle, 0, 1);
  top->addLayout(right, 0, 2);

  timerZarn = new QTimer(this);
  timerZarn->setObjectName("timerZarn");
  timerZarn->setInterval(100);
}
