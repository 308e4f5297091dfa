// Export of a model drawing as a plain drawing: the top view and every
// section's profile as ordinary elements in one plane (without section
// numbers and view codes), then the texts, markers, the texts and
// technologies they use and the settings block, in the version-8 layout
// (magic 1A 1A, version 750) that the drawing readers load.
#pragma once
#include <cstdint>
#include <string>

// Writes the file and reports its own errors (39: no room on the drive).
// The drawing's changed flag stays as it was: the model itself is not saved.
void Export3DTo2D(const std::string& path);
// The same, giving back the error word instead of showing it (0 success).
int16_t ExportModelDrawing(const std::string& path);
