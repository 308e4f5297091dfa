// What the core needs from the areas above it. Every area that must call
// upward has one such header, src/<area>/ports.h, built the same way:
//
//   - the interface the area calls (here, or in the header of the service
//     that uses it), with the area's own accessor (Ui(), View() ...) that
//     every caller keeps using;
//   - one Port<Interface>& <Name>Port() per interface, declared here and
//     defined beside the accessor, whose Install() is the only installer;
//   - app/compose.cpp installs every port once at start and uninstalls them
//     before the implementations go; tests/support installs a neutral recorder
//     for every port before each test, and a test puts its own in with
//     ScopedPort (tests/support/test_ports.h).
//
// Calls downward are plain calls and need no port. A port used while nothing
// is installed reports runtime error 51 and answers neutrally (and aborts in
// the test build): see core/port.h.
#pragma once
#include "core/geometry/curve_points.h"
#include "core/port.h"
#include "core/services/controller_hooks.h"
#include "core/services/held_inputs.h"
#include "core/services/registry_help.h"
#include "core/services/rich_text_service.h"
#include "core/services/ui_services.h"
#include "core/services/user_abort.h"
#include "core/services/view_hooks.h"
#include "platform/registry.h"
#include "platform/screen_saver.h"

// Message boxes, status-bar panels, the progress window, file dialogs.
Port<UiServices>& UiPort();
// Repaints, the drawing frame, the zero-point tools, the busy pointer.
Port<ViewHooks>& ViewHooksPort();
// The drawing library's spline and approximation curves.
Port<CurveBuilder>& CurveBuilderPort();
// The help viewer.
Port<HelpViewer>& HelpViewerPort();
// The system registry the network names are read from.
Port<RegistryStore>& RegistryPort();
// What the error reporter asks of the controller link and manual control.
Port<ControllerLinkHooks>& ControllerLinkPort();
// The event turn of long loops (the abort poll).
Port<EventPump>& EventPumpPort();
// What the keyboard and the mouse hold now (the held marks ask it).
Port<InputDevices>& InputDevicesPort();
// The rich-text line operations (layout, line drawing, glyph outlines).
Port<RichTextLines>& RichTextLinesPort();
// The desktop's screen saver, kept off while manual control or a simulation runs.
Port<ScreenSaverControl>& ScreenSaverPort();
