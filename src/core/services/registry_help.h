// The computer's network names from the registry and the program's help file
// at its contents or at a numbered topic.
#pragma once
#include <cstdint>
#include <string>
#include <variant>

// A registry value as read: nothing, a string or a 32-bit number.
using RegistryVariant = std::variant<std::monostate, std::string, int32_t>;

// -1 when the key can be opened for reading (and closes it again), else 0.
int16_t RegistryKeyExists(uint32_t rootKey, const std::string& subKey);
// -1 on success, 0 on any failure. A string comes back as read into a buffer
// of its size plus one blank, so it still ends with its zero and the blank; a
// value of another type leaves value unchanged.
int16_t ReadRegistryValue(uint32_t rootKey, const std::string& subKey, const std::string& valueName,
                          RegistryVariant& value);
// Both empty, then filled from the network key where its values exist.
void ReadNetworkComputerName(std::string& computerName, std::string& workgroup);

// HTML Help commands.
constexpr int32_t kHelpDisplayToc = 1;
constexpr int32_t kHelpContext = 15;
// The help window, after ">" in the help path.
inline constexpr const char* kHelpWindowName = "Hilfe talvo6";

// Shows the help file. fileAndWindow is the file's path, ">" and the window
// name; data is 0 for the contents and the context id for a topic.
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  virtual void HtmlHelp(const std::string& fileAndWindow, int32_t command, int32_t data) = 0;
};
// Opens the help file in the desktop's viewer when one is installed and
// otherwise says that no help is installed.
class DesktopHelpViewer final : public HelpViewer {
 public:
  void HtmlHelp(const std::string& fileAndWindow, int32_t command, int32_t data) override;
};

// The viewer in force (installed through HelpViewerPort(), core/ports.h).
HelpViewer& Help();

// "talvo75_Steuerungen.chm" in the program folder, for every kind.
std::string GetHelpFilePath(int16_t helpFileKind);
void ShowHelpContents(int16_t helpFileKind);
void ShowHelpTopic(int32_t contextId, int16_t helpFileKind);
