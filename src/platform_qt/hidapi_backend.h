// The system's HID devices through hidapi (hidraw backend).
#pragma once
#include <memory>

#include "platform/byte_stream.h"

std::unique_ptr<HidBackend> MakeHidapiBackend();
