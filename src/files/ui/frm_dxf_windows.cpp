// The DXF layer windows and the Qt side of the foreign-import port.
#include "files/ui/frm_dxf_windows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "files/ui/frm_import_para.h"
#include "files/ui/frm_pcb_optionen.h"
#include "startup/state.h"

namespace {
// Shows the dialogs of a foreign import and passes the user's choices to the models. In both layer
// windows a handler changes the model first, and Show or ShowLists then redraws the widgets from
// it, so the model holds the state and the widgets mirror it. QtForeignImportHost builds each
// window on the stack, runs it modally and ignores the value exec returns. For the two layer
// windows it also presets the outcome that stands if no button is pressed.
QString Name(const char* base, int i) { return QString("%1_%2").arg(base).arg(i); }
// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor FromBgr(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Returns the row numbers in ascending order. They serve as positions in the model's name lists,
// which works because ShowLists adds the names in the model's order and nothing here sorts them.
std::vector<int> SelectedRows(QListWidget* list) {
  std::vector<int> rows;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) rows.push_back(i);
  return rows;
}
}  // namespace

// ---- frmSelDxfImpType

frmSelDxfImpType::frmSelDxfImpType(DxfImportTypeModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setObjectName("frmSelDxfImpType");
  setModal(true);
  setWindowTitle(ResQ(texts::kLayerAssignmentKind));
  auto* layout = new QVBoxLayout(this);
  for (int g = 0; g < 2; ++g) {
    Frame1[g] = new QGroupBox(this);
    Frame1[g]->setObjectName(Name("Frame1", g));
    auto* box = new QVBoxLayout(Frame1[g]);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
      QRadioButton* b = new QRadioButton(ResQ(g == 0 ? 4570 + i : 4573 + i), Frame1[g]);
      b->setObjectName(Name(g == 0 ? "Option1" : "Option2", i));
      group->addButton(b, i);
      box->addWidget(b);
      (g == 0 ? Option1 : Option2)[i] = b;
      // A type click is followed by a redraw, because the chosen mode and the enabled modes are
      // read back from the model; a mode click just updates the model.
      if (g == 0)
        connect(b, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
      else
        connect(b, &QRadioButton::clicked, this, [this, i] { model_.ClickMode(static_cast<int16_t>(i)); });
    }
    layout->addWidget(Frame1[g]);
  }
  auto* buttons = new QHBoxLayout;
  static constexpr int32_t kCaptions[3] = {4319, 4320, 4318};
  for (int i = 0; i < 3; ++i) {
    Command1[i] = new QPushButton(ResQ(kCaptions[i]), this);
    Command1[i]->setObjectName(Name("Command1", i));
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    buttons->addWidget(Command1[i]);
  }
  layout->addLayout(buttons);
  Show();
}

// setChecked does not emit clicked, so redrawing does not run the click handlers again. type and
// mode index the button arrays directly and must stay within 0 to 2.
void frmSelDxfImpType::Show() {
  Option1[model_.type]->setChecked(true);
  Option2[model_.mode]->setChecked(true);
  for (int i = 0; i < 3; ++i) Option2[i]->setEnabled(model_.modeEnabled[static_cast<size_t>(i)]);
}

void frmSelDxfImpType::Option1_Click(int index) {
  model_.ClickType(static_cast<int16_t>(index));
  Show();
}

void frmSelDxfImpType::Command1_Click(int index) {
  model_.Press(static_cast<int16_t>(index));
  hide();
  // Lets the hiding take effect on screen before control returns to the caller of exec.
  QApplication::processEvents();
  done(index);
}

// ---- frmDxfLayerOrder

frmDxfLayerOrder::frmDxfLayerOrder(DxfLayerOrderModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setObjectName("frmDxfLayerOrder");
  setModal(true);
  setWindowTitle(ResQ(texts::kAssignLayers));
  auto* layout = new QGridLayout(this);
  Frame1[0] = new QGroupBox(ResQ(texts::kSourceLayer), this);
  Frame1[1] = new QGroupBox(ResQ(texts::kTargetLayer), this);
  Frame1[0]->setObjectName("Frame1_0");
  Frame1[1]->setObjectName("Frame1_1");
  lstSourceLayer = new QListWidget(Frame1[0]);
  lstSourceLayer->setObjectName("lstSourceLayer");
  lstSourceLayer->setSelectionMode(QAbstractItemView::ExtendedSelection);
  (new QVBoxLayout(Frame1[0]))->addWidget(lstSourceLayer);
  auto* dest = new QVBoxLayout(Frame1[1]);
  auto* top = new QHBoxLayout;
  cboLaySelect = new QComboBox(Frame1[1]);
  cboLaySelect->setObjectName("cboLaySelect");
  // Entry 0 means no import and entries 1 to 9 are the layers, so the combo index doubles as the
  // index into lstDestLayer, model_.dest and, from 1 on, gLayerColors. The order of the entries
  // must not change.
  cboLaySelect->addItem(ResQ(texts::kDoNotImport));
  for (int i = 1; i <= 9; ++i)
    cboLaySelect->addItem(QString::fromStdString(FormatResText1(texts::kLayerNumber, std::to_string(i))));
  lblLayColor = new QLabel(Frame1[1]);
  lblLayColor->setObjectName("lblLayColor");
  lblLayColor->setMinimumSize(24, 16);
  // Without this the label would not paint its Window colour, which cboLaySelect_Click sets to the
  // layer's colour.
  lblLayColor->setAutoFillBackground(true);
  top->addWidget(cboLaySelect);
  top->addWidget(lblLayColor);
  dest->addLayout(top);
  for (int i = 0; i < 10; ++i) {
    lstDestLayer[i] = new QListWidget(Frame1[1]);
    lstDestLayer[i]->setObjectName(Name("lstDestLayer", i));
    lstDestLayer[i]->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dest->addWidget(lstDestLayer[i]);
    // The arrow buttons are created further down. The lambda captures this and reads the members
    // when a click arrives, so connecting first works.
    connect(lstDestLayer[i], &QListWidget::itemClicked, this, [this] {
      cmdAddLayer->setEnabled(false);
      cmdRemoveLayer->setEnabled(true);
    });
    connect(lstDestLayer[i], &QListWidget::itemDoubleClicked, this, [this] { lstDestLayer_DblClick(); });
  }
  cmdAddLayer = new QPushButton("-->", this);
  cmdAddLayer->setObjectName("cmdAddLayer");
  cmdAddLayer->setToolTip(ResQ(texts::kAddToTargetLayer));
  cmdRemoveLayer = new QPushButton("<--", this);
  cmdRemoveLayer->setObjectName("cmdRemoveLayer");
  cmdRemoveLayer->setToolTip(ResQ(texts::kRemoveFromTargetLayer));
  cmdAddLayer->setEnabled(false);
  cmdRemoveLayer->setEnabled(false);
  auto* arrows = new QVBoxLayout;
  arrows->addStretch();
  arrows->addWidget(cmdAddLayer);
  arrows->addWidget(cmdRemoveLayer);
  arrows->addStretch();
  layout->addWidget(Frame1[0], 0, 0);
  layout->addLayout(arrows, 0, 1);
  layout->addWidget(Frame1[1], 0, 2);
  auto* buttons = new QHBoxLayout;
  static constexpr int32_t kCaptions[3] = {4319, 4320, 4318};
  for (int i = 0; i < 3; ++i) {
    Command1[i] = new QPushButton(ResQ(kCaptions[i]), this);
    Command1[i]->setObjectName(Name("Command1", i));
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    buttons->addWidget(Command1[i]);
  }
  layout->addLayout(buttons, 1, 0, 1, 3);

  connect(cboLaySelect, QOverload<int>::of(&QComboBox::activated), this, [this] { cboLaySelect_Click(); });
  connect(lstSourceLayer, &QListWidget::itemClicked, this, [this] {
    cmdAddLayer->setEnabled(true);
    cmdRemoveLayer->setEnabled(false);
  });
  connect(lstSourceLayer, &QListWidget::itemDoubleClicked, this, [this] { lstSourceLayer_DblClick(); });
  connect(cmdAddLayer, &QPushButton::clicked, this, [this] { cmdAddLayer_Click(); });
  connect(cmdRemoveLayer, &QPushButton::clicked, this, [this] { cmdRemoveLayer_Click(); });
  // activated fires for user choices and not for setCurrentIndex, so the handler is called by hand
  // to set the colour and fill the lists.
  cboLaySelect->setCurrentIndex(model_.combo);
  cboLaySelect_Click();
}

// Clearing a list drops its selection and current row, so the handlers read the rows before
// calling this. All ten target lists are refilled, but just the one at model_.combo is shown: with
// combo 3 that is lstDestLayer_3.
void frmDxfLayerOrder::ShowLists() {
  const auto fill = [](QListWidget* list, const std::vector<std::string>& names) {
    list->clear();
    for (const std::string& n : names) list->addItem(QString::fromStdString(n));
  };
  fill(lstSourceLayer, model_.source);
  for (int i = 0; i < 10; ++i) {
    fill(lstDestLayer[i], model_.dest[static_cast<size_t>(i)]);
    lstDestLayer[i]->setVisible(i == model_.combo);
  }
}

void frmDxfLayerOrder::cboLaySelect_Click() {
  // currentIndex is -1 when nothing is chosen; max turns that into 0, the entry for no import, so
  // it cannot become a negative index.
  model_.combo = static_cast<int16_t>(std::max(0, cboLaySelect->currentIndex()));
  QPalette p = lblLayColor->palette();
  p.setColor(QPalette::Window, model_.combo >= 1 ? FromBgr(gLayerColors[static_cast<size_t>(model_.combo)])
                                                 : palette().color(QPalette::Button));
  lblLayColor->setPalette(p);
  ShowLists();
}

// Add gets rows but no target, so the target has to come from the model, whose combo
// cboLaySelect_Click sets. The button goes off because the refilled list has no selection left to
// move.
void frmDxfLayerOrder::cmdAddLayer_Click() {
  cmdAddLayer->setEnabled(false);
  model_.Add(SelectedRows(lstSourceLayer));
  ShowLists();
}

void frmDxfLayerOrder::cmdRemoveLayer_Click() {
  cmdRemoveLayer->setEnabled(false);
  model_.Remove(SelectedRows(lstDestLayer[model_.combo]));
  ShowLists();
}

void frmDxfLayerOrder::lstSourceLayer_DblClick() {
  cmdAddLayer->setEnabled(false);
  cmdRemoveLayer->setEnabled(false);
  // Moves the current row alone, not the whole selection. Row -1 means there is none, and the
  // model is then left untouched.
  const int row = lstSourceLayer->currentRow();
  if (row < 0) return;
  model_.Add({row});
  ShowLists();
}

void frmDxfLayerOrder::lstDestLayer_DblClick() {
  cmdAddLayer->setEnabled(false);
  cmdRemoveLayer->setEnabled(false);
  const int row = lstDestLayer[model_.combo]->currentRow();
  if (row < 0) return;
  model_.Remove({row});
  ShowLists();
}

void frmDxfLayerOrder::Command1_Click(int index) {
  // Press can refuse by returning false, and the window then stays open.
  if (!model_.Press(static_cast<int16_t>(index))) return;
  hide();
  done(index);
}

// ---- The port's windows

void QtForeignImportHost::ShowSelDxfImpType(DxfImportTypeModel& model) {
  // activeWindow may be null, in which case the dialog has no parent.
  frmSelDxfImpType window(model, QApplication::activeWindow());
  // Closing by the frame is Abbrechen.
  model.cancelled = true;
  window.exec();
}

void QtForeignImportHost::ShowDxfLayerOrder(DxfLayerOrderModel& model) {
  frmDxfLayerOrder window(model, QApplication::activeWindow());
  // Closing by the frame gives the import up rather than leave names without a layer.
  model.exitIndex = 2;
  // The button handler runs inside exec, so the preset has to be made before this call; set
  // afterwards, it would overwrite the user's choice.
  window.exec();
}

void QtForeignImportHost::ShowImportPara() {
  frmImportPara window(QApplication::activeWindow());
  window.exec();
}

void QtForeignImportHost::ShowPcbOptionen() {
  frmPcbOptionen window(QApplication::activeWindow());
  window.exec();
}
