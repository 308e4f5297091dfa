// The start checks' messages.
#include "startup/start_checks.h"

#include "core/text/res_text.h"

namespace {

constexpr int kTextAlreadyRunning = 3006;
constexpr int kTextOneCopyOnly = 3007;
constexpr int kTextCopyEnds = 3008;
constexpr int kTextErrorTitle = 3009;
constexpr int kTextNeedsAtLeast = 3016;
constexpr int kTextSystemVersion = 3017;
constexpr int kTextScreenSize = 3018;
constexpr int kTextAborted = 3019;

}  // namespace

std::string BuildMinimumSystemMessage(int16_t systemVersion, int32_t screenWidth, int32_t screenHeight) {
  std::string message;
  if (systemVersion < kMinimumSystemVersion)
    message = FormatResText1(kTextNeedsAtLeast, kProductName) + "\n\n" + LoadResText(kTextSystemVersion);
  if (screenWidth < kMinimumScreenWidth || screenHeight < kMinimumScreenHeight) {
    if (message.empty()) message = FormatResText1(kTextNeedsAtLeast, kProductName);
    message += "\n\n" + LoadResText(kTextScreenSize);
  }
  if (!message.empty()) message += "\n\n\n" + FormatResText1(kTextAborted, kProductName);
  return message;
}

std::string BuildSecondCopyMessage() {
  return FormatResText1(kTextAlreadyRunning, kProductName) + "\r\n\r\n" + LoadResText(kTextOneCopyOnly) +
         "\r\n\r\n" + FormatResText1(kTextCopyEnds, kProductName);
}

std::string StartCheckTitle() { return FormatResText1(kTextErrorTitle, kProductName); }
