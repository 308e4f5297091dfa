// The record list with tab stops.
#include "tools/ui/machining_list_widget.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyledItemDelegate>
#include <unordered_map>

#include "tools/db/machining_list.h"

// Shows records as lines of tab-separated columns. Fill has LayoutMachiningList work out lines,
// tab stops and total extent from measured text widths, keeps stops and extent in the widget and
// puts each record's id on its line. The delegate reads both members back, as a friend, whenever
// it paints or sizes a line, so they must match the lines in the list.
class MachiningListDelegate final : public QStyledItemDelegate {
 public:
  explicit MachiningListDelegate(MachiningListWidget* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QStringList cells = o.text.split('\t');
    // With its text emptied, the style draws just the line's background, selection and focus; the
    // cells are drawn over it below.
    o.text.clear();
    QStyle* style = o.widget != nullptr ? o.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    painter->save();
    painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const std::vector<int32_t>& stops = list_->tabStops_;
    int left = 0;
    // Stops at the shorter of the two, so a cell without a tab stop is not drawn.
    for (int i = 0; i < cells.size() && i < static_cast<int>(stops.size()); ++i) {
      QRect cell = o.rect.adjusted(left + 2, 0, 0, 0);
      // Each stop is the right end of its column. With stops 40 and 100, cell 0 starts at 2 and is
      // 40 wide, cell 1 starts at 42 and is 60 wide.
      cell.setWidth(stops[static_cast<size_t>(i)] - left);
      painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, cells[i]);
      left = stops[static_cast<size_t>(i)];
    }
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The style's own width would come from the raw text with its tabs; the extent makes the
    // horizontal scroll bar fit the columns.
    s.setWidth(list_->extent_ + 4);
    return s;
  }

 private:
  MachiningListWidget* list_;
};

MachiningListWidget::MachiningListWidget(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new MachiningListDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // One line height and the one extent: the view need not ask every line.
  setUniformItemSizes(true);
}

void MachiningListWidget::Fill(const std::vector<MachiningRecord>& records) {
  const QFontMetricsF metrics(font());
  // Mean width of the 52 basic Latin letters in the current font; a later font change needs a new
  // Fill.
  const double average = metrics.horizontalAdvance("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 52.0;
  // The columns repeat their texts (kinds, tools, diameters): each is measured once.
  std::unordered_map<std::string, double> widths;
  const MachiningListLayout layout = LayoutMachiningList(
      records,
      [&](const std::string& s) {
        // try_emplace inserts only when the text is new, so fresh tells whether it still has to be
        // measured.
        auto [it, fresh] = widths.try_emplace(s, 0.0);
        if (fresh) it->second = metrics.horizontalAdvance(QString::fromStdString(s));
        return it->second;
      },
      average, 3);
  setUpdatesEnabled(false);
  clear();
  // Set before the lines are added, because sizeHint and paint read these members.
  tabStops_ = layout.tabStops;
  extent_ = layout.extent;
  // All lines in one insertion, then their ids.
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(layout.lines.size()));
  for (const std::string& line : layout.lines) lines.push_back(QString::fromStdString(line));
  addItems(lines);
  // ids[i] belongs to lines[i], which became row i of the freshly cleared list.
  for (size_t i = 0; i < layout.ids.size(); ++i) item(static_cast<int>(i))->setData(Qt::UserRole, layout.ids[i]);
  setCurrentRow(-1);
  clearSelection();
  setUpdatesEnabled(true);
}

int32_t MachiningListWidget::SelectedId() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  // 0 stands for no selection, so a record with id 0 could not be told apart from it.
  return selected.isEmpty() ? 0 : selected.front()->data(Qt::UserRole).toInt();
}
