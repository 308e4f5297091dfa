// The running program's keys of the active manual-control window.
#include "machine/ui/manual_run_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "machine/manual/manual_state.h"

bool ManualRunKeyGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride || gManualBusy == 0) return false;
  if (QApplication::activeWindow() != &window_ || !watched->isWidgetType()) return false;
  // Taken as the window's own key: no shortcut of any window runs for it,
  // and the key press that follows reaches the window's key handler.
  event->accept();
  return true;
}
