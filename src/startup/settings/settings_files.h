// The settings files: the defaults, the start-up sequence, the three readers
// and the writer. The common file holds what belongs to the machine and the
// installation, the per-user file what belongs to one user's work.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Names of the older settings files in the program folder.
inline constexpr const char* kVersion4IniName = "talvo4.ini";
inline constexpr const char* kZarn3IniName = "Zarn3.ini";

// The start-up sequence: defaults, then "talvo4.ini" and "Zarn3.ini" of the
// program folder when present, then both settings files.
void LoadStartupSettings();
// Gives every setting its default.
void SetSettingsDefaults();
struct SettingsDefaults;
// Reads both settings files and completes them with the value in hand for
// every missing key; rewrites both when errorFlag is set at the end. With
// the start's defaults, a machine parameter no field would accept is
// replaced by its default as well. The keys replaced ("[section] key");
// noNumber, when given, gets those of them whose text was no number.
std::vector<std::string> LoadAllSettings(int16_t& errorFlag, SettingsDefaults* defaults = nullptr,
                                         std::vector<std::string>* noNumber = nullptr);
// Reads the per-user keys from the per-user file and every other key from
// path, writing nothing; saves both settings files when saveFlag is non-zero.
void ImportSettingsFile(const std::string& path, int16_t saveFlag);
// Reads the previous generation's file and completes it.
void ReadVersion4Settings(const std::string& path, int16_t& errorFlag);
// Writes every setting into the two files. A file that cannot be written is
// reported with its name and the system's reason (once a run for each file
// and reason, until that file is written again) and keeps its old contents;
// false then, reported or not.
bool SaveAllSettings();

// The path of a file of that name in folder, the name compared without regard
// to case; "" when there is none.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);
