// Where the program finds its own data files, the settings folders and the
// temporary folder. Paths use "/" and never end with one.
#pragma once
#include <string>
#include <vector>

// Folder of the program's data files: the executable's folder, or
// "../share/talvo75" beside it when that exists (installed layout).
std::string GetProgramFolder();
// Tests point the program folder at a fixture folder; an empty path restores
// the default.
void SetProgramFolderOverride(const std::string& folder);
// The full paths of the names (files, or folders when a name ends with "/",
// which must hold something) that the program folder lacks.
std::vector<std::string> MissingProgramFiles(const std::vector<std::string>& names);

// Base folder shared by all users of the machine ($ZARN_COMMON_DIR, else
// $XDG_DATA_HOME, else ~/.local/share).
std::string GetCommonDataBaseFolder();
// Base folder of the current user ($ZARN_USER_DIR, else $XDG_CONFIG_HOME,
// else ~/.config).
std::string GetUserDataBaseFolder();
// The user's picture folder ($XDG_PICTURES_DIR, else ~/Pictures).
std::string GetUserPictureFolder();
// The user's documents folder: $XDG_DOCUMENTS_DIR, else the one the user's
// user-dirs.dirs names, else ~/Documents; the home folder when that folder
// does not exist.
std::string GetUserDocumentsFolder();
// The user's home folder; "." when even that is unknown.
std::string GetHomeFolder();
// The temporary folder ($TMPDIR, else /tmp); empty when it is unknown.
std::string GetTempFolder();
// Where the paged stores' block files and the contour library's exchange
// files go: $XDG_RUNTIME_DIR when it is a folder on a tmpfs that this process
// can write to (memory speed; systemd makes one per user), else the
// temporary folder.
std::string GetScratchFolder();
// True when path is a folder on a tmpfs that this process can write to.
bool IsWritableTmpfsFolder(const std::string& path);
