// Registry and help wrappers.
#include "core/services/registry_help.h"

#include <vector>

#include "core/path_helpers.h"
#include "core/ports.h"
#include "core/text/res_text.h"
#include "core/services/ui_services.h"
#include "core/text/text_ids.h"
#include "platform/codepage.h"
#include "platform/desktop_viewer.h"
#include "platform/folders.h"
#include "platform/registry.h"

namespace {

// Query value, enumerate sub-keys, notify.
constexpr uint32_t kKeyReadAccess = 0x19;

DesktopHelpViewer gDesktopViewer;
constinit Port<HelpViewer> gHelpPort("HelpViewer", gDesktopViewer);
// Without an installed store nothing is in the registry.
RegistryStore gEmptyRegistry;
constinit Port<RegistryStore> gRegistryPort("RegistryStore", gEmptyRegistry);

RegistryStore& CurrentRegistry() { return gRegistryPort.Get(); }

std::string AsText(const RegistryVariant& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* n = std::get_if<int32_t>(&v)) return std::to_string(*n);
  return "";
}

// Removes every trailing character whose code is 32 or less: blanks, the
// terminating zero, control characters.
std::string WithoutTrailingControls(std::string s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
  return s;
}

}  // namespace

void DesktopHelpViewer::HtmlHelp(const std::string& fileAndWindow, int32_t, int32_t) {
  // The desktop viewer knows neither the window nor the topic: it shows the file.
  const std::string file = fileAndWindow.substr(0, fileAndWindow.find('>'));
  if (DoesFileExist(file) && OpenFileInDesktopViewer(file)) return;
  // The message names the place the file is looked for, so it can be put there.
  ShowMessageBox(FormatResText1(texts::kHelpFileNotInstalled, GetFileNamePart(file)) + "\n" +
                     FormatResText1(texts::kHelpLookedFor, file),
                 kMbOk | kMbIconInformation, FormatResText1(texts::kNoticeTitle, kProductName));
}

Port<HelpViewer>& HelpViewerPort() { return gHelpPort; }
Port<RegistryStore>& RegistryPort() { return gRegistryPort; }

int16_t RegistryKeyExists(uint32_t rootKey, const std::string& subKey) {
  RegistryStore& reg = CurrentRegistry();
  int32_t key = 0;
  if (!reg.OpenKey(rootKey, subKey, kKeyReadAccess, key)) return 0;
  reg.CloseKey(key);
  return -1;
}

int16_t ReadRegistryValue(uint32_t rootKey, const std::string& subKey, const std::string& valueName,
                          RegistryVariant& value) {
  RegistryStore& reg = CurrentRegistry();
  int32_t key = 0;
  if (!reg.OpenKey(rootKey, subKey, kKeyReadAccess, key)) return 0;
  uint32_t type = 0, size = 0;
  if (!reg.QueryValueInfo(key, valueName, type, size)) {
    reg.CloseKey(key);
    return 0;
  }
  if (type == kRegString) {
    std::vector<uint8_t> buffer(static_cast<size_t>(size) + 1, ' ');
    uint32_t room = static_cast<uint32_t>(buffer.size());
    if (!reg.QueryValueData(key, valueName, buffer.data(), room)) {
      reg.CloseKey(key);
      return 0;
    }
    value = DataFileLineToUtf8(std::string(buffer.begin(), buffer.end()));
  } else if (type == kRegDword) {
    uint8_t bytes[4] = {};
    uint32_t room = 4;
    if (size != 4 || !reg.QueryValueData(key, valueName, bytes, room)) {
      reg.CloseKey(key);
      return 0;
    }
    value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                 (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
  }
  reg.CloseKey(key);
  return -1;
}

void ReadNetworkComputerName(std::string& computerName, std::string& workgroup) {
  computerName.clear();
  workgroup.clear();
  if (RegistryKeyExists(kHkeyLocalMachine, kNetworkNamesKey) == 0) return;
  RegistryVariant v;
  if (ReadRegistryValue(kHkeyLocalMachine, kNetworkNamesKey, kWorkGroupValue, v))
    workgroup = WithoutTrailingControls(AsText(v));
  // Each value starts from nothing, so a value of another type leaves its name empty.
  v = std::monostate{};
  if (ReadRegistryValue(kHkeyLocalMachine, kNetworkNamesKey, kComputerNameValue, v))
    computerName = WithoutTrailingControls(AsText(v));
}

HelpViewer& Help() { return gHelpPort.Get(); }

std::string GetHelpFilePath(int16_t) {
  return AddTrailingBackslash(GetProgramFolder()) + "talvo75_Steuerungen.chm";
}

void ShowHelpContents(int16_t helpFileKind) {
  Help().HtmlHelp(GetHelpFilePath(helpFileKind) + ">" + kHelpWindowName, kHelpDisplayToc, 0);
}

void ShowHelpTopic(int32_t contextId, int16_t helpFileKind) {
  Help().HtmlHelp(GetHelpFilePath(helpFileKind) + ">" + kHelpWindowName, kHelpContext, contextId);
}
