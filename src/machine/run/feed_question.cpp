// The question about feeds the controller runs faster than programmed.
#include "machine/run/feed_question.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/services/error_report.h"
#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "core/services/ui_services.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/cycles/feed_floor.h"
#include "machine/job_boxes.h"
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

// A speed factor by the name its field has under Parameter > Maschine
// ("Alle Achsen :" without its colon); on a lathe the controller's Z moves
// the cross slide, whose field the lathe names after its X.
std::string FieldName(int32_t label) {
  std::string name = LoadResText(label);
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  return name;
}
std::string FactorName(int32_t label) { return FormatResText1(texts::kFastFeedFactorName, FieldName(label)); }
std::string ZFactorName() {
  if (gMachineIsLathe == 0) return FactorName(texts::kZAxisColon);
  return FormatResText1(texts::kFastFeedCrossSlide, FieldName(texts::kXAxisColon));
}

// The names of the factors that shaped one speed: "Alle Achsen" always,
// then the axis factors of factors (kZarnFactorZ, kZarnFactorU).
std::vector<std::pair<std::string, int16_t>> FactorsOf(int factors) {
  std::vector<std::pair<std::string, int16_t>> out{{FactorName(texts::kAllAxesColon), gSpeedFactorAll}};
  if (factors & kZarnFactorZ) out.push_back({ZFactorName(), gSpeedFactorZ});
  if (factors & kZarnFactorU) out.push_back({FactorName(texts::kUAxisColon), gSpeedFactorU});
  return out;
}

std::string NamesOf(int factors) {
  std::string names;
  for (const auto& [name, value] : FactorsOf(factors))
    names = names.empty() ? name : FormatResText2(texts::kFastFeedFactorAnd, names, name);
  return names;
}

// Each factor that shaped a listed line, with its value.
std::string HeadFactors(const FastFeeds& feeds) {
  int factors = 0;
  for (const FastFeed& f : feeds.first) factors |= f.factors;
  std::string list;
  for (const auto& [name, value] : FactorsOf(factors)) {
    const std::string one = FormatResText2(texts::kFastFeedFactorValue, name, std::to_string(value));
    list = list.empty() ? one : FormatResText2(texts::kFastFeedFactorList, list, one);
  }
  return list;
}

// Each place with its feed as programmed, the path speed that asks for
// after the speed factors it names, and the one it runs at: the last two
// compare like with like. An arc's speeds are those of its fastest chord.
std::string Items(const FastFeeds& feeds, const std::function<std::string(const FastFeed&)>& placeOf) {
  std::string items;
  for (const FastFeed& f : feeds.first)
    items += FormatResTextN(f.arc ? texts::kFastFeedArcItem : texts::kFastFeedItem,
                            {placeOf(f), FeedText(f.feed), FeedMmText(f.feed), NamesOf(f.factors),
                             SpeedText(f.askedSpeed), SpeedText(f.runSpeed)});
  const int32_t more = feeds.places - static_cast<int32_t>(feeds.first.size());
  if (more > 0) items += FormatResText1(texts::kFastFeedsMore, std::to_string(more));
  return items;
}

std::string Text(const FastFeeds& feeds, const std::string& items, int32_t closingQuestion) {
  return FormatResText2(texts::kFastFeedsHead, HeadFactors(feeds), items) + LoadResText(texts::kFastFeedsRisk) +
         LoadResText(closingQuestion);
}

// Asked with No as its default: Enter, pressed by habit, starts nothing. The
// production server waits with the question, as it does with the run's
// others; an automatic run asks it too, since nobody may answer it for the
// operator. Only Yes goes on; a stop or the program being left answer no.
bool Ask(const std::string& text, ZarnJobBox box, int16_t statusAfter) {
  ManualControlView& view = ZarnManualView();
  SendProductionServerStatus(kStatusLinkWait, text);
  view.ReleaseCursorClip();
  const int16_t answer = AskZarnJobBox(box, text);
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
  return Text(feeds,
              Items(feeds, [linked](const FastFeed& f) { return RunTravelPlace(f.place.record, f.place.index, linked); }),
              closingQuestion);
}

bool FastFeedsMayRun() {
  if (!LevelsDecide()) return true;
  const TravelWalk walk = WalkProgramListFeeds();
  if (walk.fastFeeds.places == 0) return true;
  return Ask(FastFeedsQuestionText(walk.fastFeeds, texts::kFastFeedsStartRun), ZarnJobBox::kFeedQuestion,
             kStatusLinkRun);
}

bool FastTypedFeedsMayRun(const std::string& block, const std::function<void(MotionPort&, int16_t&)>& routine) {
  if (!LevelsDecide()) return true;
  const FastFeeds feeds = RehearseZarnFeeds(routine);
  if (feeds.places == 0) return true;
  const std::string place = FormatResText1(texts::kFastFeedTypedBlock, block);
  return Ask(Text(feeds, Items(feeds, [&place](const FastFeed&) { return place; }), texts::kFastFeedsRunBlock),
             ZarnJobBox::kTypedFeedNote, kStatusLinkManual);
}
