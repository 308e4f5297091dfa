// The HPGL reader's window onto the plot file.
#include "files/hpgl/hpgl_plot_bytes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace hpgl_detail {

PlotBytes::~PlotBytes() {
  if (file_ != nullptr) std::fclose(file_);
}

bool PlotBytes::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  struct stat st {};
  const bool sized = fstat(fileno(file_), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
  // A small file in one go, with one byte more to see its end without
  // growing; the buffer is not zero-filled first.
  capacity_ = sized ? std::min(static_cast<size_t>(st.st_size) + 1, kWindowBytes) : size_t{1} << 16;
  data_.reset(new char[capacity_]);
  if (!Fill()) return false;
  if (sized) {
    length_ = static_cast<size_t>(st.st_size);
    return true;
  }
  while (!atEnd_)
    if (!MoveOn(0)) return false;
  length_ = size_;
  return true;
}

bool PlotBytes::MoveOn(size_t keep) {
  const size_t rest = size_ - keep;
  if (rest > capacity_ / 2) {
    // What is kept fills half the window: a longer one.
    std::unique_ptr<char[]> more(new char[capacity_ * 2]);
    std::memcpy(more.get(), data_.get() + keep, rest);
    data_ = std::move(more);
    capacity_ *= 2;
  } else {
    std::memmove(data_.get(), data_.get() + keep, rest);
  }
  base_ += keep;
  size_ = rest;
  return Fill();
}

bool PlotBytes::Fill() {
  while (size_ < capacity_ && !atEnd_) {
    const size_t got = std::fread(data_.get() + size_, 1, capacity_ - size_, file_);
    size_ += got;
    if (got == 0) atEnd_ = true;
  }
  if (std::ferror(file_) != 0) {
    failed_ = true;
    atEnd_ = true;
    return false;
  }
  return true;
}

}  // namespace hpgl_detail
