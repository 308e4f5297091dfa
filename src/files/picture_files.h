// Pictures and table references of a drawing as the drawing file sees them:
// the used text, technology and picture slots, and the picture files
// embedded in a drawing file and extracted from it again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class BinaryReader;
class BinaryWriter;

// Error number of a file that is too short or malformed.
constexpr int16_t kErrFileMalformed = 45;
// Picture files are copied in chunks of this size.
constexpr int32_t kPictureChunkSize = 2048;

// For every live element, map[i] = i for the slot i it uses: technologies
// (type 22), texts (types 5, 6, 25, 26, 29, 30, 50, 51), pictures (type 46);
// each count is the number of distinct slots. Slots outside the used part of
// their table are not marked. The maps are sized to their tables.
// The element types whose refIndex is a text slot in the count below.
bool IsTextElementType(int16_t t);
// map[slot] = slot for a slot 1 .. lastUsed inside the map, each counted once.
void MarkUsedSlot(std::vector<int16_t>& map, int16_t& count, int32_t slot, int32_t lastUsed);
void CountUsedTextTechnoPictureRefs(int16_t& technoCount, int16_t& textCount, int16_t& pictureCount,
                                    std::vector<int16_t>& technoMap, std::vector<int16_t>& textMap,
                                    std::vector<int16_t>& pictureMap);

// budget -= file length + 6; when it is then not above 0, error = 39 and
// nothing is written; else writes the i32 length, the i16 kind and the file.
// A file that cannot be read gives its runtime error number.
void EmbedPictureFileInDrawing(BinaryWriter& out, int16_t kind, int64_t& budget, const std::string& path,
                               int16_t& error);
// Reads the i32 length and i16 kind and copies the bytes into a new temporary
// file, registered as picture gPictureCount + 1. A length beyond the end of
// the file gives error 45; a 65th picture is skipped with "Bildspeicher voll
// !!"; a temporary file that cannot be written gives its runtime error.
void ExtractPictureFileFromDrawing(BinaryReader& in, int16_t& error);
