// The manual block executor: one typed NC block (or one the window builds
// for a key) checked whole and carried out at once: feed, spindle value,
// single-axis moves, G00/G01, G54/G1054 zero points, G74, G76, G77, G90/G91.
// Runs on the machine thread; the window's controls are disabled around it.
#pragma once
#include <cstdint>
#include <string>

// Error numbers of the block.
constexpr int16_t kMdiNotAllowed = 18;
constexpr int16_t kMdiOutOfRange = 19;
constexpr int16_t kMdiLabel = 23;
constexpr int16_t kMdiTooManyTokens = 24;
constexpr int16_t kMdiLetterTwice = 27;
// The operator would not run the block's feed faster than programmed; the
// question has said it, nothing more is reported.
constexpr int16_t kMdiRefusedAndSaid = -32766;

// err: the error the block reported (0 none). The error is shown once,
// through the controller error reporter, before the routine returns.
void ExecuteManualNcBlock(const std::string& block, int16_t& err);
// The block's work without the window's frame around it (no disabling, no
// report): what ExecuteManualNcBlock runs inside.
void RunManualNcBlock(const std::string& block, int16_t& err);
