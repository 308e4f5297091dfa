// Edge-contour digitising. The walk goes one cell forward and turns right
// with every step; a contact turns it left again (the blocked leg's
// direction becomes the next step's), so the probe follows the edge with the
// part on its right. Two free corners in a row mean the contour was lost and
// a search pattern looks for it.
#include "machine/digitise/edge_contour.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/digitise/digitise_host.h"
#include "machine/digitise/digitise_state.h"
#include "machine/digitise/edge_common.h"
#include "machine/link/link_env.h"
#include "machine/manual/teach_in.h"
#include "machine/operator_question.h"
#include "machine/job_boxes.h"
#include "machine/ports.h"
#include "machine/probe/probe_moves.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

using namespace digitise;

namespace {

// Direction codes: 1 +X, -1 -X, 2 -Y, -2 +Y.
struct Leg {
  int16_t code;
  // Grid step of the leg; exactly one of the two is nonzero. For Y the sign is opposite to the
  // code: code 2 has dj -1.
  int di, dj;
};
constexpr Leg kPlusX{1, 1, 0}, kMinusX{-1, -1, 0}, kMinusY{2, 0, -1}, kPlusY{-2, 0, 1};

// Row s - 1 belongs to lost state s, and each entry is a direction code for one single-cell leg.
// Each row opens with the first leg of the free step that led to its state, for example +X for
// state 1.
constexpr std::array<std::array<int16_t, 20>, 4> kSearchPatterns{{
    {1, 2, 2, 2, -2, -2, -1, -1, -1, 1, 1, 1, -2, -2, 2, 2, 1, 1, -1, -1},
    {2, -1, -1, -1, 1, 1, -2, -2, -2, 2, 2, 2, 1, 1, -1, -1, 2, 2, -2, -2},
    {-1, -2, -2, -2, 2, 2, 1, 1, 1, -1, -1, -1, 2, 2, -2, -2, -1, -1, 1, 1},
    {-2, 1, 1, 1, -1, -1, 2, 2, 2, -2, -2, -2, -2, -2, 2, 2, -1, -1, 1, 1},
}};

class EdgeWalk {
 public:
  EdgeWalk(int32_t sx, int32_t sy) : sx_(sx), sy_(sy) {}

  int16_t err = 0;
  // Direction code that picks the next step. After a contact it names the blocked leg, so that
  // direction is tried again after a sidestep.
  int16_t D = 0;
  // Grid node the walk stands on; its machine position is i * sx_, j * sy_.
  int32_t i = 0, j = 0;
  // Trail of the nodes reached, which HandleContact retraces when the probe stays in contact.
  std::vector<std::array<int32_t, 2>> nodes;  // from node 1
  // Machine position of the first contact, kept to close the polygon exactly where it began.
  int32_t firstX = 0, firstY = 0;
  // Set together with the abort flag, so the end of the run can tell a missing edge from a cancel
  // by the user.
  bool noEdge = false;

  bool Stop() const { return Ended(err); }
  void Append(int32_t ni, int32_t nj) {
    i = ni, j = nj;
    nodes.push_back({ni, nj});
  }

  // One leg to the neighbouring node; true when it was free.
  bool Move(const Leg& l) {
    // Moves the probe but leaves i and j alone; the caller appends the node once the leg proves
    // free. With i = 4 and a 250 grid, kPlusX aims at 5 * 250 = 1250.
    const int axis = l.di != 0 ? 0 : 1;
    const int32_t target = axis == 0 ? (i + l.di) * sx_ : (j + l.dj) * sy_;
    return ProbeToMachine(axis, target, err);
  }

  // Table 1: a cell forward, then right. Returns M.
  int16_t TwoLeg(const Leg& a, const Leg& b, int16_t code) {
    // Returns code only when both legs were free; 0 stands for a contact as well as a stop, so
    // callers test Stop too. D is set before HandleContact, because that can run further steps
    // which set D again.
    if (!Move(a)) {
      if (Stop()) return 0;
      D = a.code;
      HandleContact(D);
      return 0;
    }
    if (Stop()) return 0;
    Append(i + a.di, j + a.dj);
    D = b.code;
    if (!Move(b)) {
      if (Stop()) return 0;
      HandleContact(D);
      return 0;
    }
    if (Stop()) return 0;
    Append(i + b.di, j + b.dj);
    return code;
  }
  int16_t StepPlusXMinusY() { return TwoLeg(kPlusX, kMinusY, 1); }
  int16_t StepMinusYMinusX() { return TwoLeg(kMinusY, kMinusX, 2); }
  int16_t StepMinusXPlusY() { return TwoLeg(kMinusX, kPlusY, 3); }
  int16_t StepPlusYPlusX() { return TwoLeg(kPlusY, kPlusX, 4); }

  // Picks the step whose second leg runs in direction d; its first leg goes one cell to the left
  // of d. After a contact going +X (d = 1) the probe sidesteps +Y and then tries +X again.
  int16_t StepFor(int16_t d) {
    switch (d) {
      case 1: return StepPlusYPlusX();
      case 2: return StepPlusXMinusY();
      case -1: return StepMinusYMinusX();
      default: return StepMinusXPlusY();
    }
  }

  // A single-leg step of the search; its code when free, 0 on a contact.
  int16_t SingleLeg(int16_t code) {
    const Leg& l = code == 1 ? kPlusX : code == -1 ? kMinusX : code == 2 ? kMinusY : kPlusY;
    if (Move(l)) {
      if (Stop()) return 0;
      Append(i + l.di, j + l.dj);
      return code;
    }
    if (Stop()) return 0;
    D = code;
    HandleContact(D);
    return 0;
  }

  // The mask selects the axes, 1 for X, 2 for Y and 3 for both; callers pass 0 for an axis they
  // leave out.
  void BackOffLinear(int32_t x, int32_t y, int16_t mask) {
    ZarnMoves().StreamZarnMove(mask, 0, 0, x - gWorkZeroX, y - gWorkZeroY, 0, 0, err);
  }

  // Teaches the contact, returns to the last free node and leaves the next step to the main loop
  // if the probe is free there. Otherwise it retraces the trail and follows the edge again from
  // the node reached. The steps it starts can hit contacts of their own and so call it
  // recursively.
  void HandleContact(int16_t d) {
    // Must come before the back-off, since the vertex is taken from the position where the probe
    // touched.
    EmitDigitisedPoint(0, err);
    if (Stop()) return;
    if (d == 1 || d == -1) BackOffLinear(i * sx_, 0, 1);
    else BackOffLinear(0, j * sy_, 2);
    if (Stop()) return;
    if (IsProbeFree(err) || Stop()) return;
    // Stuck: back along the node list, then ask.
    bool free = false;
    // Starts one node before the newest, because the probe has just backed off to that one. With 5
    // nodes it tries indices 3, 2 and 1; with a single node it goes straight to the question.
    for (int k = 1; k <= 3 && !free; ++k) {
      const int64_t at = static_cast<int64_t>(nodes.size()) - k;
      if (at < 1) break;
      const auto& n = nodes[static_cast<size_t>(at - 1)];
      i = n[0], j = n[1];
      BackOffLinear(i * sx_, j * sy_, 3);
      if (Stop()) return;
      free = IsProbeFree(err);
      if (Stop()) return;
    }
    if (!free) {
      const int16_t answer = AskZarnJobBox(ZarnJobBox::kProbeStuck, LoadResText(texts::kProbeStuck));
      ZarnManualView().ClipCursorToManualWindow();
      // Any answer but retry becomes an abort, which every caller up the chain notices through
      // Stop.
      if (answer != kAnswerRetry) {
        gZarnAbortRequested = -1;
        return;
      }
    }
    // Table 2: re-follow from the node reached.
    const bool sameLine = nodes.size() >= 2 && (d == 1 || d == -1 ? nodes[nodes.size() - 2][0] == i
                                                                  : nodes[nodes.size() - 2][1] == j);
    int16_t m = 0;
    // Each further step runs only if the one before was free on both legs. For d = 1 on the same
    // line that is 3, then 4, then a last step; a contact returns 0 and breaks the chain, as the
    // nested HandleContact has already dealt with it.
    switch (d) {
      case 1:
        m = sameLine ? StepMinusXPlusY() : StepPlusYPlusX();
        if (sameLine && m == 3) m = StepPlusYPlusX();
        if (m == 4) StepPlusXMinusY();
        break;
      case -1:
        m = sameLine ? StepPlusXMinusY() : StepMinusYMinusX();
        if (sameLine && m == 1) m = StepMinusYMinusX();
        if (m == 2) StepMinusXPlusY();
        break;
      case -2:
        m = sameLine ? StepMinusYMinusX() : StepMinusXPlusY();
        if (sameLine && m == 2) m = StepMinusXPlusY();
        if (m == 3) StepPlusYPlusX();
        break;
      default:
        m = sameLine ? StepPlusYPlusX() : StepPlusXMinusY();
        if (sameLine && m == 4) m = StepPlusXMinusY();
        if (m == 1) StepMinusYMinusX();
        break;
    }
  }

  void Approach(int16_t d, bool first) {
    ApproachEndOfTravel(d, err);
    if (Stop()) return;
    const int32_t x = gZarnMachinePos[0], y = gZarnMachinePos[1];
    // The travel's end is no edge: nothing to teach there.
    if ((d == 1 && x >= gZarnAxisTravel[0]) || (d == -1 && x <= 0) || (d == -2 && y >= gZarnAxisTravel[1]) ||
        (d == 2 && y <= 0)) {
      noEdge = true;
      gZarnAbortRequested = -1;
      return;
    }
    // Rounds to the node on the side the probe came from, so the back-off leads away from the
    // part. With a 250 grid and a contact at 1270, +X gives node 5 (1250) and -X gives node 6
    // (1500).
    switch (d) {
      case 1: Append(static_cast<int32_t>(std::floor(static_cast<double>(x) / sx_)), j); break;
      case -1: Append(static_cast<int32_t>(std::floor(static_cast<double>(x) / sx_ + 1)), j); break;
      case -2: Append(i, static_cast<int32_t>(std::floor(static_cast<double>(y) / sy_))); break;
      default: Append(i, static_cast<int32_t>(std::floor(static_cast<double>(y) / sy_ + 1))); break;
    }
    if (first) firstX = x, firstY = y;
    HandleContact(d);
  }

  // Runs the pattern leg by leg and ends at the first contact, since HandleContact has then picked
  // up the edge again and set D.
  void Search(int s) {
    int16_t code = 0;
    for (int k = 0; k < 20; ++k) {
      code = kSearchPatterns[static_cast<size_t>(s - 1)][static_cast<size_t>(k)];
      const int16_t r = SingleLeg(code);
      if (Stop() || r == 0) return;
    }
    if (code <= 0) return;
    int16_t direction = gDigitiseDirection;
    if (!DigitiseWindows().AskLostContourDirection(direction)) {
      gZarnAbortRequested = -1;
      return;
    }
    // The chosen direction is also stored in the settings, where the next question takes its
    // starting value from.
    gDigitiseDirection = direction;
    D = direction;
    Approach(D, false);
    if (!Stop()) Approach(D, false);
  }

 private:
  int32_t sx_, sy_;
};

}  // namespace

void DigitiseEdgeContour(int16_t direction, int32_t stepX, int32_t stepY, float feed, int16_t& err) {
  const int64_t t0 = ZarnTickCount();
  err = 0;
  gZarnAbortRequested = 0;
  gDigitisingMode = 3;
  const int32_t sx0 = gZarnMachinePos[0], sy0 = gZarnMachinePos[1];
  gLastDigitisedX = gLastDigitisedY = -99999;
  if (!RequireDrawingMode()) {
    gDigitisingMode = 0;
    return;
  }
  // Both steps are divisors in the grid calculations below, so zero or negative values are refused
  // before any move.
  if (stepX < 1 || stepY < 1) {
    gDigitisingMode = 0;
    err = 19;
    ZarnErrorReporter().ReportControllerError(err);
    err = 0;
    return;
  }
  // No return lies between here and the restore after the walk, so the feed comes back after an
  // abort too.
  const int16_t savedFeed = gMoveStartFeed;
  gMoveStartFeed = static_cast<int16_t>(std::lround(feed));
  DigitiseWindows().SetActiveCadFunction(1028);
  EdgeWalk w(stepX, stepY);
  // Nearest node to the start position: 1130 on a 250 grid is 4.52, which becomes node 5.
  w.i = static_cast<int32_t>(std::floor(static_cast<double>(sx0) / stepX + 0.5));
  w.j = static_cast<int32_t>(std::floor(static_cast<double>(sy0) / stepY + 0.5));
  w.nodes.push_back({w.i, w.j});
  w.D = direction;
  w.Approach(w.D, true);
  // Taken after the approach, so the closing test compares with the node at the edge, not with the
  // starting position.
  const int32_t is = w.i, js = w.j;
  int rounds = 0;
  bool closed = false;
  while (!w.Stop()) {
    ++rounds;
    const int16_t m = w.StepFor(w.D);
    if (w.Stop()) break;
    int state = 0;
    // A free step is followed by the one that completes a loop around a cell. From (4,4), m = 1
    // means (5,4) and (5,3) were free; if (4,3) and (4,4) are free as well, the probe has circled
    // without touching and state 1 starts the search.
    switch (m) {
      case 1: state = w.StepMinusXPlusY() == 3 ? 1 : 0; break;
      case 2: state = w.StepPlusYPlusX() == 4 ? 2 : 0; break;
      case 3: state = w.StepPlusXMinusY() == 1 ? 3 : 0; break;
      case 4: state = w.StepMinusYMinusX() == 2 ? 4 : 0; break;
      default: break;
    }
    if (w.Stop()) break;
    if (state != 0) w.Search(state);
    if (w.Stop()) break;
    const int32_t dj = w.j - js;
    // Needs more than four rounds, so a walk still beside its start does not count as closed.
    if (std::abs(w.i - is) <= 1 && (dj == -2 || dj == 0 || dj == 2) && rounds > 4) {
      closed = true;
      break;
    }
  }
  if (closed) {
    TeachClosingPoint(w.firstX, w.firstY, w.err);
    ProbeToMachine(0, sx0, w.err);
    if (!w.Stop()) ProbeToMachine(1, sy0, w.err);
  }
  gMoveStartFeed = savedFeed;
  gDigitisingMode = 0;
  // Tested before Stop, because noEdge also raised the abort flag and EndFailedRun would report a
  // cancel by the user.
  if (w.noEdge) {
    ShowNote(texts::kNoEdgeFound, kMbIconStop);
    ZarnManualView().ClipCursorToManualWindow();
    gZarnAbortRequested = 0;
    return;
  }
  if (w.Stop()) {
    EndFailedRun(w.err);
    return;
  }
  ZarnManualView().ShowMachiningTime(static_cast<int32_t>(std::lround((ZarnTickCount() - t0) / 1000.0)));
}
