// A record list of the machining database's windows: tab-separated lines
// drawn at the tab stops of their columns, each line carrying its record's
// id (Qt::UserRole), so the selection names its record whatever the id's size.
#pragma once
#include <QListWidget>
#include <vector>

#include "platform/machining_db.h"

class MachiningListWidget final : public QListWidget {
 public:
  explicit MachiningListWidget(QWidget* parent = nullptr);

  // Replaces the lines by the records'; nothing selected afterwards.
  void Fill(const std::vector<MachiningRecord>& records);
  // The id of the selected line; 0 when none is selected.
  int32_t SelectedId() const;
  // The tab stops of the last fill, pixels from the left.
  const std::vector<int32_t>& TabStops() const { return tabStops_; }

 private:
  std::vector<int32_t> tabStops_;
  int32_t extent_ = 0;
  friend class MachiningListDelegate;
};
