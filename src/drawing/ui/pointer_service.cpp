// The pointer as Qt reports it.
#include "drawing/ui/pointer_service.h"

#include <QApplication>
#include <QCursor>

namespace {
// One PointerService object shared through Pointer() answers position, move and window lookups
// with Qt's global cursor functions, all in global screen coordinates.
PointerService gQtPointer;
}  // namespace

QPoint PointerService::Position() const { return QCursor::pos(); }
void PointerService::SetPosition(const QPoint& global) { QCursor::setPos(global); }
QWidget* PointerService::WindowAt(const QPoint& global) const { return QApplication::widgetAt(global); }

PointerService& Pointer() { return gQtPointer; }
