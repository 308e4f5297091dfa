// The pointer as Qt reports it.
#include "drawing/ui/pointer_service.h"

#include <QApplication>
#include <QCursor>

namespace {
PointerService gQtPointer;
PointerService* gPointer = &gQtPointer;
}  // namespace

QPoint PointerService::Position() const { return QCursor::pos(); }
void PointerService::SetPosition(const QPoint& global) { QCursor::setPos(global); }
QWidget* PointerService::WindowAt(const QPoint& global) const { return QApplication::widgetAt(global); }

PointerService& Pointer() { return *gPointer; }
void SetPointerService(PointerService* service) { gPointer = service ? service : &gQtPointer; }
