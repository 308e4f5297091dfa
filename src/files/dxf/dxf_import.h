// The DXF import: import type, layer-assignment file, section scan, entity
// loop, layer assignment and fit, with the drawing marked changed and one
// undo point before the imported elements.
#pragma once
#include <cstdint>
#include <string>

// The whole import of path into the (new, empty) drawing; reports its errors.
void ImportDxfFile(const std::string& path);

// Shows an import error with the controller error file's text (negative
// numbers: text 4104), without touching the controller link; 0 shows nothing.
void ReportImportError(int16_t code);
