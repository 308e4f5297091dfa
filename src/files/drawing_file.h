// The drawing file of the current format (magic 1A 46 4F 45, version word
// 750): its layout, its writer (drawing_writer.cpp) and its reader
// (drawing_reader.cpp).
//
// Layout: a 128-byte header, the element records, the texts, technologies,
// additional technologies, triangles and pictures, the settings blocks, and
// with a current program list its records and points. Texts come before the
// technologies in the file although the header counts them the other way.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/techno_record.h"

struct DrawingDisplaySettings;

// Sizes of the file's fixed parts.
constexpr uint8_t kDrawingMagic[4] = {0x1A, 0x46, 0x4F, 0x45};
constexpr int32_t kDrawingHeaderSize = 128;
// The header's information texts: at offset 56, 72 characters, the five
// fields in header order 10, 20, 10, 20 and 10 wide.
constexpr int32_t kDrawingInfoOffset = 56;
constexpr int32_t kDrawingInfoWidth = 72;
constexpr int32_t kDrawingInfoFieldWidths[5] = {10, 20, 10, 20, 10};
// Drawing kinds of the header.
constexpr int16_t kDrawingKindPlain = 1;
constexpr int16_t kDrawingKindModelSections = 2;
constexpr int16_t kDrawingKindLathe = 3;
constexpr int16_t kDrawingKindSectionWindow = 4;
constexpr int32_t kDrawingSettingsBlockSize = 128;
constexpr int16_t kDrawingSettingsBlockCount = 2;
// Marker of settings block 1 when a program section follows.
constexpr int16_t kProgramSectionMarker = 691;
// Runtime/controller error numbers of the drawing files.
constexpr int16_t kErrNotEnoughDiskSpace = 39;
constexpr int16_t kErrProgramStoreFull = 81;

// Writes the drawing to path in the current format; templateFlag 0 for a
// drawing, non-zero for a template. Reports its own failures; the previous
// file of that name stays as it was unless the new one is complete.
void SaveCadDrawingFile(const std::string& path, int16_t templateFlag);
// Reads a file of the current format into the stores and globals, after the
// caller started a new drawing. A short or malformed file loads nothing:
// "Datei kann nicht geladen werden!" and an empty drawing. True when loaded;
// gDrawingLoadedInPart tells whether the whole file came in.
bool LoadCadDrawingFile(const std::string& path);

// The head of settings block 1 (bytes 0 to 95) that the older plain drawing
// files share: the layers, the grid and snap steps, the scale, the current
// layer, line width and type, the machine type, the section-view state and the
// tool-change flag.
void PutDrawingSettingsHead(uint8_t* block, const DrawingDisplaySettings& display);

// Technology upgrades of files older than versions 691 and 692.
void UpgradeTechnoHelixFields(TechnoRecord& techno);
void UpgradeTechnoLatheKind(TechnoRecord& techno);
