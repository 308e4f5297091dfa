/*
 * Builds the small modal windows in which the user sets how many sections to make, how to
 * interpolate between them or which one to pick. Each constructor creates its controls, fills the
 * lists and connects the buttons. Answers are mostly list indexes, so the order in which entries
 * are added decides what an answer means. OK stores the answer or sets a flag before closing;
 * cancelling leaves the starting value, -1 or false. The interpolation window is read back
 * separately through Read, while the section choice window also reports each change of selection
 * through a callback while it is open.
 */
#include "model3d/ui/section_forms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "core/ui/res_text_qt.h"
#include "startup/state.h"

namespace {

QString Text1(int32_t id, const std::string& v) { return QString::fromStdString(FormatResText1(id, v)); }

QPushButton* Button(QDialog* d, const char* name, int32_t text, QHBoxLayout* row) {
  auto* b = new QPushButton(ResQ(text), d);
  b->setObjectName(name);
  row->addWidget(b);
  return b;
}

// The name is set as the Qt object name, so a control can be found by it with findChild.
QComboBox* Combo(QWidget* parent, const QString& name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  return c;
}

}  // namespace

int ShowCentredModal(QDialog& dialog) {
  // The size must be settled before centring: a dialog that has not been shown yet does not have
  // the size its layout asks for, and the position would be worked out from the wrong width and
  // height.
  dialog.adjustSize();
  CenterFormOnScreen(&dialog, dialog.width(), dialog.height());
  return dialog.exec();
}

frmNeuerSchnitt::frmNeuerSchnitt(QWidget* parent) : QDialog(parent) {
  setObjectName("frmNeuerSchnitt");
  setWindowTitle(ResQ(texts::kNewSection));
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kNumberOfSections), this);
  Frame1->setObjectName("Frame1");
  auto* frame = new QVBoxLayout(Frame1);
  cboSchnittZahl = Combo(Frame1, "cboSchnittZahl");
  // The entry order fixes the answer: 0 is one section by hand, 1 to 3 are 5, 10 and 15 sections,
  // 4 is any number. Choosing "10" therefore answers 2, not 10.
  cboSchnittZahl->addItem(ResQ(texts::kOneSectionByHand));
  for (const char* n : {"5", "10", "15"}) cboSchnittZahl->addItem(Text1(texts::kSectionsSpreadAutomatically, n));
  cboSchnittZahl->addItem(ResQ(texts::kAnySectionsSpreadAutomatically));
  cboSchnittZahl->setCurrentIndex(0);
  frame->addWidget(cboSchnittZahl);
  layout->addWidget(Frame1);
  auto* row = new QHBoxLayout;
  comOK = Button(this, "comOK", texts::kOkButton, row);
  comCancel = Button(this, "comCancel", texts::kCancel, row);
  layout->addLayout(row);
  connect(comOK, &QPushButton::clicked, this, [this] {
    answer = static_cast<int16_t>(cboSchnittZahl->currentIndex());
    accept();
  });
  // Esc and the window's close button also end in reject, so they leave answer at -1 just as this
  // button does.
  connect(comCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmBeliebigeSchnitte::frmBeliebigeSchnitte(QWidget* parent) : QDialog(parent) {
  setObjectName("frmBeliebigeSchnitte");
  setWindowTitle(ResQ(texts::kAnySectionNumber));
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kNumberOfSections), this);
  Frame1->setObjectName("Frame1");
  auto* frame = new QVBoxLayout(Frame1);
  txtSchnittZahl = new QLineEdit(Frame1);
  txtSchnittZahl->setObjectName("txtSchnittZahl");
  frame->addWidget(txtSchnittZahl);
  layout->addWidget(Frame1);
  auto* row = new QHBoxLayout;
  comOK = Button(this, "comOK", texts::kOkButton, row);
  comAbbrechen = Button(this, "comAbbrechen", texts::kCancel, row);
  layout->addLayout(row);
  // The typed text is neither checked nor converted here. It stays in txtSchnittZahl, and an empty
  // text is confirmed like any other.
  connect(comOK, &QPushButton::clicked, this, [this] {
    confirmed = true;
    accept();
  });
  connect(comAbbrechen, &QPushButton::clicked, this, [this] {
    confirmed = false;
    reject();
  });
}

frmSchnittInter::frmSchnittInter(const InterpolationDialog& dialog, QWidget* parent) : QDialog(parent) {
  setObjectName("frmSchnittInter");
  setWindowTitle(ResQ(texts::kInterpolation));
  auto* layout = new QVBoxLayout(this);
  auto* settings = new QGroupBox(ResQ(texts::kCircularArraySettings), this);
  settings->setObjectName("Frame1");
  auto* grid = new QGridLayout(settings);
  cboInterVon = Combo(settings, "cboInterVon");
  cboInterBis = Combo(settings, "cboInterBis");
  cboInterAnzahl = Combo(settings, "cboInterAnzahl");
  cboInterArt = Combo(settings, "cboInterArt");
  QComboBox* lists[4] = {cboInterVon, cboInterBis, cboInterAnzahl, cboInterArt};
  // The four label texts have consecutive ids from 3596, in the same order as lists. Changing the
  // order of one without the other puts a label beside the wrong list.
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(ResQ(3596 + i), settings);
    label->setObjectName(QString("Label%1").arg(i + 1));
    grid->addWidget(label, i, 0);
    grid->addWidget(lists[i], i, 1);
  }
  // Both lists take the sections in the order of dialog.sections, so an index chosen in either is
  // also the index into that vector.
  for (const std::string& s : dialog.sections) {
    cboInterVon->addItem(QString::fromStdString(s));
    cboInterBis->addItem(QString::fromStdString(s));
  }
  cboInterAnzahl->addItem(ResQ(texts::kNoSection));
  for (const char* n : {"5", "10", "15"}) cboInterAnzahl->addItem(Text1(texts::kSectionCount, n));
  cboInterAnzahl->addItem(ResQ(texts::kAnySectionCount));
  cboInterArt->addItem(ResQ(texts::kLinear));
  cboInterArt->addItem(ResQ(texts::kArbitrary));
  cboInterVon->setCurrentIndex(0);
  // Start and end are preset to the first two sections. With a single section both stand on it;
  // with none the lists stay empty and their index is -1.
  cboInterBis->setCurrentIndex(cboInterBis->count() > 1 ? 1 : 0);
  layout->addWidget(settings);

  auto* options = new QGroupBox(ResQ(texts::kLayerOptions), this);
  options->setObjectName("Frame2");
  auto* og = new QGridLayout(options);
  // The eight layers stand in two halves side by side, each three grid columns wide: number,
  // colour, option. The heads sit over the first and third column of a half, so columns 0 and 2,
  // then 3 and 5.
  for (int half = 0; half < 2; ++half) {
    auto* layerHead = new QLabel(ResQ(texts::kLayer), options);
    layerHead->setObjectName(half == 0 ? "Label14" : "Label16");
    auto* optionHead = new QLabel(ResQ(texts::kOption), options);
    optionHead->setObjectName(half == 0 ? "Label17" : "Label18");
    og->addWidget(layerHead, 0, half * 3);
    og->addWidget(optionHead, 0, half * 3 + 2);
  }
  for (int i = 0; i < 8; ++i) {
    // Layers 1 to 4 fill the left half and 5 to 8 the right one, below the head row. For i = 5,
    // layer 6, this gives column 3 and row 2.
    const int col = (i / 4) * 3, row = 1 + i % 4;
    og->addWidget(new QLabel(QString::number(i + 1), options), row, col);
    lblLayColor[i] = new QLabel(options);
    lblLayColor[i]->setObjectName(QString("lblLayColor_%1").arg(i));
    lblLayColor[i]->setMinimumSize(20, 14);
    lblLayColor[i]->setAutoFillBackground(true);
    // The colour table is indexed by layer number, so the control index is shifted by one. Red is
    // in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
    const int32_t c = gLayerColors[static_cast<size_t>(i + 1)];
    QPalette palette = lblLayColor[i]->palette();
    palette.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    lblLayColor[i]->setPalette(palette);
    og->addWidget(lblLayColor[i], row, col + 1);
    cboInterOpt[i] = Combo(options, QString("cboInterOpt%1").arg(i + 1));
    // Four options with consecutive text ids; their list positions 0 to 3 become the values 1 to 4
    // in Read.
    for (int32_t t = 3576; t <= 3579; ++t) cboInterOpt[i]->addItem(ResQ(t));
    cboInterOpt[i]->setCurrentIndex(0);
    og->addWidget(cboInterOpt[i], row, col + 2);
  }
  layout->addWidget(options);
  auto* row = new QHBoxLayout;
  comOK = Button(this, "comOK", texts::kOkButton, row);
  comCancel = Button(this, "comCancel", texts::kCancel, row);
  layout->addLayout(row);
  connect(comOK, &QPushButton::clicked, this, [this] {
    confirmed = true;
    accept();
  });
  connect(comCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies the choices whether or not the window was confirmed, so the caller has to look at
// confirmed first. The four upper lists are stored as plain indexes.
void frmSchnittInter::Read(InterpolationDialog& dialog) const {
  dialog.from = cboInterVon->currentIndex();
  dialog.to = cboInterBis->currentIndex();
  dialog.count = cboInterAnzahl->currentIndex();
  dialog.kind = cboInterArt->currentIndex();
  // Slot 0 of options is left untouched, because layers count from 1. The third entry chosen for
  // the first layer, index 2, is stored as options[1] = 3.
  for (int i = 0; i < 8; ++i) dialog.options[static_cast<size_t>(i + 1)] = static_cast<int16_t>(cboInterOpt[i]->currentIndex() + 1);
}

frmSchnittWahl::frmSchnittWahl(const std::vector<std::string>& sections, std::function<void(int32_t)> preview,
                               QWidget* parent)
    : QDialog(parent), preview_(std::move(preview)) {
  setObjectName("frmSchnittWahl");
  setWindowTitle(ResQ(texts::kChooseSection));
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kSection), this);
  Frame1->setObjectName("Frame1");
  auto* frame = new QVBoxLayout(Frame1);
  cboSchnittWahl = Combo(Frame1, "cboSchnittWahl");
  for (const std::string& s : sections) cboSchnittWahl->addItem(QString::fromStdString(s));
  frame->addWidget(cboSchnittWahl);
  layout->addWidget(Frame1);
  auto* row = new QHBoxLayout;
  comOK = Button(this, "comOK", texts::kOkButton, row);
  comCancel = Button(this, "comCancel", texts::kCancel, row);
  layout->addLayout(row);
  // Connected after the list has been filled, so the selection change caused by adding the first
  // entry is not reported. The callback may be empty, and it can be given -1 as well as a valid
  // index.
  connect(cboSchnittWahl, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (preview_) preview_(index);
  });
  connect(comOK, &QPushButton::clicked, this, [this] {
    // With an empty list the current index is -1, so OK then answers the same as cancelling.
    answer = cboSchnittWahl->currentIndex();
    accept();
  });
  connect(comCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Entry 0 is shown at once.
  cboSchnittWahl->setCurrentIndex(-1);
  // The first entry added had already become current, and selecting it again would raise no
  // signal. Going through -1 makes this a real change, so the callback runs with -1 and then with
  // 0 before the constructor returns.
  cboSchnittWahl->setCurrentIndex(0);
}
