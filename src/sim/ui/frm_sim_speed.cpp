// frmSimSpeed: the speed dialog of the simulation.
#include "sim/ui/frm_sim_speed.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "sim/sim_settings.h"

namespace {
QString Text(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Builds both speed frames in one loop, index 0 for the standard simulation and 1 for the viewer,
// then hands the sliders and value labels to their named members. Both frames therefore get the
// same layout and range.
frmSimSpeed::frmSimSpeed(std::function<void()> repaintDrawArea, QWidget* owner)
    : QDialog(owner), repaint_(std::move(repaintDrawArea)) {
  setObjectName("frmSimSpeed");
  setWindowTitle(ResQ(texts::kSimulationSpeed));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kStandardSimulation), this);
  Frame2 = new QGroupBox(ResQ(texts::kOpenGlSimulation), this);
  Frame1->setObjectName("Frame1");
  Frame2->setObjectName("Frame2");
  QGroupBox* frames[2] = {Frame1, Frame2};
  QSlider* sliders[2] = {nullptr, nullptr};
  QLabel* values[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    auto* grid = new QGridLayout(frames[i]);
    sliders[i] = new QSlider(Qt::Horizontal, frames[i]);
    // The range must be set before the values, because a slider clamps its value to the range it
    // has at that moment. The maximum is also the divisor of the viewer's percentage, so it must
    // not become 0.
    sliders[i]->setRange(0, 200);
    Label2[i] = new QLabel(ResQ(texts::kVeryLow), frames[i]);
    Label3[i] = new QLabel(ResQ(texts::kVeryHigh), frames[i]);
    Label4[i] = new QLabel(ResQ(texts::kRelativeSpeedFactor), frames[i]);
    lblUnit[i] = new QLabel(ResQ(texts::kPercentSign), frames[i]);
    values[i] = new QLabel(frames[i]);
    Label2[i]->setObjectName(QString("Label2(%1)").arg(i));
    Label3[i]->setObjectName(QString("Label3(%1)").arg(i));
    Label4[i]->setObjectName(QString("Label4(%1)").arg(i));
    lblUnit[i]->setObjectName(QString("lblUnit(%1)").arg(i));
    grid->addWidget(sliders[i], 0, 0, 1, 3);
    grid->addWidget(Label2[i], 1, 0);
    grid->addWidget(Label3[i], 1, 2, Qt::AlignRight);
    auto* percent = new QHBoxLayout;
    percent->addWidget(Label4[i]);
    percent->addWidget(values[i]);
    percent->addWidget(lblUnit[i]);
    percent->addStretch();
    grid->addLayout(percent, 2, 0, 1, 3);
    layout->addWidget(frames[i]);
  }
  Slider1 = sliders[0];
  Slider2 = sliders[1];
  Label9 = values[0];
  Label5 = values[1];
  Slider1->setObjectName("Slider1");
  Slider2->setObjectName("Slider2");
  Label9->setObjectName("Label9");
  Label5->setObjectName("Label5");
  auto* buttons = new QHBoxLayout;
  const int32_t captions[3] = {texts::kOkButton, texts::kSave, texts::kCancel};
  for (int i = 0; i < 3; ++i) {
    Command1[static_cast<size_t>(i)] = new QPushButton(ResQ(captions[i]), this);
    Command1[static_cast<size_t>(i)]->setObjectName(QString("Command1(%1)").arg(i));
    buttons->addWidget(Command1[static_cast<size_t>(i)]);
    connect(Command1[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  layout->addLayout(buttons);

  // The sliders are not connected yet, so setting them updates no label; the two calls that follow
  // fill in the percentages for the first time.
  Slider1->setValue(gSimSpeedSlider);
  Slider2->setValue(gViewerSpeedSlider);
  ComputeSimStepDelay();
  ShowViewerPercent();
  // The casts give the braced list a single element type, which the loop needs to deduce it from
  // labels, a slider and a group box.
  for (QWidget* w : {static_cast<QWidget*>(lblUnit[1]), static_cast<QWidget*>(Label2[1]),
                     static_cast<QWidget*>(Label3[1]), static_cast<QWidget*>(Label4[1]),
                     static_cast<QWidget*>(Slider2), static_cast<QWidget*>(Label5), static_cast<QWidget*>(Frame2)})
    w->setEnabled(false);
  connect(Slider1, &QSlider::valueChanged, this, [this] { ComputeSimStepDelay(); });
  connect(Slider2, &QSlider::valueChanged, this, [this] { ShowViewerPercent(); });
}

int32_t frmSimSpeed::ComputeSimStepDelay() {
  double percent = 0;
  // The leading :: selects the free function; without it the name would find this method, which
  // takes no arguments. The percentage comes back through the last argument and the delay as the
  // result.
  const int32_t delay = ::ComputeSimStepDelay(Slider1->value(), Slider1->maximum(), percent);
  Label9->setText(Text(SimSpeedPercentText(percent)));
  return delay;
}

void frmSimSpeed::ShowViewerPercent() {
  // The factor 100.0 keeps the division in floating point: a slider at 33 of 200 gives 16.5, where
  // whole numbers would give 16.
  Label5->setText(Text(SimSpeedPercentText(Slider2->value() * 100.0 / Slider2->maximum())));
}

void frmSimSpeed::Command1_Click(int index) {
  // OK (0) and Save (1) both accept the sliders, and only Save passes true as the last argument.
  // This runs before done(), so the repaint started there comes after the new speed was handed
  // over.
  if (index == 0 || index == 1) AcceptSimSpeed(Slider1->value(), Slider1->maximum(), Slider2->value(), index == 1);
  done(index == 2 ? QDialog::Rejected : QDialog::Accepted);
}

// Every close, the close box too, lets the drawing area repaint.
void frmSimSpeed::done(int result) {
  // The base class closes the dialog first, so the callback runs with it already hidden. The test
  // is needed because calling an empty std::function throws.
  QDialog::done(result);
  if (repaint_) repaint_();
}
