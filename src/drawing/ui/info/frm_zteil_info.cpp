// The entity information window. Everything it shows comes from
// BuildInfoPage; the window only places its controls by the form's twips
// (15 to a pixel) and copies the page's texts.
#include "drawing/ui/info/frm_zteil_info.h"

#include <algorithm>

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>

#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/state.h"
#include "drawing/info/entity_info.h"
#include "drawing/ui/dialogs/dialog_controls.h"

namespace {

constexpr int kTwipsPerPixel = 15;
int Px(int32_t twips) { return static_cast<int>(twips / kTwipsPerPixel); }

// Rows inside a frame: one every 420 twips from 360, each 270 high.
constexpr int32_t kRowTop = 360, kRowStep = 420, kRowHeight = 270;

struct Column {
  int32_t left, width;
  Qt::Alignment align;
};
constexpr Column kCaptionColumn{180, 2040, Qt::AlignLeft};
constexpr Column kValueColumn{2280, 1680, Qt::AlignRight};
constexpr Column kUnitColumn{4020, 540, Qt::AlignLeft};
// The general frame: narrower captions, values from 1860 in their own widths.
constexpr int32_t kGeneralValueWidths[5] = {2640, 300, 300, 600, 600};

QColor RgbColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

frmZTeilInfo::frmZTeilInfo(QWidget* owner, std::function<void()> onUnload)
    : QDialog(owner), onUnload_(std::move(onUnload)) {
  setObjectName("frmZTeilInfo");
  setModal(true);
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  for (int16_t k = 0; k < kInfoFrameSlots; ++k) {
    if (kInfoFrameHeights[k] == 0) continue;  // Frame(7) is not part of the form
    Frame[k] = Named(new QGroupBox(this), "Frame", k);
    Frame[k]->setGeometry(0, 0, Px(kInfoFrameWidth), Px(kInfoFrameHeights[k]));
    Frame[k]->hide();
  }
  const auto make = [this](LabelRef ref, int16_t frame, int16_t row, const Column& c) {
    QLabel* l = Named(new QLabel(Frame[frame]), qPrintable(QString("Label%1").arg(ref.array)), ref.index);
    l->setGeometry(Px(c.left), Px(kRowTop + row * kRowStep), Px(c.width), Px(kRowHeight));
    l->setAlignment(c.align | Qt::AlignVCenter);
    (*LabelArray(ref.array))[static_cast<size_t>(ref.index)] = l;
  };
  for (const InfoDesignRow& r : InfoDesignRows()) {
    if (r.frame == kInfoFrameGeneral) {
      make(r.caption, r.frame, r.row, {180, 1620, Qt::AlignLeft});
      make(r.value, r.frame, r.row, {1860, kGeneralValueWidths[r.row], Qt::AlignRight});
    } else if (r.frame == kInfoFrameNotice) {
      // The notice wraps within its frame rather than losing its end.
      make(r.caption, r.frame, r.row, {60, 4500, Qt::AlignLeft});
      QLabel* notice = Label2[0];
      notice->setWordWrap(true);
      notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      notice->resize(notice->width(), Px(kInfoFrameHeights[kInfoFrameNotice] - kRowTop - 60));
    } else {
      make(r.caption, r.frame, r.row, kCaptionColumn);
      if (r.value.array >= 0) make(r.value, r.frame, r.row, kValueColumn);
      if (r.unit.array >= 0) make(r.unit, r.frame, r.row, kUnitColumn);
    }
  }
  ListView1 = Named(new QTreeWidget(Frame[kInfoFrameTable]), "ListView1");
  ListView1->setGeometry(Px(120), Px(300), Px(kInfoFrameWidth - 240), Px(kInfoFrameHeights[kInfoFrameTable] - 420));
  ListView1->setRootIsDecorated(false);
  ListView1->setUniformRowHeights(true);
  ListView1->setFrameShape(QFrame::NoFrame);
  ListView1->header()->setStretchLastSection(false);
  // A tighter font and no item padding keep the columns near the form's widths.
  QFont listFont = small;
  listFont.setPixelSize(10);
  ListView1->setFont(listFont);
  ListView1->setStyleSheet("QTreeView::item { padding: 0px; } QHeaderView::section { padding: 0px 2px; }");
  Command = Named(new QPushButton(this), "Command");
  Command->resize(Px(kInfoOkWidth), Px(kInfoOkHeight));
  Command->setDefault(true);
  connect(Command, &QPushButton::clicked, this, &frmZTeilInfo::Command_Click);
  Form_Load();
}

std::array<QLabel*, 46>* frmZTeilInfo::LabelArray(int16_t array) {
  switch (array) {
    case 1: return &Label1;
    case 2: return &Label2;
    case 3: return &Label3;
    case 8: return &Label8;
    case 9: return &Label9;
    case 10: return &Label10;
    default: return nullptr;
  }
}

QLabel* frmZTeilInfo::LabelAt(LabelRef ref) {
  const auto* array = LabelArray(ref.array);
  if (array == nullptr || ref.index < 0 || ref.index >= static_cast<int16_t>(array->size())) return nullptr;
  return (*array)[static_cast<size_t>(ref.index)];
}

void frmZTeilInfo::Form_Load() {
  setWindowTitle(ResText(texts::kDrawingPartInformation));
  Command->setText(ResText(texts::kOkButton));
  ShowPage(BuildInfoPage(gSelectedElement));
}

void frmZTeilInfo::ShowPage(const InfoPage& page) {
  for (const InfoFrame& f : page.frames) {
    QGroupBox* box = Frame[f.frame];
    box->setTitle(Q(f.caption));
    box->move(0, Px(f.top));
    box->show();
  }
  for (const InfoRow& r : page.rows) {
    if (QLabel* l = LabelAt(r.captionLabel)) l->setText(Q(r.caption));
    if (QLabel* l = LabelAt(r.valueLabel)) l->setText(Q(r.value));
    if (QLabel* l = LabelAt(r.unitLabel)) l->setText(Q(r.unit));
  }
  if (!page.IsNotice()) {
    // The colour field is a swatch of the element's own colour.
    QLabel* swatch = Label1[22];
    swatch->setAutoFillBackground(true);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, RgbColor(page.swatchColor));
    swatch->setPalette(p);
    swatch->setFrameShape(QFrame::Box);
  }
  if (page.Frame(kInfoFrameTable) != nullptr) FillTable(page);
  Command->move(Px(page.okLeft), Px(page.okTop));
  setFixedSize(Px(page.width), Px(page.height));
  Command->setFocus();
}

void frmZTeilInfo::FillTable(const InfoPage& page) {
  QStringList headers;
  for (const InfoColumn& c : page.columns) headers << Q(c.header);
  ListView1->setColumnCount(static_cast<int>(page.columns.size()));
  ListView1->setHeaderLabels(headers);
  for (size_t c = 0; c < page.columns.size(); ++c) ListView1->setColumnWidth(static_cast<int>(c), Px(page.columns[c].width));
  // One batch: tens of thousands of segments open without a visible wait.
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(page.listRows.size()));
  for (const std::vector<std::string>& row : page.listRows) {
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(row.size()));
    for (const std::string& cell : row) cells << Q(cell);
    items.append(new QTreeWidgetItem(cells));
  }
  const bool blocked = ListView1->blockSignals(true);
  ListView1->setUpdatesEnabled(false);
  ListView1->addTopLevelItems(items);
  ListView1->setCurrentIndex(QModelIndex());
  // The form's widths are where a column starts; one whose values are wider
  // grows to show them whole (measured over the first rows only), and the
  // list scrolls sideways.
  for (int c = 0; c < ListView1->columnCount(); ++c) {
    const int formWidth = ListView1->columnWidth(c);
    ListView1->resizeColumnToContents(c);
    ListView1->setColumnWidth(c, std::max(formWidth, ListView1->columnWidth(c)));
  }
  ListView1->setUpdatesEnabled(true);
  ListView1->blockSignals(blocked);
}

void frmZTeilInfo::Command_Click() {
  // The element's block is the one in memory again when the window goes.
  if (gSelectedElement >= 1 && gSelectedElement < gElementCount) SeekElement(gSelectedElement);
  accept();
}

void frmZTeilInfo::done(int result) {
  QDialog::done(result);
  // Form_Unload: after OK and after the close box.
  if (unloaded_) return;
  unloaded_ = true;
  if (onUnload_) onUnload_();
}
