// The lathe's thread cycle (700) in the simulation: the run's own routine
// drives the simulated moves, so the passes shown are the passes the
// controller gets. The spindle-coupled pass is drawn as a feed along the
// turning axis; the DIN words have none for it, so an export leaves the whole
// cycle out and names it at the end. A thread the run would refuse (its lead
// too short for the pass) is refused with the run's error.
#include "core/records/program_record.h"
#include "machine/cycles/motion_port.h"
#include "machine/cycles/turning_cycles.h"
#include "machine/state.h"
#include "sim/cycles/cycle_frame.h"
#include "sim/cycles/record_cycles.h"
#include "sim/din_output.h"
#include "sim/moves.h"
#include "sim/state.h"

namespace {

// The run's routine stops on an error; a stop of the simulation is handed to
// it as this one and taken back after the cycle.
constexpr int16_t kStoppedBySim = -32000;

class SimThreadMotion final : public MotionPort {
 public:
  void Move(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
            int16_t& err) override {
    SimLinearMoveU(mask, relative, feed, x, y, z, u, err);
    Stopped(err);
  }
  void StepArc(int16_t, int16_t, int16_t, int32_t, int32_t, int32_t, int32_t, int32_t, int16_t& err) override {
    err = kSimCycleBadRecord;  // the thread cycle cuts no arcs
  }
  void IntervalRequest(int16_t, int16_t&) override {}
  void DosingSwitch(int16_t, int16_t&) override {}
  int32_t Position(int axis) const override {
    switch (axis) {
      case 0: return gSimPosX;
      case 1: return gSimPosY;
      default: return gSimPosZ;
    }
  }
  // The lead axis follows the spindle; the table shows the cut along X.
  void SyncMove(int16_t mask, int16_t relative, int16_t, int32_t x, int32_t y, int32_t z, int32_t lead,
                int16_t& err) override {
    gSimCoupledMove = true;
    gSimCoupledLead = lead < 0 ? -lead : lead;
    SimLinearMoveU(static_cast<int16_t>(mask & 7), relative, 1, x, y, z, 0, err);
    gSimCoupledMove = false;
    Stopped(err);
  }

 private:
  static void Stopped(int16_t& err) {
    if (err == 0 && gSimAbortRequested != 0) err = kStoppedBySim;
  }
};

}  // namespace

void SimulateLatheThread(const ProgramRecord& r, int32_t block, int16_t& err) {
  // A lead the controller's coupled move refuses stops the machine at the
  // first pass; the simulation stops here with the same error.
  err = CheckZarnThreadTurning(ThreadTurningOf(r));
  if (err != 0) return;
  const bool din = SimDinActive();
  if (din) {
    gSimDinHeld = true;
    gSimDinHeldThreads.push_back({r.stepNo, block});
  }
  // The routine also reads the machine's stop request, which belongs to a
  // run on the controller, not to this one.
  const int16_t machineAbort = gZarnAbortRequested;
  gZarnAbortRequested = 0;
  SimThreadMotion port;
  RunZarnThreadTurning(port, ThreadTurningOf(r), err);
  gZarnAbortRequested = machineAbort;
  if (err == kStoppedBySim) err = 0;
  if (din) {
    gSimDinHeld = false;
    // The file's tool stands where it stood before the thread: the next
    // move names every axis, and its feed.
    gSimDinAllWords = true;
    gSimDinLastFeed = 0;
  }
}
