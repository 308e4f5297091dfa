// The help topic of the G or M word at the caret of the CNC editor.
#pragma once
#include <cstdint>
#include <string>

// line is the caret's line, column the caret's column counted from 1 (the
// first character of the line is 1). With selected non-empty, the selection
// is the word and line and column are not read. 9000 + n for a documented
// G word Gn, 9200 + n for Mn, 8999 for any other word.
int32_t GetCncWordHelpId(const std::string& line, int32_t column, const std::string& selected = "");
