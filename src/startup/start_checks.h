// The texts of the two start checks: the minimum system and the single copy.
#pragma once
#include <cstdint>
#include <string>

// The lowest system version and screen size the program runs on.
constexpr int16_t kMinimumSystemVersion = 400;
constexpr int32_t kMinimumScreenWidth = 640;
constexpr int32_t kMinimumScreenHeight = 480;

// "" when the system is fit; else the whole message of the refusal.
std::string BuildMinimumSystemMessage(int16_t systemVersion, int32_t screenWidth, int32_t screenHeight);
// The message a second copy shows before it ends.
std::string BuildSecondCopyMessage();
// Title of both messages.
std::string StartCheckTitle();
