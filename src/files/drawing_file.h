// The drawing file of the current format (magic 1A 46 4F 45, version word
// 750): its writer and reader, and the slot and range passes that the
// writer, the older readers and the other drawing writers share.
//
// Layout: a 128-byte header, the element records, the texts, technologies,
// additional technologies, triangles and pictures, the settings blocks, and
// with a current program list its records and points. Texts come before the
// technologies in the file although the header counts them the other way.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/techno_record.h"

// Sizes of the file's fixed parts.
constexpr int32_t kDrawingHeaderSize = 128;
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
// "Datei kann nicht geladen werden!" and an empty drawing. True when loaded.
bool LoadCadDrawingFile(const std::string& path);

// Live elements 1 .. gElementCount - 1 (lathe contour elements removed first).
int32_t CountLiveElements();
// map[i] = i for the additional-technology slot of every live type-35
// element; count the distinct slots. map is sized to the table.
void CollectUsedAddTechnoSlots(int16_t& count, std::vector<int16_t>& map);
// The same for technologies (type 22) and texts (types 5, 6, 25, 26, 29, 30).
void CollectUsedTextAndTechnoSlots(int16_t& technoCount, int16_t& textCount, std::vector<int16_t>& technoMap,
                                   std::vector<int16_t>& textMap);
// Turns a used-slot map into old slot -> new number 1 .. count in ascending
// slot order; nothing for a count below 1.
void BuildSlotRenumberMap(int16_t count, std::vector<int16_t>& map);
// Gives the live STL zones consecutive triangle ranges from 0 (the former
// range kept in bytes 52 and 60) and returns the number of triangles.
int32_t RenumberStlTriangleRanges();
// Puts the former ranges back (bytes 136 and 140) and clears bytes 52 and 60.
void RestoreStlTriangleRanges();

// Technology upgrades of files older than versions 691 and 692.
void UpgradeTechnoHelixFields(TechnoRecord& techno);
void UpgradeTechnoLatheKind(TechnoRecord& techno);
