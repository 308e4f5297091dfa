// The measure window.
#include "drawing/ui/dialogs/frm_measure.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/text/text_ids.h"
#include "drawing/ui/dialogs/dialog_controls.h"

// Shows the results of a measurement and switches them between millimetres and inches. The window
// works on its own copy of the model: a unit button has MeasureUnitChosen update that copy, and
// ShowValues writes it to the labels. OK and Esc both go through close() and so reach closeEvent,
// as the window frame does, which hides the window and then calls onUnload_.
frmMeasure::frmMeasure(QWidget* owner, const MeasureModel& model, std::function<void()> onUnload)
    : QDialog(owner), m_(model), onUnload_(std::move(onUnload)) {
  setObjectName("frmMeasure");
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Q(m_.caption));
  auto* outer = new QVBoxLayout(this);
  Frame1 = Named(new QGroupBox(Q(m_.unitFrame), this), "Frame1");
  auto* units = new QHBoxLayout(Frame1);
  for (int i = 0; i < 2; ++i) {
    Option1[static_cast<size_t>(i)] = Named(new QRadioButton(Q(i == 0 ? m_.millimetres : m_.inches), Frame1), "Option1", i);
    units->addWidget(Option1[static_cast<size_t>(i)]);
    connect(Option1[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      // A change of unit emits toggled twice, once for the button that goes off. Without the test
      // the unit just left would be chosen as well.
      if (on) Option1_Click(i);
    });
  }
  outer->addWidget(Frame1);
  Frame2 = Named(new QGroupBox(Q(m_.resultFrame), this), "Frame2");
  auto* grid = new QGridLayout(Frame2);
  for (int i = 0; i < 4; ++i) {
    const size_t k = static_cast<size_t>(i);
    Label1[k] = Named(new QLabel(Q(m_.rowLabels[k]), Frame2), "Label1", i);
    Label2[k] = Named(new QLabel(Frame2), "Label2", i);
    Label2[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2[k]->setMinimumWidth(70);
    Label3[k] = Named(new QLabel(Frame2), "Label3", i);
    grid->addWidget(Label1[k], i, 0);
    grid->addWidget(Label2[k], i, 1);
    grid->addWidget(Label3[k], i, 2);
  }
  outer->addWidget(Frame2);
  Command1 = Named(new QPushButton(ResText(texts::kOkButton), this), "Command1");
  Command1->setDefault(true);
  outer->addWidget(Command1);
  connect(Command1, &QPushButton::clicked, this, &frmMeasure::Command1_Click);
  ShowValues();
  // The button of the unit in use; its click shows the lengths in it.
  Option1[static_cast<size_t>(m_.unit == 1 ? 1 : 0)]->setChecked(true);
}

// Rewrites the unit texts along with the numbers, as both may change with the unit; the row titles
// stay as the constructor set them.
void frmMeasure::ShowValues() {
  for (size_t k = 0; k < 4; ++k) {
    Label2[k]->setText(Q(m_.values[k]));
    Label3[k]->setText(Q(m_.units[k]));
  }
}

void frmMeasure::Option1_Click(int index) {
  MeasureUnitChosen(m_, static_cast<int16_t>(index));
  ShowValues();
}

void frmMeasure::Command1_Click() { close(); }

void frmMeasure::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  // Hidden first, so that the window no longer covers the main window when the callback brings
  // that one back.
  hide();
  if (onUnload_) onUnload_();
}
