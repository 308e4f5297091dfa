// The customise lists over a command-bar control.
#include "platform_qt/commandbar/customize_lists.h"

#include "platform/commandbar/customize_ops.h"
#include "platform_qt/commandbar/pictures.h"
#include "platform_qt/commandbar/tool_mime.h"

namespace {

// Turns a menu caption into list text. The doubled ampersand is parked as \x01 first, so that
// dropping the single mnemonic marks spares it: "Cu&t && Paste" becomes "Cut & Paste".
QString PlainText(const std::string& caption) {
  QString s = QString::fromStdString(caption);
  s.replace("&&", "\x01");
  s.remove('&');
  s.replace("\x01", "&");
  return s;
}

}  // namespace

CustomizeBandList::CustomizeBandList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means no current item, and filling_ mutes the row changes that Refresh itself causes.
    if (filling_ || bar_ == nullptr || row < 0) return;
    // Looked up by the stored name, not by row: listed may leave bands out, so row 2 need not be
    // band 2.
    const CommandBand* band = bar_->FindBand(item(row)->data(Qt::UserRole).toString().toStdString());
    if (band != nullptr && bandSelectionChanged) bandSelectionChanged(*band);
  });
}

void CustomizeBandList::Bind(CommandBarModel* bar) {
  bar_ = bar;
  Refresh();
}

void CustomizeBandList::Refresh() {
  // Read before clear(), which deletes the items the name comes from.
  const std::string selected = SelectedBandName();
  filling_ = true;
  clear();
  if (bar_ != nullptr)
    for (int32_t i = 0; i < bar_->BandCount(); ++i) {
      const CommandBand& band = bar_->BandAt(i);
      if (listed && !listed(band)) continue;
      auto* entry = new QListWidgetItem(PlainText(band.caption.empty() ? band.name : band.caption), this);
      entry->setData(Qt::UserRole, QString::fromStdString(band.name));
      if (band.name == selected) setCurrentItem(entry);
    }
  filling_ = false;
}

std::string CustomizeBandList::SelectedBandName() const {
  const QListWidgetItem* entry = currentItem();
  return entry != nullptr ? entry->data(Qt::UserRole).toString().toStdString() : std::string();
}

// Unlike Refresh, a change of row here does raise bandSelectionChanged. An unknown name leaves the
// selection as it was.
void CustomizeBandList::SelectBand(const std::string& name) {
  for (int i = 0; i < count(); ++i)
    if (item(i)->data(Qt::UserRole).toString().toStdString() == name) {
      setCurrentRow(i);
      return;
    }
}

CustomizeCategoryList::CustomizeCategoryList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    if (categorySelectionChanged) categorySelectionChanged(item(row)->text().toStdString());
  });
}

void CustomizeCategoryList::Bind(CommandBarModel* bar) {
  bar_ = bar;
  filling_ = true;
  clear();
  if (bar_ != nullptr)
    for (const std::string& category : ToolCategories(*bar_)) addItem(QString::fromStdString(category));
  // Selected while filling_ is still set, so categorySelectionChanged stays silent; after Bind the
  // starting category has to be read from CurrentCategory().
  if (count() > 0) setCurrentRow(0);
  filling_ = false;
}

std::string CustomizeCategoryList::CurrentCategory() const {
  const QListWidgetItem* entry = currentItem();
  return entry != nullptr ? entry->text().toStdString() : std::string();
}

CustomizeToolList::CustomizeToolList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  setIconSize(QSize(16, 16));
}

void CustomizeToolList::Bind(CommandBarModel* bar) {
  bar_ = bar;
  // Fills the list again from the new model under the category already kept; a null model leaves
  // it empty.
  SetCategory(category_);
}

void CustomizeToolList::SetCategory(const std::string& category) {
  // Kept before the null check, so a category set ahead of Bind takes effect once a model arrives.
  category_ = category;
  clear();
  if (bar_ == nullptr) return;
  for (int32_t id : ToolsOfCategory(*bar_, category)) {
    const CommandTool* tool = bar_->FindTool(id);
    auto* entry = new QListWidgetItem(PlainText(tool->caption), this);
    if (tool->pictureId != 0) entry->setIcon(ToolIcon(tool->pictureId));
    // The id travels with the entry because mimeData has only the item to build the drag from.
    entry->setData(Qt::UserRole, id);
  }
}

QMimeData* CustomizeToolList::mimeData(const QList<QListWidgetItem*>& items) const {
  // With null data Qt starts no drag. The first item is enough, as the list allows a single
  // selection.
  if (items.isEmpty()) return nullptr;
  return MakeCommandMime(items.front()->data(Qt::UserRole).toInt());
}
