// What the drawing area's logic needs from its windows and from modules that
// have their own libraries: the drawing frame and the controls around it, and
// the painters of the element types drawn elsewhere. Built and installed as
// core/ports.h describes.
#pragma once
#include "core/port.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/delete_command.h"
#include "drawing/commands/element_dialogs.h"
#include "drawing/commands/entity_information.h"
#include "drawing/commands/geometry_operations.h"
#include "drawing/commands/manual_control_start.h"
#include "drawing/commands/plot_printing.h"
#include "drawing/commands/shape_generators.h"
#include "drawing/commands/zone_operations.h"
#include "drawing/display/deferred_painters.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/painters/clipboard_picture.h"
#include "drawing/display/painters/picture_painter.h"
#include "drawing/display/view_host.h"

// picDrawFrame, the paint surface of the main window's drawing area.
Port<DrawFrame>& DrawFramePort();
// The container around it: scroll bars, corner button, status line.
Port<ViewControls>& ViewControlsPort();
// Texts, symbols, zones, dimensions, pictures, the lathe view.
Port<DeferredPainters>& DeferredPaintersPort();
// Where the pixels of picture elements go.
Port<PictureCanvas>& PictureCanvasPort();
// The system clipboard the drawing's picture goes to.
Port<DrawingClipboard>& DrawingClipboardPort();
// The view-section window and the grid dialog the tools open.
Port<ViewDialogs>& ViewDialogsPort();
// The main window's status line, hover timer and highlight, as the view
// dialogs change them.
Port<DrawingAreaHost>& DrawingAreaHostPort();
// The bar tools, timers, dialogs and neighbouring operations the drawing
// commands start.
Port<CommandHost>& CommandHostPort();
// The surface model's deletions of plastic zones' sections and contents.
Port<ZoneDeletions>& ZoneDeletionsPort();
// What the drawing commands hand their picks, windows and clicks to (the
// ports are declared beside their interfaces): GeometryOperationsPort,
// ShapeGeneratorsPort, CadDialogsPort, EntityInformationPort,
// PlotPrintingPort, ManualControlStartPort, ZoneOperationsPort.
