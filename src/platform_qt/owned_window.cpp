#include "platform_qt/owned_window.h"

#include <QWidget>
#include <QWindow>

Qt::WindowFlags OwnedWindowFlags() {
  return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
         Qt::WindowCloseButtonHint;
}

void KeepInFrontOf(QWidget& window, QWidget* owner) {
  if (owner == nullptr) return;
  // An owner not shown yet has no native window to be kept in front of.
  QWindow* ownerHandle = owner->window()->windowHandle();
  if (ownerHandle == nullptr) return;
  window.winId();
  if (window.windowHandle() != nullptr) window.windowHandle()->setTransientParent(ownerHandle);
}
