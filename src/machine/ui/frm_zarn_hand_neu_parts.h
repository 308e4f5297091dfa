// Small text helpers the manual-control window's files share.
#pragma once
#include <QString>

#include <cstdint>
#include <string>

#include "core/text/res_text.h"
#include "core/ui/res_text_qt.h"

namespace zarn_hand {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace zarn_hand
