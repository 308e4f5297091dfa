// The import and export options window.
#include "files/ui/frm_import_para.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"

namespace {
QString Name(const char* base, int i) { return QString("%1_%2").arg(base).arg(i); }
}  // namespace

frmImportPara::frmImportPara(QWidget* parent) : QDialog(parent) {
  setObjectName("frmImportPara");
  setModal(true);
  setWindowTitle(ResQ(texts::kFileImportExport));
  model_.Load();
  auto* layout = new QVBoxLayout(this);
  TabStrip1 = new QTabBar(this);
  TabStrip1->setObjectName("TabStrip1");
  TabStrip1->addTab(ResQ(texts::kImportButton));
  TabStrip1->addTab(ResQ(texts::kExportButton));
  layout->addWidget(TabStrip1);
  for (int i = 0; i < 2; ++i) {
    Frame3[i] = new QWidget(this);
    Frame3[i]->setObjectName(Name("Frame3", i));
    layout->addWidget(Frame3[i]);
  }
  // Page 1: the units of both formats, then the helix plunge.
  auto* page1 = new QGridLayout(Frame3[0]);
  static constexpr int32_t kFrames[3] = {3132, 3133, 3129};
  for (int i = 0; i < 3; ++i) {
    Frame1[i] = new QGroupBox(ResQ(kFrames[i]), Frame3[0]);
    Frame1[i]->setObjectName(Name("Frame1", i));
  }
  for (int g = 0; g < 2; ++g) {
    auto* box = new QVBoxLayout(Frame1[g]);
    auto* group = new QButtonGroup(this);
    QRadioButton** row = g == 0 ? Option1 : Option2;
    for (int i = 0; i < 2; ++i) {
      const QString caption = i == 0   ? ResQ(texts::kMillimetre)
                              : g == 0 ? ResQ(texts::kInch)
                                       : ResQ(texts::kPlotterUnits);
      row[i] = new QRadioButton(caption, Frame1[g]);
      row[i]->setObjectName(Name(g == 0 ? "Option1" : "Option2", i));
      group->addButton(row[i], i);
      box->addWidget(row[i]);
    }
  }
  Check3 = new QCheckBox(ResQ(texts::kAddHelixPlungeAutomatically), Frame1[2]);
  Check3->setObjectName("Check3");
  Label1 = new QLabel(ResQ(texts::kHelixOverlapLabel), Frame1[2]);
  Label1->setObjectName("Label1");
  silgEdit1 = new QLineEdit(Frame1[2]);
  silgEdit1->setObjectName("silgEdit1");
  silgEdit1->setValidator(new QIntValidator(-999, 999, silgEdit1));
  Label2 = new QLabel(ResQ(texts::kPercentUnit), Frame1[2]);
  Label2->setObjectName("Label2");
  auto* helix = new QGridLayout(Frame1[2]);
  helix->addWidget(Check3, 0, 0, 1, 3);
  helix->addWidget(Label1, 1, 0);
  helix->addWidget(silgEdit1, 1, 1);
  helix->addWidget(Label2, 1, 2);
  page1->addWidget(Frame1[0], 0, 0);
  page1->addWidget(Frame1[1], 0, 1);
  page1->addWidget(Frame1[2], 1, 0, 1, 2);
  // Page 2: what saved drawings hold.
  Frame2 = new QGroupBox(ResQ(texts::kCadCamDrawings), Frame3[1]);
  Frame2->setObjectName("Frame2");
  Check1 = new QCheckBox(ResQ(texts::kSaveWithZarnList), Frame2);
  Check1->setObjectName("Check1");
  Check2 = new QCheckBox(ResQ(texts::kCompressed), Frame2);
  Check2->setObjectName("Check2");
  auto* export_ = new QVBoxLayout(Frame2);
  export_->addWidget(Check1);
  export_->addWidget(Check2);
  (new QVBoxLayout(Frame3[1]))->addWidget(Frame2);

  auto* buttons = new QHBoxLayout;
  static constexpr int32_t kCaptions[3] = {4319, 4320, 4318};
  for (int i = 0; i < 3; ++i) {
    Command1[i] = new QPushButton(ResQ(kCaptions[i]), this);
    Command1[i]->setObjectName(Name("Command1", i));
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    buttons->addWidget(Command1[i]);
  }
  layout->addLayout(buttons);
  connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
  connect(silgEdit1, &QLineEdit::editingFinished, this, [this] { silgEdit1_LostFocus(); });

  Option1[model_.dxfInch ? 1 : 0]->setChecked(true);
  Option2[model_.hpglPlotter ? 1 : 0]->setChecked(true);
  Check1->setChecked(model_.exportProgram);
  Check2->setChecked(model_.compressed);
  Check3->setChecked(model_.helix);
  silgEdit1->setText(QString::number(model_.overlap));
  TabStrip1_Click();
}

void frmImportPara::TabStrip1_Click() {
  for (QWidget* page : Frame3) page->setVisible(false);
  Frame3[std::max(0, TabStrip1->currentIndex())]->setVisible(true);
}

bool frmImportPara::silgEdit1_LostFocus() {
  const int v = silgEdit1->text().toInt();
  if (v >= ImportParaModel::kOverlapMin && v <= ImportParaModel::kOverlapMax) return true;
  ShowMessageBox(LoadResText(texts::kOutOfRange), kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
  silgEdit1->setFocus();
  return false;
}

void frmImportPara::Command1_Click(int index) {
  if (index != 2) {
    if (!silgEdit1_LostFocus()) return;
    model_.dxfInch = Option1[1]->isChecked();
    model_.hpglPlotter = Option2[1]->isChecked();
    model_.exportProgram = Check1->isChecked();
    model_.compressed = Check2->isChecked();
    model_.helix = Check3->isChecked();
    model_.overlap = silgEdit1->text().toInt();
  }
  model_.Press(static_cast<int16_t>(index));
  done(index);
}
