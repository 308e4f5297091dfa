// The start checks' messages.
#include "startup/start_checks.h"

#include "core/text/res_text.h"
#include "core/text/text_ids.h"

// Assembles the start checks' messages from text resources and the product name. An empty
// minimum-system message means that both version and screen passed; values equal to the minimum
// pass.
std::string BuildMinimumSystemMessage(int16_t systemVersion, int32_t screenWidth, int32_t screenHeight) {
  std::string message;
  if (systemVersion < kMinimumSystemVersion)
    message = FormatResText1(texts::kNeedsAtLeast, kProductName) + "\n\n" + LoadResText(texts::kSystemVersion);
  if (screenWidth < kMinimumScreenWidth || screenHeight < kMinimumScreenHeight) {
    // The opening line is added only if the version check has not already done so, so two failures
    // share one heading and one closing line.
    if (message.empty()) message = FormatResText1(texts::kNeedsAtLeast, kProductName);
    message += "\n\n" + LoadResText(texts::kScreenSize);
  }
  if (!message.empty()) message += "\n\n\n" + FormatResText1(texts::kAborted, kProductName);
  return message;
}

std::string BuildSecondCopyMessage() {
  return FormatResText1(texts::kAlreadyRunning, kProductName) + "\r\n\r\n" + LoadResText(texts::kOneCopyOnly) +
         "\r\n\r\n" + FormatResText1(texts::kCopyEnds, kProductName);
}

std::string StartCheckTitle() { return FormatResText1(texts::kErrorTitle, kProductName); }
