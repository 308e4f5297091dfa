// Windows that stay in front of the window that owns them.
//
// X11 window managers keep a window above another only when it is marked as
// transient for it, and Qt marks dialog, tool and popup windows so, never a
// plain Qt::Window: such a window falls behind its parent as soon as the
// parent is clicked or a message box over the parent closes.
#pragma once
#include <Qt>

class QWidget;

// The flags of a top-level window kept in front of its owner: a dialog-type
// window (so it is transient) with the title bar, the minimise, maximise and
// close buttons of a plain window. Not a stay-on-top window: it stays in
// front of its owner only, not of other programs.
Qt::WindowFlags OwnedWindowFlags();

// For a window made without a Qt parent (so that disabling the owner leaves
// it usable): keeps it in front of owner's window once that has been shown.
// Makes the window's native handle; call before showing it.
void KeepInFrontOf(QWidget& window, QWidget* owner);
