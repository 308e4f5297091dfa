// Path, temporary-file, folder and disk-space helpers used all over the
// program. Paths use "/" as the folder separator.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Folder ids of GetSpecialFolderPath.
constexpr int32_t kFolderUserAppData = 26;    // per-user settings
constexpr int32_t kFolderCommonAppData = 35;  // settings shared by all users
constexpr int32_t kFolderMyPictures = 39;     // the user's pictures
constexpr int32_t kFolderMyDocuments = 5;     // the user's documents

// Subfolder of both settings folders and the names of the two settings files.
inline constexpr const char* kSettingsSubfolder = "zarn/zarn75";
inline constexpr const char* kUserIniName = "talvouser.ini";
inline constexpr const char* kCommonIniName = "FENTRO_Zudida.ini";

// The text before the last "." ("" when the name starts with its only dot;
// unchanged without a dot).
std::string StripFileExtension(const std::string& name);
// The part after the last "/" ("" when the path ends with one).
std::string GetFileNamePart(const std::string& path);
// The path with exactly one "/" at its end (named after the separator of the
// settings files' home system; here it is "/").
std::string AddTrailingBackslash(const std::string& path);
// -1 when path names an existing file (hidden ones included, folders not), else 0.
int16_t DoesFileExist(const std::string& path);
// Creates a new empty file "CAD....tmp" in the temporary folder ("." when that
// is unknown) and returns its path; "" when no file could be created.
std::string MakeTempFileName();
// The folder of that id without a trailing "/", created first when create is
// non-zero; "" for an unknown id or a folder that cannot be determined.
std::string GetSpecialFolderPath(int32_t folderId, int16_t create, int16_t verify);
// The program's own data folder in the user's data folder (beside the shared
// settings file): where its working folders are made. No trailing "/".
std::string GetProgramDataFolder();
// The user's own settings folder (where the per-user settings file lives);
// the home folder's when the user's data folder cannot be determined. No
// trailing "/".
std::string GetUserSettingsFolder();
// Creates every missing folder of path; -1 on success, else 0.
int16_t CreateFolderPath(const std::string& path);
// Sets gUserIniPath, gCommonIniPath and gHelpFolder, creating both settings
// folders. A folder that cannot be determined falls back to the home folder,
// so nothing is ever written at the file-system root.
void InitSettingsFilePaths();

// Trims blanks, turns every run of blanks and tabs into one blank and returns
// the number of words (0 for an empty text).
int16_t CollapseBlanksCountWords(std::string& text);
// Splits at blanks into words[0 .. size - 1]; the last element used takes the
// rest of the text; elements after the stop are left as they are.
void SplitWordsToArray(const std::string& text, std::vector<std::string>& words);

// Bytes a file written to path may take (an existing file's clusters count as
// free), at most 2,147,483,647; a failure shows its error number in a box.
int32_t GetDriveFreeBytes(const std::string& path);
