// Inside the manual block executor: one block's words and the token rules
// every word family shares (letters once, numbers, the F token), and the
// families that live in files of their own (arcs, cycles and engraving,
// machine functions). Only the executor's own files include this.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "core/mode_state.h"
#include "machine/manual/mdi_executor.h"
#include "machine/cycles/motion_port.h"
#include "machine/run/nc_tokens.h"

namespace mdi {

struct Block {
  std::string text;  // as typed, for the question about its feed
  NcLineTokens tokens;
  std::string seen;  // address letters so far
  float pendingFeed = 0;
  float feedLimit = 0;
};

inline bool Lathe() { return gMachineIsLathe == -1; }
// Internal units per millimetre of typed words.
int32_t Scale();
inline int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
inline int32_t Length(float v) { return Round(static_cast<double>(v) * Scale()); }

inline char LetterOf(const std::string& word) { return word.empty() ? '\0' : word[0]; }
// The number of a token; false with err = invalidErr when it is not valid.
bool NumberOf(const std::string& word, float& value, int16_t invalidErr, int16_t& err);
// The F rules: whole (or hundredths with decimal feeds), above 0, below limit.
bool FeedValue(float v, float limit, float& feed, int16_t& err);
// A letter once per block (27).
bool TakeLetter(Block& b, char letter, int16_t& err);
// 24 when the block has address tokens.
bool NoTokens(const Block& b, int16_t& err);

// Before the block's first motion byte: its motion, as routine sends it
// through the port it is given, rehearsed; a feed the controller would run
// faster than programmed is asked about. False (err kMdiRefusedAndSaid)
// when the block must not run.
bool TypedFeedsMayRun(const Block& b, const std::function<void(MotionPort&, int16_t&)>& routine, int16_t& err);

// G02 and G03.
void CircularMove(Block& b, bool clockwise, int16_t& err);
// G81, G87, G88, G89 (definitions), G79 (the cycle at a position), G60, G61.
void DefineDrilling(Block& b, int16_t& err);
void DefinePocket(Block& b, int16_t code, int16_t& err);
void RunCycleAtPosition(Block& b, int16_t& err);
void SetUpEngraving(Block& b, int16_t& err);
void EngraveText(Block& b, int16_t& err);
// The T word and M06 share this: change to tool t (0..20, checked).
void ChangeTool(int16_t t, int16_t& err);
// The M words, each given the code of its word (M03 103, M71 171 ...).
void SpindleOffWord(Block& b, int16_t code, int16_t& err);       // M02
void SpindleOnWord(Block& b, int16_t code, int16_t& err);        // M03, M04
void SpindleMaskWord(Block& b, int16_t code, int16_t& err);      // M45
void ToolChangeTypedWord(Block& b, int16_t code, int16_t& err);  // M06
void OutputTypedWord(Block& b, int16_t code, int16_t& err);      // M10
void AllOutputsOffWord(Block& b, int16_t code, int16_t& err);    // M20
void AnalogueOutputWord(Block& b, int16_t code, int16_t& err);   // M25
void DepthControlWord(Block& b, int16_t code, int16_t& err);     // M70, M71
void UAxisMoveWord(Block& b, int16_t code, int16_t& err);        // M76
void SensorAtTaughtPointWord(Block& b, int16_t code, int16_t& err);  // M54
void SensorMeasureWord(Block& b, int16_t code, int16_t& err);        // M98
// The words only a typed block knows (no program record has them).
void DigitiseWord(Block& b, int16_t code, int16_t& err);      // M97
void ReferenceZXYWord(Block& b, int16_t code, int16_t& err);  // M99
void InputWindowWord(Block& b, int16_t code, int16_t& err);   // M1000
void RamDumpWord(Block& b, int16_t code, int16_t& err);       // M90

}  // namespace mdi
