// The layer window.
#include "drawing/ui/dialogs/frm_layer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "drawing/ui/dialogs/dialog_controls.h"
#include "drawing/ui/status_pictures.h"
#include "startup/state.h"

namespace {

// An eye, open (visible) or closed.
QPixmap EyePicture(bool open) {
  // The 20 by 20 canvas equals the icon size the constructor gives the boxes, so the picture is
  // shown unscaled in a row 22 pixels high.
  QPixmap p(20, 20);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1.5));
  QPainterPath lid;
  lid.moveTo(2, 10);
  // One curve from the left to the right corner of the eye, both at y 10. Control point y 2 bows
  // it up to y 6 in the middle, (10 + 2 * 2 + 10) / 4, while y 14 lets it sag to y 12 as a closed
  // lid.
  lid.quadTo(10, open ? 2 : 14, 18, 10);
  // The lower lid leads back to the starting corner and closes the outline, so the white brush
  // fills an eye shape. A closed eye stays a single stroke and therefore gets no brush.
  if (open) lid.quadTo(10, 18, 2, 10);
  g.setBrush(open ? QColor(255, 255, 255) : Qt::NoBrush);
  g.drawPath(lid);
  if (open) {
    g.setBrush(QColor(40, 90, 200));
    g.drawEllipse(QPointF(10, 10), 3, 3);
  }
  return p;
}

// The picture check box: one picture for each state, no caption.
void ShowPicture(QCheckBox* box, bool eye) {
  // Picture and tooltip are taken from the box's present state, so this has to run after a change;
  // toggled is emitted at that point.
  const bool on = box->isChecked();
  box->setIcon(eye ? EyePicture(on) : StatusPicture(on ? 300 : 299));
  box->setToolTip(Q(eye ? VisibleTip(on) : ReleasedTip(on)));
}

// Makes a titled frame with its own vertical layout and appends it to the row. The constructor
// reaches that layout again through frame->layout(). Top alignment keeps frames of different
// height level at their upper edge.
QGroupBox* Column(QWidget* parent, const char* name, int32_t text, QHBoxLayout* row) {
  auto* frame = Named(new QGroupBox(ResText(text), parent), name);
  // Every column puts its rows at the same heights.
  auto* column = new QVBoxLayout(frame);
  column->setSpacing(4);
  row->addWidget(frame, 0, Qt::AlignTop);
  return frame;
}

}  // namespace

// Builds the widgets without any layer data: colours, ticks and the current layer are filled in by
// ShowFormLayer at each showing. The ten rows are spread over five separate columns, so they line
// up only because each cell has the same height of 22 pixels.
frmLayer::frmLayer(QWidget* owner, std::function<void()> afterOk) : QDialog(owner), afterOk_(std::move(afterOk)) {
  setObjectName("frmLayer");
  setModal(true);
  setWindowTitle(ResText(texts::kLayer));
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  fraLayerName = Column(this, "fraLayerName", texts::kLayer, row);
  fraLayerColor = Column(this, "fraLayerColor", texts::kColour, row);
  fraLayerAktuell = Column(this, "fraLayerAktuell", texts::kCurrent, row);
  fraLayerVisible = Column(this, "fraLayerVisible", texts::kVisible, row);
  fraLayerLocked = Column(this, "fraLayerLocked", texts::kRelease, row);
  outer->addLayout(row);
  for (int i = 0; i < 10; ++i) {
    const size_t k = static_cast<size_t>(i);
    // Array index i stands for layer i + 1. Index 8 gives "9 (Doku.)", index 9 "10 (CAM)", and
    // index 0 plain "1".
    const QString number = i == 8 ? QString("9 (Doku.)") : i == 9 ? QString("10 (CAM)") : QString::number(i + 1);
    lblLayerNum[k] = Named(new QLabel(number, fraLayerName), "lblLayerNum", i);
    lblLayerNum[k]->setFixedHeight(22);
    fraLayerName->layout()->addWidget(lblLayerNum[k]);
    picLayerColor[k] = Named(new QLabel(fraLayerColor), "picLayerColor", i);
    picLayerColor[k]->setFixedSize(40, 22);
    // Without this the label would not paint the palette's Window colour, which is where
    // ShowFormLayer puts the layer's colour.
    picLayerColor[k]->setAutoFillBackground(true);
    picLayerColor[k]->setFrameStyle(QFrame::Box);
    fraLayerColor->layout()->addWidget(picLayerColor[k]);
    if (i < 9) {
      // The buttons share one parent frame, so Qt keeps them exclusive: checking one clears the
      // others, and Choice can stop at the first checked one.
      optLayerAktuell[k] = Named(new QRadioButton(fraLayerAktuell), "optLayerAktuell", i);
      optLayerAktuell[k]->setFixedHeight(22);
      optLayerAktuell[k]->setToolTip(Q(FormatResText1(texts::kShiftFunctionKey, std::to_string(i + 1))));
      fraLayerAktuell->layout()->addWidget(optLayerAktuell[k]);
    } else {
      // Layer 10 cannot be made current and has no button, hence the array of nine. The blank of
      // the same height keeps this column as long as the others.
      fraLayerAktuell->layout()->addItem(new QSpacerItem(1, 22));
    }
    chkVisLayer[k] = Named(new QCheckBox(fraLayerVisible), "chkVisLayer", i);
    chkLayerLocked[k] = Named(new QCheckBox(fraLayerLocked), "chkLayerLocked", i);
    // Picture check boxes: the picture alone shows the state.
    for (QCheckBox* box : {chkVisLayer[k], chkLayerLocked[k]}) {
      box->setFixedHeight(22);
      // Shrinks the tick square to nothing. The box can still be clicked and keeps its checked
      // state; only the icon remains to be seen.
      box->setStyleSheet("QCheckBox::indicator { width: 0px; height: 0px; }");
      box->setIconSize(QSize(20, 20));
    }
    fraLayerVisible->layout()->addWidget(chkVisLayer[k]);
    fraLayerLocked->layout()->addWidget(chkLayerLocked[k]);
    // The picture and tooltip follow every change of the value, by code too.
    connect(chkVisLayer[k], &QCheckBox::toggled, this, [this, k] { ShowPicture(chkVisLayer[k], true); });
    connect(chkLayerLocked[k], &QCheckBox::toggled, this, [this, k] { ShowPicture(chkLayerLocked[k], false); });
    // The first pictures are set by hand because a new box is unchecked, and setChecked(false) on
    // it emits no toggled. A layer that starts out hidden would otherwise have no picture at all.
    ShowPicture(chkVisLayer[k], true);
    ShowPicture(chkLayerLocked[k], false);
  }
  // These three columns have no buttons below their rows. The stretch takes up any surplus height
  // there, so it is not shared out between the rows.
  for (QGroupBox* frame : {fraLayerName, fraLayerColor, fraLayerAktuell})
    static_cast<QVBoxLayout*>(frame->layout())->addStretch();
  // The first index chooses the column (visible, released), the second the button (all, none).
  const int32_t tips[2][2] = {{3459, 3461}, {3462, 3463}};
  for (int i = 0; i < 2; ++i) {
    const size_t k = static_cast<size_t>(i);
    cmdLayerVisible[k] = Named(new QPushButton(ResText(i == 0 ? texts::kAll : texts::kNoneOfThem), fraLayerVisible),
                               "cmdLayerVisible", i);
    cmdLayerVisible[k]->setToolTip(ResText(tips[0][i]));
    fraLayerVisible->layout()->addWidget(cmdLayerVisible[k]);
    cmdLayerLocked[k] =
        Named(new QPushButton(ResText(i == 0 ? texts::kAll : texts::kNoneOfThem), fraLayerLocked), "cmdLayerLocked", i);
    cmdLayerLocked[k]->setToolTip(ResText(tips[1][i]));
    fraLayerLocked->layout()->addWidget(cmdLayerLocked[k]);
    // Button 0 ticks all ten boxes and button 1 clears them. Each box that really changes emits
    // toggled and so renews its picture. Only the widgets change here; the layer tables get the
    // result through Command1_Click.
    connect(cmdLayerVisible[k], &QPushButton::clicked, this, [this, i] {
      for (QCheckBox* box : chkVisLayer) box->setChecked(i == 0);
    });
    connect(cmdLayerLocked[k], &QPushButton::clicked, this, [this, i] {
      for (QCheckBox* box : chkLayerLocked) box->setChecked(i == 0);
    });
  }
  auto* buttons = new QHBoxLayout;
  Command1 = Named(new QPushButton(ResText(texts::kOkButton), this), "Command1");
  Command2 = Named(new QPushButton(ResText(texts::kCancel), this), "Command2");
  Command1->setDefault(true);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  outer->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &frmLayer::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmLayer::Command2_Click);
}

// A tick in chkLayerLocked means released, the opposite of what the widget's name suggests; Choice
// reads it back in the same sense.
void frmLayer::ShowChecks(const LayerDialogModel& m) {
  for (size_t k = 0; k < 10; ++k) {
    chkLayerLocked[k]->setChecked(m.released[k]);
    chkVisLayer[k]->setChecked(m.visible[k]);
  }
}

void frmLayer::RefreshLayerChecks() {
  // The leading :: below is needed, since inside the class the plain name would find this method
  // itself. The current-layer button is left as it was, because ShowChecks sets only the two tick
  // columns.
  LayerDialogModel m;
  ::RefreshLayerChecks(m);
  ShowChecks(m);
}

// Reads the widgets back into a fresh model, the reverse of ShowChecks with the current layer
// added.
LayerDialogModel frmLayer::Choice() const {
  LayerDialogModel m;
  for (size_t k = 0; k < 10; ++k) {
    m.visible[k] = chkVisLayer[k]->isChecked();
    m.released[k] = chkLayerLocked[k]->isChecked();
  }
  // Layers count from 1, so 0 means that no button was checked. Button index 3 gives layer 4.
  m.current = 0;
  for (size_t k = 0; k < 9; ++k)
    if (optLayerAktuell[k]->isChecked()) {
      m.current = static_cast<int16_t>(k + 1);
      break;
    }
  return m;
}

void frmLayer::ShowFormLayer() {
  const LayerDialogModel m = LoadLayerDialog();
  for (size_t k = 0; k < 10; ++k) {
    // gLayerColors is indexed by the layer number itself, so row 0 takes entry 1.
    const int32_t c = gLayerColors[k + 1];
    QPalette pal = picLayerColor[k]->palette();
    // Red is in the lowest byte and blue in the third: 0x00FF8000 gives red 0, green 128, blue
    // 255. Passing the number to QColor whole would swap red and blue.
    pal.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    picLayerColor[k]->setPalette(pal);
  }
  ShowChecks(m);
  // m.current has to lie between 1 and 9 here, as it becomes an index into the nine buttons: layer
  // 1 is button 0.
  optLayerAktuell[static_cast<size_t>(m.current - 1)]->setChecked(true);
  // The size is settled before centring, which works with width() and height(). exec() then holds
  // the caller until the dialog is closed.
  adjustSize();
  CenterFormOnScreen(this, width(), height());
  exec();
}

void frmLayer::Command1_Click() {
  const LayerDialogModel m = Choice();
  // The window disappears before the choice is applied and afterOk_ runs, so neither works behind
  // an open dialog. LayerDialogOk comes before afterOk_ because the callback shows the current
  // layer as it then stands.
  hide();
  LayerDialogOk(m);
  if (afterOk_) afterOk_();
  accept();
}

// Leaves the layer tables alone. The changed ticks stay in the hidden widgets until ShowFormLayer
// or RefreshLayerChecks fills them again.
void frmLayer::Command2_Click() { reject(); }
