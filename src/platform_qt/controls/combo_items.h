// A combo box showing a model's list: its entries replaced only when they
// differ (so an open list is not rebuilt on every refresh), then the entry
// selected (-1 none).
#pragma once
#include <QComboBox>
#include <QStringList>
#include <string>
#include <vector>

inline void ShowComboItems(QComboBox* box, const std::vector<std::string>& items, int selected) {
  QStringList wanted;
  for (const std::string& s : items) wanted << QString::fromStdString(s);
  QStringList current;
  for (int i = 0; i < box->count(); ++i) current << box->itemText(i);
  if (wanted != current) {
    box->clear();
    box->addItems(wanted);
  }
  box->setCurrentIndex(selected);
}
