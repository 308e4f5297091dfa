// Picture embedding and the used-slot maps.
#include "files/picture_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "core/path_helpers.h"
#include "core/services/ui_services.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/drawing_file.h"
#include "files/state.h"

// Copies picture files into and out of a drawing, and finds which technology, text and picture
// slots its elements still use. A picture is stored as a 32-bit length, a 16-bit kind and then the
// bytes; embedding and extracting must keep to the same order. Extracting writes a temporary file
// and enters it in the picture table only after the whole copy has succeeded.
bool IsTextElementType(int16_t t) {
  return t == kElRichLabel || t == kElRichEngraving || t == kElStrokeLabel || t == kElStrokeEngraving ||
         t == kElStrokeLabelMulti || t == kElStrokeEngravingMulti || t == kElTrueTypeOnArc ||
         t == kElStrokeOnArc;
}

// A map entry holds its own slot number, or 0 while unused, so a slot shared by several elements
// counts once. Slots 3, 3 and 5 give a count of 2, with map[3] = 3 and map[5] = 5. References
// outside 1 to lastUsed are ignored.
void MarkUsedSlot(std::vector<int16_t>& map, int16_t& count, int32_t slot, int32_t lastUsed) {
  if (slot < 1 || slot > lastUsed || static_cast<size_t>(slot) >= map.size()) return;
  if (map[static_cast<size_t>(slot)] == 0) {
    map[static_cast<size_t>(slot)] = static_cast<int16_t>(slot);
    ++count;
  }
}


void CountUsedTextTechnoPictureRefs(int16_t& technoCount, int16_t& textCount, int16_t& pictureCount,
                                    std::vector<int16_t>& technoMap, std::vector<int16_t>& textMap,
                                    std::vector<int16_t>& pictureMap) {
  technoCount = textCount = pictureCount = 0;
  technoMap.assign(gTechnoTable.size(), 0);
  textMap.assign(gTextTable.size(), 0);
  pictureMap.assign(static_cast<size_t>(kMaxPictures) + 1, 0);
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* r = SeekElement(i);
    // Stops the whole count, so the maps and counts then cover only the elements before this one.
    if (r == nullptr) return;
    if (r->deleted != kElementPresent) continue;
    // The technology and text counts are one above their last slot, but gPictureCount is itself
    // the last slot, so only the first two are reduced by one.
    if (r->type == kElTechnology) MarkUsedSlot(technoMap, technoCount, r->refIndex, gTechnoCount - 1);
    else if (IsTextElementType(r->type)) MarkUsedSlot(textMap, textCount, r->refIndex, gTextCount - 1);
    else if (r->type == kElPicture) MarkUsedSlot(pictureMap, pictureCount, r->refIndex, gPictureCount);
  }
}

void EmbedPictureFileInDrawing(BinaryWriter& out, int16_t kind, int64_t& budget, const std::string& path,
                               int16_t& error) {
  std::FILE* f = OpenFileReadShared(path);
  if (!f) {
    error = 53;
    return;
  }
  BinaryReader in(f);
  const int64_t length = in.size();
  // The budget is charged before anything is written and must stay above zero: 106 left and a
  // picture of 100 bytes give 0, which is refused.
  budget -= length + 6;  // the block: length, kind and the bytes
  if (budget <= 0) {
    error = kErrNotEnoughDiskSpace;
    return;
  }
  // The block's length field has only 32 bits.
  if (length > INT32_MAX) {
    error = kErrFileMalformed;
    return;
  }
  out.WriteI32(static_cast<int32_t>(length));
  out.WriteI16(kind);
  uint8_t chunk[kPictureChunkSize];
  for (int64_t done = 0; done < length;) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(kPictureChunkSize, length - done));
    if (!in.Read(chunk, n)) {
      error = 57;
      return;
    }
    // No error is set here; the writer keeps its own, which is picked up after the loop.
    if (!out.Write(chunk, n)) break;
    done += static_cast<int64_t>(n);
  }
  if (out.RuntimeError() != 0) error = out.RuntimeError();
}

void ExtractPictureFileFromDrawing(BinaryReader& in, int16_t& error) {
  int32_t length = 0;
  int16_t kind = 0;
  // The length is checked against what is left in the drawing before a temporary file is made.
  if (!in.ReadI32(length) || !in.ReadI16(kind) || length < 0 || length > in.remaining()) {
    error = kErrFileMalformed;
    return;
  }
  if (gPictureCount >= kMaxPictures) {
    ShowMessageBox(LoadResText(texts::kPictureTableFull), kMbOk | kMbIconStop,
                   FormatResText1(texts::kErrorTitle, kProductName));
    // A full table gives a message but no error; the bytes must still be passed over so that
    // reading goes on behind this block.
    if (!in.Skip(length)) error = kErrFileMalformed;
    return;
  }
  const std::string temp = MakeTempFileName();
  std::FILE* f = temp.empty() ? nullptr : std::fopen(temp.c_str(), "wb");
  if (!f) {
    if (!temp.empty()) std::remove(temp.c_str());
    error = 75;
    return;
  }
  uint8_t chunk[kPictureChunkSize];
  for (int32_t done = 0; done < length;) {
    const size_t n = static_cast<size_t>(std::min<int32_t>(kPictureChunkSize, length - done));
    if (!in.Read(chunk, n)) {
      error = kErrFileMalformed;
      break;
    }
    if (std::fwrite(chunk, 1, n, f) != n) {
      error = RuntimeErrorOfErrno(errno);
      break;
    }
    done += static_cast<int32_t>(n);
  }
  // A failed close can mean lost bytes, but an earlier error is kept as the first cause. The
  // caller must pass error as 0, since any other value discards the finished file below.
  if (std::fclose(f) != 0 && error == 0) error = RuntimeErrorOfErrno(errno);
  if (error != 0) {
    std::remove(temp.c_str());
    return;
  }
  // Slots start at 1, so the count goes up first and is then the new slot's index.
  ++gPictureCount;
  gPictureFiles[static_cast<size_t>(gPictureCount)] = temp;
  gPictureInfo[static_cast<size_t>(gPictureCount)] = PictureInfoRecord{kind, 1};
}
