// Small text helpers the manual-control window's files share.
#pragma once
#include <QString>

#include <cstdint>
#include <string>

#include "core/text/res_text.h"

namespace zarn_hand {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QString Text(int32_t id) { return Q(LoadResText(id)); }

}  // namespace zarn_hand
