// The line-type window.
#include "drawing/ui/dialogs/frm_line_type.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "drawing/ui/dialogs/dialog_controls.h"
#include "platform/draw_library.h"
#include "platform_qt/qpainter_backend.h"

namespace {

// Lets the user pick a line width and a line type beside drawn samples and hands the pick on for
// use or for saving. DrawLineTypePreviews must be called apart from the rest, since neither the
// constructor nor ShowFormLineType draws the samples. ShowFormLineType checks the buttons from the
// loaded model, Choice turns them back into a model, and Command1_Click passes that on. Buttons
// and samples match only through their common row height.
constexpr int kSampleWidth = 120;
// Height of a radio button and of one row in the sample picture alike; changing it for just one of
// them would shift the samples away from their buttons.
constexpr int kRowHeight = 24;
constexpr int32_t kWidthTexts[3] = {3467, 3468, 3469};
constexpr int32_t kTypeTexts[8] = {3470, 3471, 3472, 3473, 3474, 3475, 3476, 3477};

// The samples with the line primitive the drawing area uses, so a sample
// looks like the lines it stands for.
template <size_t N>
QPixmap Samples(const std::array<LineSample, N>& samples) {
  // One picture holds all rows: 120 by 72 pixels for three widths, 120 by 192 for eight types, the
  // same as the labels that show them. It starts transparent so that the dialog's background shows
  // through.
  QImage image(kSampleWidth, kRowHeight * static_cast<int>(N), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // The primitives clip to the drawing frame: for the samples it is their
  // picture, and the drawing area's frame comes back afterwards.
  const DrawFrameMapping saved = CurrentDrawFrame();
  // Maps one unit to one pixel, so sample coordinates can be given directly in picture pixels.
  SetDrawFrame(image.width(), image.height(), 0, image.width(), 0, image.height(), 1.0f);
  {
    QPainterBackend backend;
    backend.SetTarget(&image);
    // The height comes with the sample and not from the loop. To stand beside button i it has to
    // fall between 24 * i and 24 * i + 23, for example 48 to 71 for the third.
    for (const LineSample& s : samples) backend.WinLongLineDirect(0, s.y, kSampleWidth, s.y, 0, s.pattern, s.width);
    backend.End();
  }
  SetDrawFrame(saved.widthPx, saved.heightPx, saved.xMin, saved.xMax, saved.yMin, saved.yMax, saved.scale);
  return QPixmap::fromImage(image);
}

}  // namespace

frmLineType::frmLineType(QWidget* owner, std::function<void()> afterChoice)
    : QDialog(owner), afterChoice_(std::move(afterChoice)) {
  setObjectName("frmLineType");
  setModal(true);
  setWindowTitle(ResText(texts::kLines));
  auto* outer = new QVBoxLayout(this);
  auto* frames = new QHBoxLayout;
  for (int f = 0; f < 2; ++f) {
    Frame1[static_cast<size_t>(f)] =
        Named(new QGroupBox(ResText(f == 0 ? texts::kLineWidth : texts::kLineStyle), this), "Frame1", f);
    frames->addWidget(Frame1[static_cast<size_t>(f)]);
  }
  outer->addLayout(frames);
  auto* sizeGrid = new QGridLayout(Frame1[0]);
  auto* styleGrid = new QGridLayout(Frame1[1]);
  for (auto* grid : {sizeGrid, styleGrid}) {
    // With no gap between rows, button i starts exactly 24 * i pixels below the first, as in the
    // picture. Any spacing would add up, and the lower samples would drift off their buttons.
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(6, 6, 6, 6);
  }
  for (int i = 0; i < 3; ++i) {
    // The parent frame decides which buttons exclude each other. Widths and types have different
    // parents, so one of each can be checked at the same time.
    optLineSize[static_cast<size_t>(i)] = Named(new QRadioButton(ResText(kWidthTexts[i]), Frame1[0]), "optLineSize", i);
    optLineSize[static_cast<size_t>(i)]->setFixedHeight(kRowHeight);
    sizeGrid->addWidget(optLineSize[static_cast<size_t>(i)], i, 0);
  }
  for (int i = 0; i < 8; ++i) {
    optLineStyle[static_cast<size_t>(i)] = Named(new QRadioButton(ResText(kTypeTexts[i]), Frame1[1]), "optLineStyle", i);
    optLineStyle[static_cast<size_t>(i)]->setFixedHeight(kRowHeight);
    styleGrid->addWidget(optLineStyle[static_cast<size_t>(i)], i, 0);
  }
  // The samples' rows start at the first button's top: row i at 7 + 24 i.
  picLineSize = Named(new QLabel(Frame1[0]), "picLineSize");
  picLineSize->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picLineSize->setFixedSize(kSampleWidth, kRowHeight * 3);
  sizeGrid->addWidget(picLineSize, 0, 1, 3, 1, Qt::AlignTop);
  // The empty row under the three widths takes the extra height, because the neighbouring frame
  // with eight rows and a note is taller.
  sizeGrid->setRowStretch(3, 1);
  picLineStyle = Named(new QLabel(Frame1[1]), "picLineStyle");
  picLineStyle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picLineStyle->setFixedSize(kSampleWidth, kRowHeight * 8);
  styleGrid->addWidget(picLineStyle, 0, 1, 8, 1, Qt::AlignTop);
  Label1 = Named(new QLabel(ResText(texts::kOnlyLayer9), Frame1[1]), "Label1");
  styleGrid->addWidget(Label1, 8, 0, 1, 2);
  outer->addLayout(ButtonRow<3>(this, Command1, {4319, 4320, 4318}, [this](int i) { Command1_Click(i); }));
}

// The labels keep their pixmaps while the window is hidden, so the samples need not be drawn at
// every showing.
void frmLineType::DrawLineTypePreviews() {
  picLineSize->setPixmap(Samples(WidthSamples()));
  picLineStyle->setPixmap(Samples(TypeSamples()));
}

void frmLineType::ShowFormLineType() {
  const LineTypeModel m = LoadLineType();
  // Widths 1 to 3 and types 1 to 8 are stored counting from 1, the buttons from 0. Values outside
  // these ranges would index past the arrays.
  optLineSize[static_cast<size_t>(m.width - 1)]->setChecked(true);
  optLineStyle[static_cast<size_t>(m.type - 1)]->setChecked(true);
  adjustSize();
  CenterFormOnScreen(this, width(), height());
  exec();
}

// Width and type keep the defaults of LineTypeModel where no button is checked. Otherwise the
// button index plus one is taken: the third width button gives 3.
LineTypeModel frmLineType::Choice() const {
  LineTypeModel m;
  for (size_t i = 0; i < 3; ++i)
    if (optLineSize[i]->isChecked()) m.width = static_cast<int16_t>(i + 1);
  for (size_t j = 0; j < 8; ++j)
    if (optLineStyle[j]->isChecked()) m.type = static_cast<int16_t>(j + 1);
  return m;
}

// Index 0 applies the choice, 1 saves it and 2 cancels. The callback runs after the first two,
// once the choice has been handed over, and before done() ends exec() in ShowFormLineType.
void frmLineType::Command1_Click(int index) {
  if (index == 0) LineTypeOk(Choice());
  if (index == 1) LineTypeSave(Choice());
  if (index != 2 && afterChoice_) afterChoice_();
  done(index == 2 ? Rejected : Accepted);
}
