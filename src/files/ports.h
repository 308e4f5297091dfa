// What the drawing files and the file commands need from the areas above
// them (the main window, the drawing display, the CNC editor). Built and
// installed as core/ports.h describes.
#pragma once
#include "core/port.h"
#include "files/file_commands.h"
#include "files/file_hooks.h"
#include "platform/richtext/text_outlines.h"

// The display values a drawing carries, the view refresh after a load, the
// CNC editor's text and the main window's state.
Port<DrawingFileHooks>& FileHooksPort();
// The CNC-editor mode, the caption and the operator window before a save.
Port<FileCommandHooks>& FileCommandPort();

// The DXF layer windows, the import and export options and the work area.
class ForeignImportHost;
Port<ForeignImportHost>& ForeignImportPort();

// The rich-text layout and glyph outlines of the TrueType frame texts (the
// machining of texts and the plot), and the glyphs of the plot's dimension
// and information texts.
Port<TextOutlines>& TextOutlinesPort();
Port<FontOutlines>& FontOutlinesPort();
