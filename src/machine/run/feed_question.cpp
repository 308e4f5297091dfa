// The question about feeds the controller runs faster than programmed.
#include "machine/run/feed_question.h"

#include <cmath>
#include <string>

#include "core/services/error_report.h"
#include "core/stores/store_state.h"
#include "core/services/ui_services.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/capabilities.h"
#include "machine/link/ramps.h"
#include "machine/link/status_link.h"
#include "machine/link/transport.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/run/program_run.h"
#include "machine/run/travel_walk.h"
#include "machine/settings_names.h"

namespace {

// The feed as the window's F field writes it, and in millimetres a second
// (its unit is a tenth of one).
std::string FeedText(float feed) { return FormatFixed2Compact(feed); }
std::string FeedMmText(float feed) { return FormatFixed2Compact(feed / 10.0f); }
// A path speed in mm/s to the hundredth, a half up.
std::string SpeedText(double mm) { return FormatFixed2Compact(static_cast<float>(std::floor(mm * 100 + 0.5) / 100)); }

// Each place with its feed as programmed, the path speed that asks for
// after the speed factors of its axes, and the one it runs at: the last
// two compare like with like.
std::string Items(const FastFeeds& feeds, const std::function<std::string(const FastFeed&)>& placeOf) {
  std::string items;
  for (const FastFeed& f : feeds.first)
    items += FormatResTextN(texts::kFastFeedItem, {placeOf(f), FeedText(f.feed), FeedMmText(f.feed),
                                                   SpeedText(f.askedSpeed), SpeedText(f.runSpeed)});
  const int32_t more = feeds.places - static_cast<int32_t>(feeds.first.size());
  if (more > 0) items += FormatResText1(texts::kFastFeedsMore, std::to_string(more));
  return items;
}

std::string Text(const std::string& items, int32_t closingQuestion) {
  return FormatResText2(texts::kFastFeedsHead, std::to_string(gSpeedFactorAll), items) +
         LoadResText(texts::kFastFeedsRisk) + LoadResText(closingQuestion);
}

// Asked with No as its default: Enter, pressed by habit, starts nothing. The
// production server waits with the question, as it does with the run's
// others; an automatic run asks it too, since nobody may answer it for the
// operator. Only Yes goes on; a stop or the program being left answer no.
bool Ask(const std::string& text, int32_t title, int16_t statusAfter) {
  ManualControlView& view = ZarnManualView();
  SendProductionServerStatus(kStatusLinkWait, text);
  view.ReleaseCursorClip();
  const int16_t answer = AskZarnOperator(text, kMbYesNo | kMbIconExclamation | kMbDefaultButton2, LoadResText(title));
  // What the controller sent while the question stood (its keep-alives, a
  // stray byte) is dropped: the first command meets its own echo.
  DrainZarnSerialInput();
  view.ClipCursorToManualWindow();
  SendProductionServerStatus(statusAfter, "");
  return answer == kAnswerYes;
}

// Older generations run every feed as asked: they are not looked at.
bool LevelsDecide() { return ZarnIsNewest() && ZarnHasLevelTable(); }

}  // namespace

std::string FastFeedsQuestionText(const FastFeeds& feeds, int32_t closingQuestion) {
  const bool linked = gProgramFromDinText == 0;
  return Text(Items(feeds, [linked](const FastFeed& f) { return RunTravelPlace(f.place.record, f.place.index, linked); }),
              closingQuestion);
}

bool FastFeedsMayRun() {
  if (!LevelsDecide()) return true;
  const TravelWalk walk = WalkProgramListFeeds();
  if (walk.fastFeeds.places == 0) return true;
  return Ask(FastFeedsQuestionText(walk.fastFeeds, texts::kFastFeedsStartRun), texts::kProgramRun, kStatusLinkRun);
}

bool FastTypedFeedsMayRun(const std::string& block, const std::function<void(MotionPort&, int16_t&)>& routine) {
  if (!LevelsDecide()) return true;
  const FastFeeds feeds = RehearseZarnFeeds(routine);
  if (feeds.places == 0) return true;
  const std::string place = FormatResText1(texts::kFastFeedTypedBlock, block);
  return Ask(Text(Items(feeds, [&place](const FastFeed&) { return place; }), texts::kFastFeedsRunBlock), texts::kNote,
             kStatusLinkManual);
}
