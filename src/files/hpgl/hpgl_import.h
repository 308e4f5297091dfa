// HPGL plot files into the drawing: the commands IN, SC, SP, PD, PU, PA, PR,
// AA, AR and CI make lines, arcs, circles and points, one pen per layer; runs
// of connected lines on one layer become polygon runs afterwards.
#pragma once
#include <cstdint>
#include <string>

// Appends the plot's strokes to the drawing; step numbers the elements (0
// leaves them unnumbered). One undo takes the import back. A plot with a
// number or a point beyond the drawing's 32-bit range is a damaged file: it
// adds nothing and says that the file cannot be loaded.
void ImportHpglFile(const std::string& path, int32_t step);

// A finished command as a name and a comma-separated parameter list.
std::string NormalizeHpglCommand(const std::string& command);
// Takes the next two numbers off params, scaled by the unit setting (plotter
// units of 0.025 mm or millimetres) into hundredths of a millimetre; count is
// 2, 1 for a lone number, 0 when a number leaves the 32-bit range.
void ReadHpglCoordPair(std::string& params, int32_t& x, int32_t& y, int16_t& count);
// The same with the factor 100 (sweep angles in hundredths of a degree).
void ReadHpglArcParams(std::string& params, int32_t& angle, int32_t& chord, int16_t& count);
