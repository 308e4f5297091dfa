// The question before the first motion byte when the connected controller
// would run feed moves faster than programmed (below the newest
// generation's slowest speed level): one question naming the first places
// and how many there are, its default No, so that Enter starts nothing.
// Runs on the machine thread; the question blocks it through the machine
// area's operator port.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class MotionPort;
struct FastFeeds;

// The question's text: the places, their programmed feed and the speed
// they run at, then the closing question (a text id).
std::string FastFeedsQuestionText(const FastFeeds& feeds, int32_t closingQuestion);

// Before a run's first byte, once the connection knows the generation and
// its level table: true when the run may go on (nothing to say, or the
// operator said yes); false when the operator said no, or a stop or the
// program's end answered the question.
bool FastFeedsMayRun();

// Before a typed block's first motion byte: routine sends the block's
// motion through the port it is given; it is rehearsed, and when a feed of
// it would run faster, asked about. True when the block may run.
bool FastTypedFeedsMayRun(const std::string& block, const std::function<void(MotionPort&, int16_t&)>& routine);
