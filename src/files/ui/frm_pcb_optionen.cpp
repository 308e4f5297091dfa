// The board layer sizes window.
#include "files/ui/frm_pcb_optionen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/state.h"

namespace {
QString Name(const char* base, int i) { return QString("%1_%2").arg(base).arg(i); }
}  // namespace

frmPcbOptionen::frmPcbOptionen(QWidget* parent) : QDialog(parent) {
  setObjectName("frmPcbOptionen");
  setModal(true);
  setWindowTitle(ResQ(texts::kPcbOptions));
  auto* layout = new QVBoxLayout(this);
  auto* frames = new QHBoxLayout;
  layout->addLayout(frames);
  static constexpr int32_t kFrames[3] = {1100, 3118, 3119};
  QGridLayout* grids[3];
  for (int i = 0; i < 3; ++i) {
    Frame1[i] = new QGroupBox(ResQ(kFrames[i]), this);
    Frame1[i]->setObjectName(Name("Frame1", i));
    grids[i] = new QGridLayout(Frame1[i]);
    frames->addWidget(Frame1[i]);
  }
  for (int k = 0; k < 7; ++k) {
    const int layer = k + PcbOptionsModel::kFirstLayer;
    Label1[k] = new QLabel(QString::number(layer), Frame1[0]);
    Label1[k]->setObjectName(Name("Label1", k));
    Label2[k] = new QLabel(Frame1[0]);
    Label2[k]->setObjectName(Name("Label2", k));
    Label2[k]->setMinimumSize(24, 16);
    Label2[k]->setAutoFillBackground(true);
    const int32_t c = gLayerColors[static_cast<size_t>(layer)];
    QPalette palette = Label2[k]->palette();
    palette.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    Label2[k]->setPalette(palette);
    grids[0]->addWidget(Label1[k], k, 0);
    grids[0]->addWidget(Label2[k], k, 1);
  }
  for (int i = 0; i < 14; ++i) {
    QGroupBox* frame = Frame1[1 + i % 2];
    sidbEdit1[i] = new NumericEdit(frame);
    sidbEdit1[i]->setObjectName(Name("sidbEdit1", i));
    // No range check of the window's own; three decimals so a value finer
    // than hundredths shows what is typed, with the decimal comma of every
    // other number field.
    sidbEdit1[i]->SetDecimals(3);
    Label1[7 + i] = new QLabel(ResQ(texts::kMmBracket), frame);
    Label1[7 + i]->setObjectName(Name("Label1", 7 + i));
    grids[1 + i % 2]->addWidget(sidbEdit1[i], i / 2, 0);
    grids[1 + i % 2]->addWidget(Label1[7 + i], i / 2, 1);
    connect(sidbEdit1[i], &QLineEdit::editingFinished, this, [this, i] { sidbEdit1_LostFocus(i); });
  }
  auto* buttons = new QHBoxLayout;
  Command1 = new QPushButton(ResQ(texts::kPcbStandard), this);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton(ResQ(texts::kOkButton), this);
  Command2->setObjectName("Command2");
  Command3 = new QPushButton(ResQ(texts::kCancel), this);
  Command3->setObjectName("Command3");
  for (QPushButton* b : {Command1, Command2, Command3}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &frmPcbOptionen::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmPcbOptionen::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &frmPcbOptionen::Command3_Click);
  model_.Load();
  ShowFields();
}

void frmPcbOptionen::ShowFields() {
  for (int i = 0; i < 14; ++i) {
    const QSignalBlocker quiet(sidbEdit1[i]);
    sidbEdit1[i]->SetValue(model_.fields[static_cast<size_t>(i)]);
  }
}

void frmPcbOptionen::ReadFields() {
  // A text that is no number keeps the field's last value.
  for (int i = 0; i < 14; ++i) {
    sidbEdit1[i]->TakeText();
    model_.fields[static_cast<size_t>(i)] = sidbEdit1[i]->Value();
  }
}

void frmPcbOptionen::Command1_Click() {
  model_.Standard();
  ShowFields();
}

void frmPcbOptionen::Command2_Click() {
  ReadFields();
  model_.Store();
  accept();
}

void frmPcbOptionen::Command3_Click() { reject(); }

void frmPcbOptionen::sidbEdit1_LostFocus(int index) {
  ReadFields();
  model_.FieldLeft(static_cast<int16_t>(index));
  ShowFields();
}
