// The element properties and marker-point size windows.
#include "drawing/ui/dialogs/frm_cad_props.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/text/text_ids.h"
#include "drawing/dialogs/mark_point_dialog.h"
#include "drawing/ui/dialogs/dialog_controls.h"

namespace {

// Builds two option dialogs from resource texts and hands their choices on when a storing button
// is pressed. The properties dialog keeps a working model: each click goes to a model function,
// after which ShowModel sets all boxes from the result, and OK passes the model on. The
// marker-point dialog has no model; its radio buttons hold the choice until a button reads them.
template <size_t N>
void AddChecks(QGroupBox* frame, std::array<QCheckBox*, N>& boxes, const char* name, const int32_t (&texts)[N]) {
  auto* column = new QVBoxLayout(frame);
  for (size_t i = 0; i < N; ++i) {
    boxes[i] = Named(new QCheckBox(ResText(texts[i]), frame), name, static_cast<int>(i));
    column->addWidget(boxes[i]);
  }
}

}  // namespace

frmCadProps::frmCadProps(QWidget* owner) : QDialog(owner) {
  setObjectName("frmCadProps");
  setModal(true);
  setWindowTitle(ResText(texts::kProperties));
  auto* outer = new QVBoxLayout(this);
  const int32_t frames[3] = {3440, 3441, 4638};
  for (int f = 0; f < 3; ++f) {
    Frame1[static_cast<size_t>(f)] = Named(new QGroupBox(ResText(frames[f]), this), "Frame1", f);
    outer->addWidget(Frame1[static_cast<size_t>(f)]);
  }
  AddChecks(Frame1[0], Check1, "Check1", {1100, 3079, 3444, 3445});
  AddChecks(Frame1[1], Check2, "Check2", {3446, 3447});
  AddChecks(Frame1[2], Check3, "Check3", {4639, 4640});
  outer->addLayout(ButtonRow<2>(this, Command1, {4319, 4318}, [this](int i) { Command1_Click(i); }));
  m_ = LoadCadProps();
  ShowModel();
  for (int i = 0; i < 4; ++i)
    connect(Check1[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i](bool on) {
      CadPropsGeneralClicked(m_, i, on);
      // All boxes are set again and not just the clicked one, because the model function receives
      // the whole model and may change other entries or turn the click down.
      ShowModel();
    });
  for (int i = 0; i < 2; ++i) {
    connect(Check2[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i](bool on) {
      CadPropsConversionClicked(m_, i, on);
      ShowModel();
    });
    connect(Check3[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i](bool on) {
      CadPropsPicturesClicked(m_, i, on);
      ShowModel();
    });
  }
}

// setChecked does not emit clicked, so setting the boxes from inside a click handler cannot start
// the handlers again.
void frmCadProps::ShowModel() {
  for (size_t i = 0; i < 4; ++i) Check1[i]->setChecked(m_.general[i]);
  for (size_t i = 0; i < 2; ++i) {
    Check2[i]->setChecked(m_.conversion[i]);
    Check3[i]->setChecked(m_.pictures[i]);
  }
}

void frmCadProps::Command1_Click(int index) {
  // Button 0 is the only one that confirms. Closing by the window frame never gets here and leaves
  // confirmed_ false.
  confirmed_ = index == 0;
  if (confirmed_) CadPropsOk(m_);
  done(confirmed_ ? Accepted : Rejected);
}

frmMarkPunktProps::frmMarkPunktProps(QWidget* owner) : QDialog(owner) {
  setObjectName("frmMarkPunktProps");
  setModal(true);
  setWindowTitle(ResText(texts::kMarkerPoints));
  auto* outer = new QVBoxLayout(this);
  Frame1 = Named(new QGroupBox(ResText(texts::kDisplaySize), this), "Frame1");
  auto* column = new QVBoxLayout(Frame1);
  Label3 = Named(new QLabel(ResText(texts::kMarkerPointSize), Frame1), "Label3");
  column->addWidget(Label3);
  for (int i = 0; i < 4; ++i) {
    // The four texts have consecutive numbers: size 0 takes 5023 and size 3 takes 5026, so the
    // button's index is the stored size.
    Option1[static_cast<size_t>(i)] = Named(new QRadioButton(ResText(5023 + i), Frame1), "Option1", i);
    column->addWidget(Option1[static_cast<size_t>(i)]);
  }
  // The stored size is used directly as an index and must be 0 to 3.
  Option1[static_cast<size_t>(LoadMarkPointSize())]->setChecked(true);
  outer->addWidget(Frame1);
  outer->addLayout(ButtonRow<3>(this, Command1, {4319, 4320, 4318}, [this](int i) { Command1_Click(i); }));
}

void frmMarkPunktProps::Command1_Click(int index) {
  if (index != 2) {
    // The buttons share one parent, so Qt keeps exactly one checked after the constructor's
    // choice; 1 would count only if none were.
    int16_t size = 1;
    for (size_t i = 0; i < 4; ++i)
      if (Option1[i]->isChecked()) {
        size = static_cast<int16_t>(i);
        break;
      }
    // Buttons 0 and 1 both store the size and differ in the second argument, which is true for
    // button 1 alone. Button 2 skips this block.
    MarkPointSizeOk(size, index == 1);
  }
  done(index == 2 ? Rejected : Accepted);
}
