// The resource text table and its placeholders "%1", "%2", ...; the ids the
// code names are in core/text/text_ids.h, generated from resources/texts.tsv.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Product name of the version record; it stands in box titles and in the names
// of the controller error file and the technology-default files.
inline constexpr const char* kProductName = "talvo75";
// The legal notice of the version record: the about box and the header of
// written STL files.
inline constexpr const char* kLegalNotice = "Alle Rechte vorbehalten";

// The entry of the table; "" (and a reported runtime error) for an id without one.
std::string LoadResText(int32_t id);
// The entry with its first "%1" (and the digits behind it) replaced by text.
std::string FormatResText1(int32_t id, const std::string& text);
// FormatResTextN with the two texts.
std::string FormatResText2(int32_t id, const std::string& text1, const std::string& text2);
// The entry with every placeholder %n replaced by texts[n - 1].
std::string FormatResTextN(int32_t id, const std::vector<std::string>& texts);
// The same formatting on an entry already at hand; id names the entry in the
// mismatch box.
std::string FormatText1(int32_t id, const std::string& entry, const std::string& text);
std::string FormatTextN(int32_t id, const std::string& entry, const std::vector<std::string>& texts);

// One blank, then the text without leading and trailing blanks.
std::string PrependBlank(const std::string& text);

// True when the table has an entry for id (no report).
bool HasResText(int32_t id);
