// The command line: the switches and the file left to open.
//
// The switches are those of the program's Windows edition, where "/" never
// starts a path. Here it does, so only arguments that begin with a known
// switch are switches; they are joined into one switch line with one blank
// between them and parsed by the switch rules (so "/UL=2/NE=3" still sets
// both). Every other argument is a file; the first one is opened.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// True when the argument begins with a switch: "/FDB=TRUE", "/A" or "/PCB"
// followed by its end or by "/" and another switch, or "/BCF=", "/UL=",
// "/NE=", "/WNP=", "/MEN:" or "/INI:" (compared in upper case).
bool IsSwitchArgument(const std::string& argument);
// Removes the switches from the switch line and sets the values they name;
// fdbFlag is -1 when "/FDB=TRUE" was found, barLayoutFile the "/MEN:" file
// ("" when none). On return line holds what the switches left, trimmed.
void ParseCommandLine(int16_t& fdbFlag, std::string& barLayoutFile, std::string& line);
// Sets the settings-file paths, parses the arguments, reads the settings and
// loads a "/MEN:" bar layout that exists. fileToOpen gets the file to open:
// the first argument that is no switch, else what the switches left, trimmed
// ("" when there is none). Any further file goes unopened, said once on
// standard error.
void ApplyCommandLineAndSettings(const std::vector<std::string>& arguments, std::string& fileToOpen);

// "--help" and "--version", answered before any window exists: the usage or
// the version goes to out and the result is the exit status (0); -1 when
// neither is among the arguments (without the program's name) and the
// program starts as usual.
int AnswerInfoSwitches(const std::vector<std::string>& arguments, std::ostream& out);
// The same on main()'s arguments, to standard output.
int AnswerInfoSwitches(int argc, char** argv);
// "--check-install": the program starts, opens the file given, says which
// files of its program folder are missing and ends, with 0 when none is and
// the file opened. It is no argument of the start-up.
inline constexpr const char* kCheckInstallSwitch = "--check-install";
bool HasCheckInstallSwitch(const std::vector<std::string>& arguments);
// The usage: the call, then one line per switch the command line knows.
std::string CommandLineUsageText();
// "talvo75  Version 7.50".
std::string ProgramVersionText();
