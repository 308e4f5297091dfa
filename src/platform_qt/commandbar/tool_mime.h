// What a customise drag carries: a command of the customise list (a tool id)
// or a placement taken from a band (band name and index).
#pragma once
#include <QMimeData>
#include <cstdint>
#include <string>

inline constexpr const char* kMimeCommandTool = "application/x-zarn-command-tool";
inline constexpr const char* kMimeBandPlacement = "application/x-zarn-band-placement";

QMimeData* MakeCommandMime(int32_t id);
QMimeData* MakePlacementMime(const std::string& band, int32_t index);
// False when the data holds no such record.
bool ReadCommandMime(const QMimeData& data, int32_t& id);
bool ReadPlacementMime(const QMimeData& data, std::string& band, int32_t& index);
