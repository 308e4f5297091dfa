// The search-path window.
#include "files/ui/frm_search_path2.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

struct Row {
  int32_t captionId;
  std::string* defaultFolder;
  std::string* currentFolder;
};

const Row* Rows() {
  static const Row rows[kSearchPathRows] = {
      {3129, &gDefaultPathCad, &gDrawingFolder},       {3130, &gDefaultPathCnc, &gCncFolder},
      {3131, &gDefaultPathSymbol, &gSymbolFolder},     {3132, &gDefaultPathDxf, &gDxfFolder},
      {3133, &gDefaultPathHpgl, &gHpglFolder},         {3134, &gDefaultPathSurface, &gSurfaceFolder},
      {3135, &gDefaultPathList, &gListFolder},         {4507, &gDefaultPathStl, &gStlFolder},
      {4567, &gDefaultPathDxfLayerOrder, &gDxfLayerOrderFolder}, {4612, &gDefaultPathBmp, &gPictureFolder},
      {3126, &gDefaultPathTools, &gToolsFolder},       {4722, &gDefaultPathTemplate, &gTemplateFolder},
  };
  return rows;
}


}  // namespace

frmSearchPath2::frmSearchPath2(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSearchPath2");
  setModal(true);
  setWindowTitle(ResQ(texts::kChooseFolder));
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < kSearchPathRows; ++i) {
    Frame1[i] = new QGroupBox(ResQ(Rows()[i].captionId), this);
    Label1[i] = new QLabel(QString::fromStdString(*Rows()[i].defaultFolder), Frame1[i]);
    Command1[i] = new QPushButton(ResQ(texts::kChangeEllipsis), Frame1[i]);
    Frame1[i]->setObjectName(QString("Frame1_%1").arg(i));
    Label1[i]->setObjectName(QString("Label1_%1").arg(i));
    Command1[i]->setObjectName(QString("Command1_%1").arg(i));
    auto* row = new QGridLayout(Frame1[i]);
    row->addWidget(Label1[i], 0, 0);
    row->addWidget(Command1[i], 0, 1);
    layout->addWidget(Frame1[i]);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  auto* buttons = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    Command2[i] = new QPushButton(ResQ(i == 0 ? texts::kSave : texts::kCancel), this);
    Command2[i]->setObjectName(QString("Command2_%1").arg(i));
    buttons->addWidget(Command2[i]);
    connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
  }
  layout->addLayout(buttons);
  browseFolder = [this](const QString& prompt, const QString& folder) {
    QFileDialog dialog(this, prompt, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
    return dialog.selectedFiles().front().toStdString();
  };
}

void frmSearchPath2::Command1_Click(int index) {
  if (index < 0 || index >= kSearchPathRows || !browseFolder) return;
  const QString prompt = Frame1[index]->title() + " :\n" + Label1[index]->text();
  const std::string chosen = browseFolder(prompt, Label1[index]->text());
  if (!chosen.empty()) Label1[index]->setText(QString::fromStdString(chosen));
}

void frmSearchPath2::Command2_Click(int index) {
  if (index == 0) {
    for (int i = 0; i < kSearchPathRows; ++i) {
      const std::string folder = Label1[i]->text().toStdString();
      *Rows()[i].defaultFolder = folder;
      *Rows()[i].currentFolder = folder;
    }
    SaveAllSettings();
    accept();
    return;
  }
  reject();
}
