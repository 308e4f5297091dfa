// Small text helpers shared by the readers, the settings and the windows:
// blank trimming, ASCII upper case and today's short date.
#pragma once
#include <string>

// s without leading and trailing blanks (spaces only; tabs stay).
std::string TrimBlanks(const std::string& s);
// s without trailing blanks.
std::string TrimTrailingBlanks(const std::string& s);
// s with the ASCII letters a-z in upper case; every other byte (UTF-8
// sequences included) stays as it is.
std::string UpperAscii(std::string s);
// Today's date in the short date form of the German edition ("dd.mm.yyyy").
std::string TodayShortDate();
// text with every character below the blank (codes 0 to 31) replaced by a
// blank; same length, every other byte kept.
std::string ControlCharsToBlanks(const std::string& text);
