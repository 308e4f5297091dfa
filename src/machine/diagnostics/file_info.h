// The texts of the file and version information window, as pure functions:
// the file's columns for a drawing or a CNC text, the machining time, the
// program version, and the controller's versions with their capability list
// and the firmware check. Each column is one string whose lines are
// separated by a single line feed; line n of the values belongs to line n of
// the captions.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// h " Std  " m " Min  " s " Sek  " of a number of seconds.
std::string FormatDurationText(double seconds);

struct TextColumns {
  std::string captions;
  std::string values;
};

// What the window shows of the file in the main window.
struct FileInfoSource {
  int16_t mode = 0;  // 1 drawing, 2 CNC editor, other: neither
  int16_t formatVersion = 750;
  int32_t elementCount = 1;
  int32_t deletedElementCount = 0;
  std::string creator, createdDate, changer, changedDate, printDate;
  int32_t cncLineCount = 0;
};

// "7.50 Win 95", "3.00 MS-DOS", "3.00 Win 3.1x" (negative versions).
std::string DrawingFormatVersionText(int16_t version);
TextColumns FileInformationColumns(const FileInfoSource& file);
// A line feed, "Bearbeitungsstunden:", a line feed, seven blanks, the duration.
std::string MachiningTimeText(double seconds);
// major.minor.11.4
std::string ProgramVersionLabel(int16_t major, int16_t minor);

// The controller's versions as the window shows them.
struct ZarnVersions {
  int16_t versionCode = -1;
  int32_t featureFlags = 0;
  uint8_t interfaceMajor = 0;
  std::array<uint8_t, 2> master{};
  std::array<uint8_t, 2> hardware{};
  std::array<uint16_t, 8> slaves{};
  // From the controller id: 0, 64 or 128.
  double idFigure = 0;
};

// The version globals as the link recorded them, with the id figure given.
ZarnVersions CurrentZarnVersions(double idFigure);
// What the window shows when no controller answered.
ZarnVersions NoZarnController();

// 64 for an id whose low 12 bits are 0x540, 128 for 0x740, else 0; the
// first byte is the most significant.
double ZarnIdFigure(const std::array<uint8_t, 4>& id);
// "" for word 0, else major "." minor and the kind text of bits 12-15.
std::string ZarnSlaveVersionText(uint16_t word);
// The model text and the capability list of an older controller's code.
std::string ZarnModelText(int16_t versionCode);
std::vector<std::string> ZarnCapabilityTexts(int16_t versionCode);

enum class LabelColour { kNone, kYellow, kGreen, kRed };

struct ControllerVersionView {
  TextColumns columns;
  std::vector<std::string> capabilities;
  bool listVisible = false;
  // Label4: the firmware check (newest generation only).
  std::string firmwareText;
  LabelColour firmwareColour = LabelColour::kNone;
  // Label5: the program and the firmware.
  std::string matchText;
  LabelColour matchColour = LabelColour::kYellow;
};

// The program's own firmware number, the third part of its version.
constexpr int kProgramFirmwareMajor = 11;
ControllerVersionView ControllerVersionTexts(const ZarnVersions& v);
