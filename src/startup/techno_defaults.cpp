// The technology defaults and their files.
#include "startup/techno_defaults.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "core/path_helpers.h"
#include "core/records/byte_io.h"
#include "core/services/error_report.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "startup/state.h"
#include "startup/techno_state.h"

namespace {

// Relay masks are active low: 255 no relay, 223 only relay 6.
constexpr int16_t kNoRelay = 255;
constexpr int16_t kRelay6 = 223;
// What every loaded default carries in the overlap field (offset 86).
constexpr int16_t kLoadedOverlapFactor = 5000;

// The fields all three defaults share.
void SetCommonFactoryValues(TechnoRecord& t, int16_t millingFlags) {
  t.feedWhole = 5;
  t.relaysBefore = kRelay6;
  t.relaysAfter = kRelay6;
  t.millingFlags = millingFlags;
  t.intervalRelaysBefore = kNoRelay;
  t.intervalRelaysAfter = kNoRelay;
  t.dosingRelays = kNoRelay;
  t.safetyDistance = 500;
  t.uAxisRpm = 250;
  t.uStartPosition = 0;
  t.uOffset = 1;
  t.uCountMinusOne = 0;
  t.databaseRecordId = -1;
  t.targetKind = 0;
  t.feed = 5.0f;
  t.further108 = 0;
  t.suctionRelays = kNoRelay;
  t.dosingWaitOff = 0;
  t.suctionTime = 0;
  t.suctionRetract = 0;
  t.uAxisFlags = 0;
  t.further122 = 0;
  t.helixOn = 0;
  t.helixRadiusPercent = 100;
  t.machiningUnit = 5;
}

TechnoRecord& RecordOf(int16_t index) {
  switch (index) {
    case kTechnoDefaultStlMill: return gTechnoDefaultStlMill;
    case kTechnoDefaultStlTurn: return gTechnoDefaultStlTurn;
    default: return gTechnoDefaultMill;
  }
}

void Normalise(int16_t index, TechnoRecord& record) {
  record.overlapFactor = kLoadedOverlapFactor;
  if (index == kTechnoDefaultStlMill || index == kTechnoDefaultStlTurn) {
    record.helixOn = 0;
    record.helixRadiusPercent = 100;
  } else if (record.helixOn != 0 && record.helixOn != -1) {
    record.helixOn = 0;
    record.helixRadiusPercent = 100;
  } else if (record.helixRadiusPercent < 10 || record.helixRadiusPercent > 100) {
    record.helixRadiusPercent = 100;
  }
}

}  // namespace

std::string TechnoDefaultsPath(int16_t index, TechnoDefaultsUse use) {
  const std::string name = kProductName + std::to_string(index) + ".tec";
  const std::string shipped = AddTrailingBackslash(GetProgramFolder()) + name;
  const std::string userBase = GetSpecialFolderPath(kFolderUserAppData, 0, 0);
  if (userBase.empty()) return shipped;
  const std::string own = AddTrailingBackslash(AddTrailingBackslash(userBase) + kSettingsSubfolder) + name;
  if (use == TechnoDefaultsUse::kWrite || DoesFileExist(own)) return own;
  return shipped;
}

void SetFactoryTechnoDefaultsMill() {
  // Tool diameter and depths stay as they are: a default read earlier keeps them.
  SetCommonFactoryValues(gTechnoDefaultMill, 1);
  gAddTechnoDefault = MakeAddTechnoDefault();
}

void SetFactoryTechnoDefaultsStlMill() {
  TechnoRecord& t = gTechnoDefaultStlMill;
  SetCommonFactoryValues(t, 1);
  t.toolDiameter = 0;
  t.partialInfeed = 0;
  t.stlSkin = 0;
  t.stlFinishStrategy = 2;
  t.stlPassFlags = 0;
  t.stlFinishPartialInfeed = 0;
  t.stlFinishFeed = 0.0f;
}

void SetFactoryTechnoDefaultsStlTurn() {
  TechnoRecord& t = gTechnoDefaultStlTurn;
  SetCommonFactoryValues(t, 0);
  t.toolDiameter = 0;
  t.totalDepth = 0;
  t.partialInfeed = 0;
  t.firstStepDepth = 1000;
  t.pocketEdge = 0;
  t.zZeroShift = 0;
  t.stlSkin = 0;
  t.stlFormFlags = 0;
  t.stlRoughStrategy = 0;
  t.stlFinishStrategy = 0;
  t.stlPassFlags = 0;
  t.stlRoughPathSpacing = 0;
  t.stlFinishToolDiameter = 0;
  t.stlFinishTotalDepth = 0;
  t.stlFinishPartialInfeed = 0;
  t.stlFinishFeed = 5.0f;
  t.stlCylinderDiameter = 2000;
}

void LoadTechnoDefaults(int16_t index, TechnoRecord& record) {
  const std::string path = TechnoDefaultsPath(index);
  if (DoesFileExist(path)) {
    if (RegularFileSize(path) == TechnoRecord::kSize) {
      std::array<uint8_t, TechnoRecord::kSize> bytes{};
      std::ifstream in(path, std::ios::binary);
      if (in.read(reinterpret_cast<char*>(bytes.data()), TechnoRecord::kSize)) DecodeRecord(bytes.data(), record);
    } else {
      // A file of another length is no record of ours; it goes, and the user
      // hears once that the defaults are the factory values again.
      std::error_code ec;
      std::filesystem::remove(path, ec);
      ReportRuntimeErrorText(FormatResText1(texts::kTechnoDefaultsReset, path));
    }
  }
  Normalise(index, record);
}

void LoadAllTechnoDefaults() {
  SetFactoryTechnoDefaultsMill();
  SetFactoryTechnoDefaultsStlMill();
  SetFactoryTechnoDefaultsStlTurn();
  for (int16_t index : {kTechnoDefaultMill, kTechnoDefaultStlMill, kTechnoDefaultStlTurn})
    LoadTechnoDefaults(index, RecordOf(index));
}

bool SaveTechnoDefaults(int16_t index, const TechnoRecord& record) {
  // Written beside the old file and renamed over it, so a failed write never
  // leaves the user without the previous default.
  std::string bytes(TechnoRecord::kSize, '\0');
  EncodeRecord(record, reinterpret_cast<uint8_t*>(bytes.data()));
  const std::string path = TechnoDefaultsPath(index, TechnoDefaultsUse::kWrite);
  CreateFolderPath(std::filesystem::path(path).parent_path().string());
  return ReplaceFileContents(path, bytes);
}
