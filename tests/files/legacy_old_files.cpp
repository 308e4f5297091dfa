// The test writer of the binary drawing versions 3 to 8.
#include "legacy_old_files.h"

#include <cstring>

#include "core/records/byte_io.h"

namespace {

// Builds the bytes of an old drawing file from parts that a test collects in an OldDrawingFile.
// AddElement and AddTechno shape a record for the version set at that moment, so version comes
// first. AnnounceProgram copies the sizes of program and points into block1, so it follows once
// both are filled. Bytes joins header and sections in a fixed order and takes the counts from the
// vectors unless overridden.
void Put16(std::string& s, size_t at, int16_t v) { PutI16LE(reinterpret_cast<uint8_t*>(&s[at]), v); }
void Put32(std::string& s, size_t at, int32_t v) { PutI32LE(reinterpret_cast<uint8_t*>(&s[at]), v); }
void Append(std::string& s, const void* p, size_t n) { s.append(static_cast<const char*>(p), n); }
template <class R>
void AppendRecord(std::string& s, const R& r) {
  uint8_t b[R::kSize];
  EncodeRecord(r, b);
  Append(s, b, sizeof b);
}

}  // namespace

std::vector<uint8_t> OldElementBytes(const ElementRecord& r, bool deleted) {
  uint8_t full[ElementRecord::kSize];
  EncodeRecord(r, full);
  std::vector<uint8_t> old(128, 0);
  // from is the offset in old and to the one in full: {20, 24, 4} takes bytes 24 to 27 of full to
  // 20 to 23 of old. Bytes 106 and 107 of old stay zero.
  const struct {
    int from, to, length;
  } spans[] = {{0, 0, 20}, {20, 24, 4}, {24, 28, 8}, {32, 40, 4}, {36, 44, 70}, {108, 116, 20}};
  for (const auto& s : spans) std::memcpy(old.data() + s.from, full + s.to, static_cast<size_t>(s.length));
  // Offset 86 lies in the span that starts at 36, so the flag has to be written after the copying.
  PutI16LE(old.data() + 86, deleted ? 1 : 0);
  return old;
}

std::array<uint8_t, 48> V4TextHead(const std::string& font, int32_t hundredthsPt, int16_t bold, int16_t italic,
                                   int16_t align, int32_t length) {
  std::array<uint8_t, 48> h{};
  std::memset(h.data(), ' ', 32);
  std::memcpy(h.data(), font.data(), std::min<size_t>(32, font.size()));
  PutI16LE(h.data() + 32, bold);
  PutI16LE(h.data() + 34, italic);
  PutI16LE(h.data() + 36, align);
  PutI32LE(h.data() + 40, hundredthsPt);
  PutI32LE(h.data() + 44, length);
  return h;
}

void OldDrawingFile::AddElement(const ElementRecord& r, bool deleted) {
  if (version == 8) {
    ElementRecord copy = r;
    copy.deleted = deleted ? 1 : 0;
    std::vector<uint8_t> b(200);
    EncodeRecord(copy, b.data());
    elements.push_back(b);
  } else {
    elements.push_back(OldElementBytes(r, deleted));
  }
}

void OldDrawingFile::AddTechno(const TechnoRecord& t) {
  uint8_t full[TechnoRecord::kSize];
  EncodeRecord(t, full);
  const size_t n = version <= 4 ? 96 : version <= 7 ? 128 : 192;
  std::vector<uint8_t> b(full, full + n);
  if (n == 128) std::memset(b.data() + 124, 0, 4);
  technos.push_back(b);
}

void OldDrawingFile::AnnounceProgram() {
  PutI16LE(block1.data() + 96, -1);
  PutI16LE(block1.data() + 98, 691);
  // Stored as the count less one, so 5 records give 4 and none gives -1; the points below keep
  // their plain count.
  PutI32LE(block1.data() + 100, static_cast<int32_t>(program.size()) - 1);
  PutI32LE(block1.data() + 104, static_cast<int32_t>(points.size()));
}

std::string OldDrawingFile::Bytes() const {
  const size_t headerSize = version <= 5 ? 50 : 128;
  std::string s(headerSize, '\0');
  s[0] = s[1] = 0x1A;
  // word is independent of version, so a test that changes one must set the other to match.
  Put16(s, 2, word);
  Put16(s, 4, blocks);
  Put16(s, 6, kind);
  Put32(s, 8, elementCountOverride >= 0 ? elementCountOverride : static_cast<int32_t>(elements.size()));
  Put32(s, 12, technoCountOverride >= 0 ? technoCountOverride : static_cast<int32_t>(technos.size()));
  Put32(s, 16, static_cast<int32_t>(texts.size()));
  if (version >= 6) Put32(s, 20, static_cast<int32_t>(adds.size()));
  if (version == 8) Put32(s, 24, static_cast<int32_t>(triangles.size()));
  // info fills the header to its end: 20 + 30 = 50, 98 + 30 = 128 and 56 + 72 = 128. It must
  // therefore hold at least 30 or 72 characters.
  if (version <= 5) std::memcpy(&s[20], info.data(), 30);
  else if (version == 6) std::memcpy(&s[98], info.data(), 30);
  else std::memcpy(&s[56], info.data(), 72);
  for (const auto& e : elements) Append(s, e.data(), e.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    if (version == 4) {
      // The length in the head is what the caller gave V4TextHead; texts[i] is not measured here,
      // and textHeads needs an entry for each text.
      Append(s, textHeads[i].data(), 48);
    } else {
      std::string n(4, '\0');
      Put32(n, 0, static_cast<int32_t>(texts[i].size()));
      s += n;
    }
    s += texts[i];
  }
  for (const auto& t : technos) Append(s, t.data(), t.size());
  for (const auto& a : adds) AppendRecord(s, a);
  for (const auto& t : triangles) AppendRecord(s, t);
  if (blocks >= 1) Append(s, block1.data(), 128);
  if (blocks >= 2) Append(s, block2.data(), 128);
  for (const auto& p : program) AppendRecord(s, p);
  for (const auto& p : points) AppendRecord(s, p);
  return s;
}
