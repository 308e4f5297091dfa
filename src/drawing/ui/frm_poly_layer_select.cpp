// The layer choice of the polygon generation.
#include "drawing/ui/frm_poly_layer_select.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "drawing/commands/board_commands.h"
#include "startup/state.h"

namespace {
// Builds a modeless-capable dialog of eight layer check boxes with colour swatches and turns the
// ticked boxes into a bit mask. Command1_Click reads that mask through LayerMask and, on the first
// button, hands it to RunLayerPolygons. Either button ends by closing the window.
QString Name(const char* base, int i) { return QString("%1_%2").arg(base).arg(i); }
}  // namespace

frmPolyLayerSelect::frmPolyLayerSelect(QWidget* parent) : QDialog(parent) {
  setObjectName("frmPolyLayerSelect");
  setWindowTitle(ResQ(texts::kPolygonGeneration));
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kLayer), this);
  Frame1->setObjectName("Frame1");
  auto* grid = new QGridLayout(Frame1);
  for (int i = 0; i < 8; ++i) {
    Check1[i] = new QCheckBox(QString::number(i + 1), Frame1);
    Check1[i]->setObjectName(Name("Check1", i));
    // Only the first layer starts ticked, so confirming at once gives mask 1.
    Check1[i]->setChecked(i == 0);
    Label1[i] = new QLabel(Frame1);
    Label1[i]->setObjectName(Name("Label1", i));
    Label1[i]->setMinimumSize(24, 16);
    Label1[i]->setAutoFillBackground(true);
    // Box i stands for layer i + 1, so entry 0 of gLayerColors is not used here. Red sits in the
    // low byte: 0x00FF00 gives QColor(0, 255, 0).
    const int32_t c = gLayerColors[static_cast<size_t>(i + 1)];
    QPalette palette = Label1[i]->palette();
    palette.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    Label1[i]->setPalette(palette);
    grid->addWidget(Check1[i], i, 0);
    grid->addWidget(Label1[i], i, 1);
  }
  layout->addWidget(Frame1);
  auto* buttons = new QHBoxLayout;
  static constexpr int32_t kCaptions[2] = {4319, 4318};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = new QPushButton(ResQ(kCaptions[i]), this);
    Command1[i]->setObjectName(Name("Command1", i));
    buttons->addWidget(Command1[i]);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  layout->addLayout(buttons);
}

// Ticking layers 1 and 3 gives 1 | 4 = 5. All eight give 255, which stays positive in int16_t, as
// the mask > 0 test needs.
int16_t frmPolyLayerSelect::LayerMask() const {
  int16_t mask = 0;
  for (int i = 0; i < 8; ++i)
    if (Check1[i]->isChecked()) mask = static_cast<int16_t>(mask | (1 << i));
  return mask;
}

void frmPolyLayerSelect::Command1_Click(int index) {
  const int16_t mask = LayerMask();
  if (index == 0 && mask > 0) {
    // Hidden first, so the window is off the screen while the command runs.
    hide();
    RunLayerPolygons(mask);
  }
  close();
}
