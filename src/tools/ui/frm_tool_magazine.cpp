// frmToolMagazine: the tool magazine window.
#include "tools/ui/frm_tool_magazine.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/file_commands.h"
#include "files/file_kinds.h"
#include "platform_qt/controls/command_buttons.h"
#include "tools/ui/tool_fields.h"

namespace {

// Edits copies_, the dialog's own set of both magazines, filled when the window is built. The
// constructor makes one list, button pair and profile box per tab. A row click stores its place in
// copies_.selected, and the load and remove handlers then work on that place. They refresh the row
// text, the remove button and the preview by hand, because the widgets have no link to copies_.
// Command1_Click finally saves, takes over or drops the shown tab.
constexpr int32_t kRed = 0x0000FF;
// Column widths of 480 and 7200 twips at 15 twips a pixel.
constexpr int kNumberColumnPx = 32;
constexpr int kNameColumnPx = 480;

// Any value other than 1 counts as milling, so the result stays inside the two-element arrays.
size_t Ix(int16_t tab) { return tab == 1 ? 1 : 0; }

}  // namespace

// copies_ is filled in the initializer list because the rows below are written from it.
frmToolMagazine::frmToolMagazine(QWidget* owner) : QDialog(owner), copies_(ToolMagazineCopies::FromGlobals()) {
  setObjectName("frmToolMagazine");
  setWindowTitle(ToolText(texts::kToolMagazineCaption));
  setModal(true);
  auto* main = new QVBoxLayout(this);
  QFrame* page = nullptr;
  TabStrip1 = AddToolTabStrip(this, main, page);
  auto* pageLayout = new QGridLayout(page);
  for (int16_t tab = 0; tab < 2; ++tab) {
    const size_t t = Ix(tab);
    Frame1[t] = new QGroupBox(ToolText(texts::kTools), page);
    Frame1[t]->setObjectName(QString("Frame1(%1)").arg(t));
    auto* frame = new QVBoxLayout(Frame1[t]);
    QTreeWidget* list = ListView1[t] = new QTreeWidget(Frame1[t]);
    list->setObjectName(QString("ListView1(%1)").arg(t));
    list->setRootIsDecorated(false);
    list->setColumnCount(2);
    list->setHeaderLabels({ToolText(texts::kToolMagazineNumber), ToolText(texts::kName)});
    list->header()->resizeSection(0, kNumberColumnPx);
    list->header()->resizeSection(1, kNameColumnPx);
    for (int16_t place = 1; place <= kMagazinePlaces; ++place) {
      // Constructing the item with the list as parent appends it, so place p sits at top-level
      // index p - 1. The click handler and the row updates rely on that order.
      auto* item = new QTreeWidgetItem(list);
      item->setText(0, QString::fromStdString(ToolMagazineCopies::RowNumber(place)));
      item->setText(1, QString::fromStdString(copies_.RowName(tab, place)));
    }
    // All 20 rows and both columns in view.
    list->setMinimumWidth(kNumberColumnPx + kNameColumnPx + list->verticalScrollBar()->sizeHint().width() +
                          2 * list->frameWidth());
    // sizeHintForRow(0) needs an existing row, so this has to follow the loop that fills the list.
    list->setMinimumHeight(list->sizeHintForRow(0) * kMagazinePlaces + list->header()->sizeHint().height() +
                           2 * list->frameWidth() + 4);
    frame->addWidget(list);
    auto* buttons = new QHBoxLayout;
    cmdLoadTool[t] = new QPushButton(ToolText(texts::kLoadTool), Frame1[t]);
    cmdLoadTool[t]->setObjectName(QString("cmdLoadTool(%1)").arg(t));
    cmdRemoveTool[t] = new QPushButton(ToolText(texts::kRemoveTool), Frame1[t]);
    cmdRemoveTool[t]->setObjectName(QString("cmdRemoveTool(%1)").arg(t));
    for (QPushButton* b : {cmdLoadTool[t], cmdRemoveTool[t]}) {
      // Without this, Enter in the dialog could trigger a button that merely had the focus.
      b->setAutoDefault(false);
      // Both stay disabled until a row is clicked, as no place is chosen yet.
      b->setEnabled(false);
      buttons->addWidget(b);
    }
    frame->addLayout(buttons);
    picTool[t] = new ToolProfileBox(page);
    picTool[t]->setObjectName(QString("picTool(%1)").arg(t));
    picTool[t]->setMinimumSize(160, 300);
    pageLayout->addWidget(Frame1[t], 0, 0);
    pageLayout->addWidget(picTool[t], 0, 1);
    // tab and list are captured by value, since both are locals of this loop pass. Index 0 becomes
    // place 1.
    connect(list, &QTreeWidget::itemClicked, this, [this, tab, list](QTreeWidgetItem* item, int) {
      ListView1_ItemClick(tab, static_cast<int16_t>(list->indexOfTopLevelItem(item) + 1));
    });
    connect(cmdLoadTool[t], &QPushButton::clicked, this, [this, tab] { cmdLoadTool_Click(tab); });
    connect(cmdRemoveTool[t], &QPushButton::clicked, this, [this, tab] { cmdRemoveTool_Click(tab); });
  }
  pageLayout->setColumnStretch(0, 1);
  QHBoxLayout* buttons = CommandButtonRow(
      this, "Command1", {ToolText(texts::kSaveMagazine), ToolText(texts::kOkButton), ToolText(texts::kCancel)},
      Command1, [this](int i) { Command1_Click(i); });
  main->addLayout(buttons);
  connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
  // The strip got its tabs before the connection was made, so the first display needs this direct
  // call; it hides the other tab's widgets.
  TabStrip1_Click();
}

void frmToolMagazine::TabStrip1_Click() {
  const int16_t shown = ShownTab();
  for (int16_t tab = 0; tab < 2; ++tab) {
    // Both tabs' frames share grid cell (0, 0) and both profile boxes cell (0, 1), so just one
    // pair may be visible.
    Frame1[Ix(tab)]->setVisible(tab == shown);
    picTool[Ix(tab)]->setVisible(tab == shown);
  }
  DrawPreview(shown);
}

// The drawing has to happen between Begin and End. The tool shown is the one copies_ has as
// selected for this tab.
void frmToolMagazine::DrawPreview(int16_t tab) {
  ToolProfileBox* box = picTool[Ix(tab)];
  ToolPicture picture = box->Begin();
  // Red is in the low byte here, the reverse of Qt's QRgb, where 0x0000FF would be blue.
  picture.device->foreColor = kRed;
  copies_.DrawSelected(picture, tab);
  box->End();
}

void frmToolMagazine::ListView1_ItemClick(int16_t tab, int16_t place) {
  // Places count from 1 and rows from 0: place 20 is item 19, and place 0 would ask for item -1.
  if (place < 1 || place > kMagazinePlaces) return;
  ListView1[Ix(tab)]->setCurrentItem(ListView1[Ix(tab)]->topLevelItem(place - 1));
  cmdLoadTool[Ix(tab)]->setEnabled(true);
  // Must be set before DrawPreview, which is told the tab but not the place.
  copies_.selected[Ix(tab)] = place;
  // An empty place can be loaded but has nothing to remove.
  cmdRemoveTool[Ix(tab)]->setEnabled(copies_.HoldsTool(tab, place));
  DrawPreview(tab);
}

void frmToolMagazine::cmdLoadTool_Click(int16_t tab) {
  const int16_t place = copies_.selected[Ix(tab)];
  if (place < 1) return;
  // A reference to the member, so the path chosen is kept per tab and handed to the dialog again
  // next time.
  std::string& path = paths_[Ix(tab)];
  int16_t result = 0;
  ShowFileDialogAndDispatch(tab == 1 ? kFileKindTurningTool : kFileKindMillingTool, 0, path, result);
  // Leaves the magazine and the row untouched when the dialog reports -1 or gives no path.
  if (result == -1 || path.empty()) return;
  int err = 0;
  // Just the Loaded case goes on to the refresh below; the other two return with row and preview
  // as they were.
  switch (copies_.LoadToolFile(tab, path, &err)) {
    case MagazineLoad::Unreadable: ShowToolFileNotRead(path, err); return;
    case MagazineLoad::NoPlace: return;
    case MagazineLoad::Loaded: break;
  }
  ListView1[Ix(tab)]->topLevelItem(place - 1)->setText(1, QString::fromStdString(copies_.RowName(tab, place)));
  cmdRemoveTool[Ix(tab)]->setEnabled(copies_.HoldsTool(tab, place));
  DrawPreview(tab);
}

void frmToolMagazine::cmdRemoveTool_Click(int16_t tab) {
  const int16_t place = copies_.selected[Ix(tab)];
  if (place < 1) return;
  if (ShowMessageBox(LoadResText(texts::kRemoveQuestion), kMbYesNo | kMbIconQuestion, ToolWarningTitle()) != kAnswerYes)
    return;
  // Takes the tab alone; place is kept here to find the row whose text changes.
  copies_.RemoveTool(tab);
  ListView1[Ix(tab)]->topLevelItem(place - 1)->setText(1, QString::fromStdString(copies_.RowName(tab, place)));
  cmdRemoveTool[Ix(tab)]->setEnabled(false);
  DrawPreview(tab);
}

// Index 0 saves, 1 takes over and 2 cancels. Only the shown tab is passed on, so changes made on
// the other tab are not handed over by this call.
void frmToolMagazine::Command1_Click(int index) {
  const int16_t tab = ShownTab();
  if (index == 0) {
    int err = 0;
    // On failure the dialog stays open with its edits, so the user can try again or choose another
    // button.
    if (!copies_.SaveDefaultMagazine(tab, &err)) {
      ShowToolFileNotWritten(ToolMagazineCopies::DefaultMagazinePath(tab), err);
      return;
    }
  } else if (index == 1) {
    copies_.TakeOver(tab);
  }
  // Reached after a successful save too, so saving closes the dialog as accepted.
  done(index == 2 ? QDialog::Rejected : QDialog::Accepted);
}
