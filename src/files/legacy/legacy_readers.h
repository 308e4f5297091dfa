// The readers of the older drawing versions 1 to 8, by version.
#pragma once
#include <cstdint>
#include <string>

// A reader runs after the caller started a new drawing; true when it loaded,
// with gDrawingLoadedInPart -1 when a full store ended the load early.
using LegacyDrawingReaderFn = bool (*)(const std::string& path);
// The reader of version 1..8, or nullptr while that version has none.
LegacyDrawingReaderFn LegacyDrawingReader(int16_t version);
