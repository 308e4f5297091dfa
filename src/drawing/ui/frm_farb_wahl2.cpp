// The layer and table colour dialog.
#include "drawing/ui/frm_farb_wahl2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mode_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "drawing/display/draw_frame.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/state.h"
#include "drawing/ui/color_picker.h"
#include "startup/state.h"

namespace {


// Standardwerte: layers 1 to 10, then the table.
constexpr std::array<int32_t, 10> kDefaultLayerColors = {
    0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x008080, 0x000000, 0x0000FF};
// Colours hold red in the low byte, then green, then blue, the order in which SetSwatch unpacks
// them. Here each is 0xC0, or 192, which gives a grey.
constexpr int32_t kDefaultTableColor = 0xC0C0C0;
// Keeps the three colour bytes and drops the top one: 0x02C0C0C0 becomes 0xC0C0C0.
constexpr int32_t kColorPropertyMask = 0xFFFFFF;

}  // namespace

frmFarbWahl2::frmFarbWahl2(MainServices& services, ColorPickerService& picker, QWidget* parent)
    : QDialog(parent), services_(services), picker_(picker) {
  setObjectName("frmFarbWahl2");
  auto* outer = new QVBoxLayout(this);
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  auto* grid = new QGridLayout(Frame1);
  // Row i stands for layer i + 1 throughout this dialog.
  for (int i = 0; i < 10; ++i) {
    Label1[i] = new QLabel(Frame1);
    Label1[i]->setObjectName(QString("Label1_%1").arg(i));
    lblLayerColor[i] = new QLabel(Frame1);
    lblLayerColor[i]->setObjectName(QString("lblLayerColor_%1").arg(i));
    lblLayerColor[i]->setMinimumSize(60, 18);
    lblLayerColor[i]->setAutoFillBackground(true);
    lblLayerColor[i]->setFrameShape(QFrame::Box);
    Command1[i] = new QPushButton(Frame1);
    Command1[i]->setObjectName(QString("Command1_%1").arg(i));
    grid->addWidget(Label1[i], i, 0);
    grid->addWidget(lblLayerColor[i], i, 1);
    grid->addWidget(Command1[i], i, 2);
    // The row number is captured by value, since the loop variable is gone when the click comes.
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  outer->addWidget(Frame1);
  Frame2 = new QGroupBox(this);
  Frame2->setObjectName("Frame2");
  auto* misc = new QHBoxLayout(Frame2);
  Label2 = new QLabel(Frame2);
  Label2->setObjectName("Label2");
  lblMiscColor = new QLabel(Frame2);
  lblMiscColor->setObjectName("lblMiscColor");
  lblMiscColor->setMinimumSize(60, 18);
  lblMiscColor->setAutoFillBackground(true);
  lblMiscColor->setFrameShape(QFrame::Box);
  Command3 = new QPushButton(Frame2);
  Command3->setObjectName("Command3");
  misc->addWidget(Label2);
  misc->addWidget(lblMiscColor);
  misc->addWidget(Command3);
  outer->addWidget(Frame2);
  auto* buttons = new QHBoxLayout;
  cmdStandard = new QPushButton(this);
  cmdStandard->setObjectName("cmdStandard");
  buttons->addWidget(cmdStandard);
  buttons->addStretch();
  for (int i = 0; i < 3; ++i) {
    Command2[i] = new QPushButton(this);
    Command2[i]->setObjectName(QString("Command2_%1").arg(i));
    buttons->addWidget(Command2[i]);
    connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
  }
  outer->addLayout(buttons);
  connect(Command3, &QPushButton::clicked, this, &frmFarbWahl2::Command3_Click);
  connect(cmdStandard, &QPushButton::clicked, this, &frmFarbWahl2::cmdStandard_Click);
  // Comes last because it writes into the labels, buttons and swatches created above.
  Form_Load();
}

// Runs once, from the constructor, so the swatches start with the colours in force at that moment.
void frmFarbWahl2::Form_Load() {
  setWindowTitle(ResQ(texts::kColour));
  Frame1->setTitle(ResQ(texts::kLayerColours));
  Frame2->setTitle(ResQ(texts::kOtherColours));
  Label2->setText(ResQ(texts::kTable));
  cmdStandard->setText(ResQ(texts::kDefaultValues));
  Command3->setText(ResQ(texts::kChangeEllipsis));
  Command2[0]->setText(ResQ(texts::kOkButton));
  Command2[1]->setText(ResQ(texts::kSave));
  Command2[2]->setText(ResQ(texts::kCancel));
  for (int i = 0; i < 10; ++i) {
    Label1[i]->setText(QString::fromStdString(FormatResText1(texts::kLayerNumberLabel, std::to_string(i + 1))));
    Command1[i]->setText(ResQ(texts::kChangeEllipsis));
    SetSwatch(lblLayerColor[i], gLayerColors[static_cast<size_t>(i + 1)]);
  }
  SetSwatch(lblMiscColor, gTableColor);
}

// Keeps the colour twice: as the property winColor, which SwatchColor reads back, and as the
// palette's window colour, which is what the user sees. Both must change together, so set swatches
// only through here. For example, 0x0000FF is stored as 255 and shown as red (255, 0, 0).
void frmFarbWahl2::SetSwatch(QLabel* swatch, int32_t colour) {
  swatch->setProperty("winColor", colour & kColorPropertyMask);
  QPalette p = swatch->palette();
  p.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  swatch->setPalette(p);
}

// A swatch whose property was never set reads as 0, which is black.
int32_t frmFarbWahl2::SwatchColor(const QLabel* swatch) const { return swatch->property("winColor").toInt(); }

// The picker starts from the swatch's present colour, and its choice is taken only when it returns
// true. The global colours stay as they are until Command2_Click.
void frmFarbWahl2::Pick(QLabel* swatch) {
  int32_t chosen = 0;
  if (picker_.PickColor(this, SwatchColor(swatch), chosen)) SetSwatch(swatch, chosen);
}

void frmFarbWahl2::Command1_Click(int index) { Pick(lblLayerColor[static_cast<size_t>(index)]); }

void frmFarbWahl2::Command3_Click() { Pick(lblMiscColor); }

// Fills the swatches only: the colours change with OK or Speichern, so
// Abbrechen afterwards still changes nothing.
void frmFarbWahl2::cmdStandard_Click() {
  for (int i = 0; i < 10; ++i) SetSwatch(lblLayerColor[static_cast<size_t>(i)], kDefaultLayerColors[static_cast<size_t>(i)]);
  SetSwatch(lblMiscColor, kDefaultTableColor);
}

// Index 0 is OK, 1 is Save and 2 is Cancel. All three end in accept(), so the dialog's result does
// not tell whether colours were changed.
void frmFarbWahl2::Command2_Click(int index) {
  if (index == 0 || index == 1) {
    // Swatches count from 0 and layers from 1: swatch 0 goes to element 1, swatch 9 to element 10,
    // and element 0 is left alone.
    for (int i = 0; i < 10; ++i) gLayerColors[static_cast<size_t>(i + 1)] = SwatchColor(lblLayerColor[static_cast<size_t>(i)]);
    gTableColor = SwatchColor(lblMiscColor);
    if (index == 1) {
      // The settings are filled before SaveAllSettings, which is handed no colours of its own.
      for (size_t i = 1; i <= 10; ++i) gFileSettings.colors.layerColors[i] = gLayerColors[i];
      gFileSettings.colors.tableColor = gTableColor;
      services_.SaveAllSettings();
    }
    // The displays are brought up to date only after the global colours are written.
    services_.ShowCurrentLayer();
    PicDrawFrame().SetBackColor(gTableColor);
    if (gMainWindowMode == 1) services_.RedrawDrawing();
  }
  // Hidden before the refresh, so the container is repainted with the dialog already off the
  // screen.
  hide();
  MainViewControls().RefreshContainer();
  accept();
}
