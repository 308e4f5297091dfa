// The program's window until the real main window is built: the title and the
// status bar with its three panels.
#pragma once
#include <QMainWindow>

class QLabel;

class MainWindowShell : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindowShell(QWidget* parent = nullptr);
  // Shows text in panel 800 (title), 801 (prompt) or 802 (information).
  void SetPanelText(int32_t panel, const QString& text);
  QString PanelText(int32_t panel) const;

 private:
  QLabel* panels_[3];
};
