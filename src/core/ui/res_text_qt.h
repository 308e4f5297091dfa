// The resource texts as Qt strings, for the windows.
#pragma once
#include <QString>
#include <cstdint>

#include "core/text/res_text.h"

inline QString ResQ(int32_t id) { return QString::fromStdString(LoadResText(id)); }
