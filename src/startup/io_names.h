// Names of the five digital inputs and the eight relays, and the texts shown
// while a cycle waits for an input: resource defaults, then the names of the
// settings (section Labels), then "TalvoDin.cfg" and "TalvoRel.cfg" of the
// program folder. Later layers win.
#pragma once
#include <string>

inline constexpr const char* kInputTextsFileName = "TalvoDin.cfg";
inline constexpr const char* kRelayNamesFileName = "TalvoRel.cfg";

void LoadDigitalInputTexts();
void LoadRelayNames();
// Every "|" of the text replaced by CR LF.
std::string ConvertBarsToLineBreaks(const std::string& text);
