// Path and folder helpers.
#include "core/path_helpers.h"

#include <climits>

#include "core/paths_state.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/system_figures.h"
#include "platform/temp_blocks.h"

namespace {

std::string ParentFolder(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder whose file system a file at path would land on: the path itself
// when it is a folder, else its nearest existing parent (a drive always
// answers, whether or not the folder is there yet).
std::string ExistingFolderOf(const std::string& path) {
  std::string folder = path;
  while (!IsFolder(folder)) {
    std::string parent = ParentFolder(folder);
    if (parent == folder) break;
    folder = parent;
  }
  return folder;
}

}  // namespace

std::string StripFileExtension(const std::string& name) {
  size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return name;
  return name.substr(0, dot);
}

std::string GetFileNamePart(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return path;
  return path.substr(slash + 1);
}

std::string AddTrailingBackslash(const std::string& path) {
  if (!path.empty() && path.back() == '/') return path;
  return path + "/";
}

int16_t DoesFileExist(const std::string& path) { return IsRegularFile(path) ? -1 : 0; }

std::string MakeTempFileName() {
  // The temporary folder, not the runtime tmpfs: the stores hold their
  // working set in memory already, and the runtime folder's small cap would
  // refuse a large drawing's blocks while the disk has room.
  // CreateUniqueFile takes "" as the current folder.
  std::string path;
  return CreateUniqueFile(GetTempFolder(), "CAD", path) ? path : std::string();
}

std::string GetSpecialFolderPath(int32_t folderId, int16_t create, int16_t) {
  std::string folder;
  switch (folderId) {
    case kFolderUserAppData: folder = GetUserDataBaseFolder(); break;
    case kFolderCommonAppData: folder = GetCommonDataBaseFolder(); break;
    case kFolderMyPictures: folder = GetUserPictureFolder(); break;
    case kFolderMyDocuments: folder = GetUserDocumentsFolder(); break;
    default: return "";
  }
  if (create && !CreateFolders(folder)) return "";
  return folder;
}

int16_t CreateFolderPath(const std::string& path) {
  std::string p = TrimBlanks(path);
  return CreateFolders(AddTrailingBackslash(p)) ? -1 : 0;
}

std::string GetProgramDataFolder() {
  std::string commonBase = GetSpecialFolderPath(kFolderCommonAppData, -1, -1);
  if (commonBase.empty()) commonBase = GetHomeFolder();
  return AddTrailingBackslash(commonBase) + kSettingsSubfolder;
}

std::string GetUserSettingsFolder() {
  std::string userBase = GetSpecialFolderPath(kFolderUserAppData, -1, -1);
  if (userBase.empty()) userBase = GetHomeFolder();
  return AddTrailingBackslash(userBase) + kSettingsSubfolder;
}

void InitSettingsFilePaths() {
  const std::string userFolder = GetUserSettingsFolder();
  const std::string commonFolder = GetProgramDataFolder();
  CreateFolderPath(userFolder);
  CreateFolderPath(commonFolder);
  gUserIniPath = AddTrailingBackslash(userFolder) + kUserIniName;
  gCommonIniPath = AddTrailingBackslash(commonFolder) + kCommonIniName;
  gHelpFolder = AddTrailingBackslash(GetProgramFolder()) + "Hilfe/";
}

int16_t CollapseBlanksCountWords(std::string& text) {
  const std::string trimmed = TrimBlanks(text);
  std::string out;
  int32_t count = 0;
  bool inWord = true;
  for (char c : trimmed) {
    if (c == ' ' || c == '\t') {
      if (inWord) {
        out += ' ';
        ++count;
      }
      inWord = false;
    } else {
      out += c;
      inWord = true;
    }
  }
  if (!trimmed.empty()) ++count;
  text = out;
  return static_cast<int16_t>(count > INT16_MAX ? INT16_MAX : count);
}

void SplitWordsToArray(const std::string& text, std::vector<std::string>& words) {
  if (words.empty()) return;
  std::string rest = TrimBlanks(text);
  const size_t n = words.size() - 1;
  size_t i = 0;
  for (; i < n; ++i) {
    words[i].clear();
    size_t p = rest.find(' ');
    if (p == std::string::npos) break;
    words[i] = TrimBlanks(rest.substr(0, p));
    rest = TrimBlanks(rest.substr(p));
  }
  words[i] = TrimBlanks(rest);
}

int32_t GetDriveFreeBytes(const std::string& path) {
  DiskAllocation a;
  const std::string folder = ExistingFolderOf(path);
  if (!CurrentSystemFigures().diskAllocation(folder, a) || a.bytesPerCluster <= 0) {
    ShowMessageBox("71", kMbOk | kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
    return 0;
  }
  const int64_t clusterLimit = INT32_MAX / a.bytesPerCluster;
  int64_t fileClusters = 0;
  if (int64_t size = RegularFileSize(path); size >= 0) fileClusters = GetNumClusters(size, a.bytesPerCluster);
  int64_t clusters = static_cast<int64_t>(a.freeClusters) + fileClusters;
  if (clusters > clusterLimit) clusters = clusterLimit;
  return static_cast<int32_t>(clusters * a.bytesPerCluster);
}
