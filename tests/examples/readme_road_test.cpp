// The README's part as a newcomer gives it its technologies: the figures of
// "A first turned part" drawn, each technology given through the window
// "Technologie Radeza" with the README's own values, then linked, simulated
// and run on the controller simulator.
#include <gtest/gtest.h>

#include "readme_road.h"

namespace examples {
namespace {

// The README's road as a newcomer walks it: the technologies given in the
// order of its bullets through "Technologie" and the window "Technologie
// Radeza", each keeping the number the window presets; then linked,
// simulated and run on the controller simulator. The part is parted off
// last, after its thread: in the simulation, and on the machine, where the
// blade goes in to the axis only after the last coupled pass.
TEST_F(ReadmeRoadTest, TheTechnologiesGivenInTheReadmesOrderPartTheShaftOffLast) {
  BuildTheReadmePart();
  if (HasFatalFailure()) return;

  // Step 8: the link names the three changes of tool, in the cuts' order.
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  std::string link;
  for (const auto& box : bench.ui.boxes) link += box.prompt;
  bench.ui.boxes.clear();
  gProgramOutdated = 0;
  for (const char* later : {"Technologie 2 braucht ein anderes Werkzeug als Technologie 1",
                            "Technologie 3 braucht ein anderes Werkzeug als Technologie 2",
                            "Technologie 4 braucht ein anderes Werkzeug als Technologie 3"})
    EXPECT_NE(link.find(later), std::string::npos) << link;

  // The simulation: the thread's passes end before the blade reaches the
  // axis at Z -61.50, and only its retreat moves after.
  const std::vector<std::string> moves = Simulate();
  EXPECT_EQ(gSimErrorLine, 0);
  const auto at = [&](const std::string& part) {
    for (size_t i = 0; i < moves.size(); ++i)
      if (moves[i].find(part) != std::string::npos) return static_cast<std::ptrdiff_t>(i);
    return std::ptrdiff_t{-1};
  };
  const std::ptrdiff_t threadEnd = at("thread end"), parted = at("->(-6150,0,0)");
  ASSERT_GE(at("thread T3"), 0) << "the thread is not technology 3";
  ASSERT_GE(threadEnd, 0);
  ASSERT_GE(parted, 0) << "no cut to the axis at Z -61.50";
  EXPECT_LT(threadEnd, parted) << "parted off before the thread";
  for (size_t i = static_cast<size_t>(parted) + 1; i < moves.size(); ++i)
    EXPECT_EQ(moves[i].rfind("G00 m=4 (-6150,0,", 0), 0u) << "after the parting cut: " << moves[i];
  // Before it no cut goes in to the axis behind the face.
  static const std::regex toAxis(R"re(^G01 .*->\((-\d+),0,0\))re");
  for (size_t i = 0; i < static_cast<size_t>(parted); ++i)
    EXPECT_FALSE(std::regex_search(moves[i], toAxis)) << "cut off before the parting cut: " << moves[i];
  const size_t simulatedPasses = threadPasses;
  bench.ui.boxes.clear();

  // The run on the controller simulator, from the workpiece zero point.
  PeerConfig c = SimulatorPeer();
  c.finalPauseMs = 0;
  c.feedTimeScale = 0.0002;
  StartInRealTime(bench, c);
  ConnectAtTheZeroPoint();
  if (HasFatalFailure()) return;
  bench.peer.ClearLogs();
  lastTarget = ProgramListLastTarget();
  err = CheckProgramListBeforeRun();
  if (err == 0) RunProgramListDirect(err);
  EXPECT_EQ(err, 0) << "run error at line " << gRunErrorLine;
  for (const auto& box : bench.ui.boxes) ADD_FAILURE() << "run: " << box.prompt;
  EXPECT_EQ(SentThreadPasses(), simulatedPasses);
  EXPECT_EQ(PeerPositionInHundredths(bench.peer), lastTarget);
  // Where the machine stood after each straight move since the last coupled
  // pass, from where it stands at the end back: the cross slide (the
  // controller's third axis) reaches the turning axis there, the part parted
  // off after its thread.
  const std::vector<PeerCommand> commands = bench.peer.Commands();
  const std::vector<PeerMotionRate> rates = bench.peer.MotionRates();
  ASSERT_LT(rates.size(), ControllerPeer::kMotionRatesKept);
  std::set<uint8_t> straight;
  for (const PeerMotionRate& r : rates) straight.insert(r.command);
  size_t afterThread = 0;
  bool threadSent = false;
  for (auto it = commands.rbegin(); it != commands.rend() && !threadSent; ++it) {
    threadSent = it->command == static_cast<uint8_t>(ZarnCommand::kSyncMove);
    if (!threadSent) afterThread += straight.count(it->command);
  }
  ASSERT_TRUE(threadSent);
  ASSERT_LE(afterThread, rates.size());
  std::array<int32_t, 5> stood = bench.peer.Position();
  double closest = 1e9;  // 1/100 mm from the turning axis
  for (size_t i = rates.size(); i-- > rates.size() - afterThread;) {
    closest = std::min(closest, std::fabs(static_cast<double>(stood[2]) * gAxisTravelPerStep[2] - gWorkZeroZ));
    for (size_t a = 0; a < stood.size(); ++a) stood[a] -= rates[i].delta[a];
  }
  EXPECT_LE(closest, 1.0) << "after the thread the blade stops " << closest / 100 << " mm from the axis";
  for (const std::string& v : bench.Violations()) ADD_FAILURE() << "peer: " << v;
}

}  // namespace
}  // namespace examples
