// Path segment records: byte images and the list operations every producer uses.
#include "cam/toolpaths/path_segment.h"

#include "core/records/byte_io.h"

void EncodePathSegment(const PathSegmentRecord& r, uint8_t* out) { EncodeRecordFields(r, out); }

void DecodePathSegment(const uint8_t* in, PathSegmentRecord& r) { DecodeRecordFields(in, r); }

std::vector<uint8_t> EncodePathSegments(const std::vector<PathSegmentRecord>& list, int32_t last) {
  // A last beyond the list is cut back to its final index. With -1 the buffer gets size 0 and the
  // loop does not run.
  if (last >= static_cast<int32_t>(list.size())) last = static_cast<int32_t>(list.size()) - 1;
  std::vector<uint8_t> bytes(static_cast<size_t>(last + 1) * PathSegmentRecord::kSize);
  for (int32_t i = 0; i <= last; ++i)
    EncodePathSegment(list[static_cast<size_t>(i)], bytes.data() + static_cast<size_t>(i) * PathSegmentRecord::kSize);
  return bytes;
}

void DecodePathSegments(const std::vector<uint8_t>& bytes, std::vector<PathSegmentRecord>& list, int32_t& last) {
  // The division drops a trailing partial image: 70 bytes give two records of 32, and last becomes
  // 1.
  const size_t n = bytes.size() / PathSegmentRecord::kSize;
  list.assign(n, {});
  for (size_t i = 0; i < n; ++i) DecodePathSegment(bytes.data() + i * PathSegmentRecord::kSize, list[i]);
  last = static_cast<int32_t>(n) - 1;
}

void AppendPathSegment(std::vector<PathSegmentRecord>& list, int32_t& last, const PathSegmentRecord& r) {
  // The list's size is its room, while last marks the end of the valid records. Entries behind
  // last are blank reserve and must not be read as segments.
  const size_t next = static_cast<size_t>(last + 1);
  if (next >= list.size()) list.resize(next + 100);
  list[next] = r;
  ++last;
}

// Works in place: kept never runs ahead of i, so no unread record is overwritten. The list is not
// shortened, so the caller must go on with the returned index. Kinds 1, 7, 2 with last 2 leave 1,
// 2 and return 1.
int32_t CompactPathSegments(std::vector<PathSegmentRecord>& list, int32_t last) {
  int32_t kept = -1;
  for (int32_t i = 0; i <= last && i < static_cast<int32_t>(list.size()); ++i) {
    const PathSegmentRecord& r = list[static_cast<size_t>(i)];
    if (r.kind >= kSegLine && r.kind <= kSegArcCcw) list[static_cast<size_t>(++kept)] = r;
  }
  return kept;
}
