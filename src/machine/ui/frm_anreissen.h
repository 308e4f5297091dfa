// frmAnreissen ("Automation", frame "Anreißautomatik"): one scribing stroke
// "Von:" .. "Bis:" at "Tiefe:". "OK" takes the stroke over once depth and
// points are inside the travel (a deep stroke is asked first) and closes
// with Accepted, after which the caller runs it; "Tabelle..." closes with
// kOpenTable.
#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "machine/ui/manual_window_parts.h"

class frmAnreissen final : public ManualDialog {
 public:
  static constexpr int kOpenTable = 2;
  explicit frmAnreissen(QWidget* owner);

  void comOK_Click();
  void comCancel_Click();
  void comTabelle_Click();
  // Enter or leaving a point field: its text read as a coordinate pair.
  void ReadPointField(QLineEdit* field);

  QGroupBox* Frame1;
  QLabel *lblVon, *lblBis, *lblZ;
  std::array<QLabel*, 3> Label1{};
  QLineEdit *txtVon, *txtBis, *txtZ;
  QPushButton *comOK, *comCancel, *comTabelle;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString previous_;
};
