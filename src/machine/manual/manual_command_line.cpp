/*
 * Sets the case of typed blocks and keeps a bounded, newest-first history that skips repeats.
 */
#include "machine/manual/manual_command_line.h"

#include <algorithm>
#include <cctype>

std::string ManualBlockCase(const std::string& text) {
  std::string head = text.substr(0, 3);
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Only the copy was raised, so g61 matches too and the block returns exactly as typed.
  if (head == "G61") return text;
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool AddManualHistory(std::vector<std::string>& history, const std::string& block) {
  // A repeated block keeps its old place instead of moving to the top.
  if (block.empty() || std::find(history.begin(), history.end(), block) != history.end()) return false;
  history.insert(history.begin(), block);
  if (history.size() > kManualHistorySize) history.resize(kManualHistorySize);
  return true;
}
