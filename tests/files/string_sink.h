// The plot writer's bytes kept in a string, for tests that compare them.
#pragma once
#include <string>

#include "files/hpgl/hpgl_export.h"

class StringSink final : public HpglSink {
 public:
  bool Write(const char* data, size_t size) override {
    bytes.append(data, size);
    return true;
  }
  std::string bytes;
};
