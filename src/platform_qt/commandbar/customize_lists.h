// The three customise lists of the command-bar control, each bound to one
// control: its bands, its tool categories, and the tools of one category
// (which the user drags onto a band).
#pragma once
#include <QListWidget>
#include <functional>
#include <string>

#include "platform/commandbar/command_bar_model.h"

class CustomizeBandList : public QListWidget {
 public:
  explicit CustomizeBandList(QWidget* parent = nullptr);
  void Bind(CommandBarModel* bar);
  // Lists the bands again, keeping the selected one where it still exists.
  void Refresh();
  // The selected band's name; empty for none.
  std::string SelectedBandName() const;
  void SelectBand(const std::string& name);
  // A band was selected.
  std::function<void(const CommandBand& band)> bandSelectionChanged;
  // Which bands the list offers; unset, every band.
  std::function<bool(const CommandBand& band)> listed;

 private:
  CommandBarModel* bar_ = nullptr;
  bool filling_ = false;
};

class CustomizeCategoryList : public QListWidget {
 public:
  explicit CustomizeCategoryList(QWidget* parent = nullptr);
  void Bind(CommandBarModel* bar);
  std::string CurrentCategory() const;
  std::function<void(const std::string& category)> categorySelectionChanged;

 private:
  CommandBarModel* bar_ = nullptr;
  bool filling_ = false;
};

class CustomizeToolList : public QListWidget {
 public:
  explicit CustomizeToolList(QWidget* parent = nullptr);
  void Bind(CommandBarModel* bar);
  void SetCategory(const std::string& category);
  const std::string& Category() const { return category_; }

 protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  // A drag offers a copy only: the command stays in the list.
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

 private:
  CommandBarModel* bar_ = nullptr;
  std::string category_;
};
