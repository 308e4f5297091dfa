// A layer laid over a port's accessor for a while. The port keeps the
// implementation app/compose.cpp installed; while a layer is in force the
// accessor answers with the layer instead. It serves a surface that takes
// over from the installed one for the length of a job: the printer as the
// painters' drawing frame during a print, the open surface section window
// under the shared editing operations. The area that owns the accessor owns
// the overlay; it is never a way to install a port.
#pragma once
#include "core/port.h"

template <class T>
class Overlay {
 public:
  constexpr Overlay() = default;
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // What the accessor answers with: the newest layer, else the port's
  // implementation.
  T& Over(Port<T>& port) { return top_ != nullptr ? *top_ : port.Get(); }
  T* Top() const { return top_; }

  // Lays layer over until the guard ends. Guards nest; each puts back what
  // was in force before it, so they end in reverse order.
  class Guard {
   public:
    Guard(Overlay& overlay, T& layer) : overlay_(overlay), below_(overlay.top_) { overlay.top_ = &layer; }
    ~Guard() { overlay_.top_ = below_; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    Overlay& overlay_;
    T* below_;
  };

 private:
  T* top_ = nullptr;
};
