// The plot's bytes as the HPGL reader walks them: a window onto the file,
// moved on and grown as the reader asks, so a plot of any size is read
// through a buffer that stays in the cache and costs no memory of its size.
#pragma once
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace hpgl_detail {

class PlotBytes {
 public:
  // Bytes read at a time; a window grows beyond it only for a command (or a
  // text passed over) longer than half of it.
  static constexpr size_t kWindowBytes = size_t{256} << 10;

  PlotBytes() = default;
  PlotBytes(const PlotBytes&) = delete;
  PlotBytes& operator=(const PlotBytes&) = delete;
  ~PlotBytes();

  // Opens the file and reads its first window; false when it cannot be
  // opened or read. A file whose size is not known beforehand (no regular
  // file, or one that says it is empty) is read whole.
  bool Open(const std::string& path);
  // The bytes in memory, from the file position base() on.
  std::string_view View() const { return {data_.get(), size_}; }
  size_t base() const { return base_; }
  // True when View() ends where the file ends.
  bool AtEnd() const { return atEnd_; }
  // The file's length as it was opened (the bytes read, for a file read whole).
  size_t length() const { return length_; }
  // Drops the bytes before View()[keep] and reads on. False on a read error;
  // after that, AtEnd() holds and failed() tells.
  bool MoveOn(size_t keep);
  bool failed() const { return failed_; }

 private:
  // Reads until the buffer is full or the file ends.
  bool Fill();

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> data_;
  size_t capacity_ = 0, size_ = 0, base_ = 0, length_ = 0;
  bool atEnd_ = false, failed_ = false;
};

}  // namespace hpgl_detail
