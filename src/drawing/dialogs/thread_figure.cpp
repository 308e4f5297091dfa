// The thread figure dialog's model.
#include "drawing/dialogs/thread_figure.h"

#include <cmath>

#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/dialogs/metric_threads.h"

namespace {
// Edits a working copy of gThreadParams and computes the core diameter from nominal diameter,
// pitch and thread kind. Choosing a kind or size recomputes the record and writes the rounded
// results back to the fields. OK reads the fields again, so a core typed by hand is kept, and
// stores the record once the checks pass. The global status tells the outcome: 0 after load or OK,
// -1 after a cancel.
constexpr int32_t kLabelTexts[6] = {4629, 4630, 3986, 4631, 3985, 4632};

// value x 100 + 0.5, rounded down, into 16 bits.
int16_t HalfUp(double mm) { return static_cast<int16_t>(std::floor(mm * 100.0 + 0.5)); }
// An odd 25 becomes 26, an even 24 stays.
int16_t EvenUp(int16_t v) { return static_cast<int16_t>(v + (v & 1)); }
// Clears the lowest bit, so 201 becomes 200.
int16_t EvenDown(int16_t v) { return static_cast<int16_t>(v & ~1); }

void ShowFields(ThreadFigureModel& m) {
  m.fields[0].value = m.record.nominalDiameter / 100.0;
  m.fields[1].value = m.record.pitch / 100.0;
  m.fields[2].value = m.record.coreDiameter / 100.0;
}

void ShowError(int32_t text) {
  ShowMessageBox(LoadResText(text), kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
}

}  // namespace

ThreadFigureModel LoadThreadFigure() {
  // Reset before the copy below, so the working record starts with status 0 too.
  gThreadParams.status = 0;
  ThreadFigureModel m;
  m.record = gThreadParams;
  m.caption = LoadResText(texts::kThreadFigureCaption);
  m.frame = LoadResText(texts::kCircularArraySettings);
  for (size_t i = 0; i < 6; ++i) m.labels[i] = LoadResText(kLabelTexts[i]);
  m.unit = LoadResText(texts::kMmBracket);
  m.recompute = LoadResText(texts::kRecompute);
  m.kinds = {LoadResText(texts::kInternalThread), LoadResText(texts::kExternalThread)};
  m.hands = {LoadResText(texts::kRight), LoadResText(texts::kLeft)};
  m.sizes.push_back(LoadResText(texts::kNoneSingle));
  for (size_t i = 1; i < kMetricThreads.size(); ++i) m.sizes.push_back(kMetricThreads[i].name);
  // The fields must be filled before the choices run, because without a standard thread
  // UpdateThreadValues reads nominal diameter and pitch from them.
  ShowFields(m);
  // Selecting from code runs the lists' clicks as a user's choice would.
  ThreadKindChosen(m, m.record.flags & 1);
  ThreadHandChosen(m, (m.record.flags >> 1) & 1);
  ThreadSizeChosen(m, m.record.standardThread);
  return m;
}

void ThreadKindChosen(ThreadFigureModel& m, int index) {
  m.record.flags = static_cast<int16_t>(index != 0 ? (m.record.flags | 1) : (m.record.flags & ~1));
  UpdateThreadValues(m);
}

void ThreadHandChosen(ThreadFigureModel& m, int index) {
  // The hand does not enter the core formula, so nothing is recomputed.
  m.record.flags = static_cast<int16_t>(index != 0 ? (m.record.flags | 2) : (m.record.flags & ~2));
}

void ThreadSizeChosen(ThreadFigureModel& m, int index) {
  // An index outside the table, such as -1 for no selection, counts as no standard thread.
  if (index < 0 || static_cast<size_t>(index) >= kMetricThreads.size()) index = 0;
  m.record.standardThread = static_cast<int16_t>(index);
  UpdateThreadValues(m);
  // With a standard thread the table sets the sizes, so recomputing from typed ones is offered for
  // entry 0 alone.
  m.recomputeEnabled = m.record.standardThread == 0;
}

void UpdateThreadValues(ThreadFigureModel& m) {
  ThreadParams& r = m.record;
  bool compute = true;
  if (r.standardThread >= 1 && static_cast<size_t>(r.standardThread) < kMetricThreads.size()) {
    r.nominalDiameter = kMetricThreads[static_cast<size_t>(r.standardThread)].nominal;
    r.pitch = kMetricThreads[static_cast<size_t>(r.standardThread)].pitch;
  } else {
    const int16_t a = HalfUp(m.fields[0].value);
    const int16_t b = HalfUp(m.fields[1].value);
    // A zero or negative entry keeps the record's earlier sizes, and ShowFields below puts them
    // back into the fields.
    if (a <= 0 || b <= 0) compute = false;
    else {
      r.nominalDiameter = a;
      r.pitch = b;
    }
  }
  if (compute) {
    // Bit 0 set means an external thread. M10 has nominal 1000 and pitch 150: external gives 1000
    // - 184.035 + 0.5, rounded down to 816; internal gives 1000 - 162.375 + 0.5, so 838.
    const double k = (r.flags & 1) != 0 ? 1.2269 : 1.0825;
    r.coreDiameter = static_cast<int16_t>(std::floor(r.nominalDiameter - r.pitch * k + 0.5));
  }
  // The core is computed before the nominal diameter is made even.
  r.nominalDiameter = EvenUp(r.nominalDiameter);
  r.coreDiameter = EvenDown(r.coreDiameter);
  ShowFields(m);
}

DialogAnswer ThreadFigureOk(ThreadFigureModel& m) {
  ThreadParams& r = m.record;
  r.nominalDiameter = EvenUp(HalfUp(m.fields[0].value));
  r.pitch = HalfUp(m.fields[1].value);
  r.coreDiameter = EvenDown(HalfUp(m.fields[2].value));
  int errors = 0;
  // Bits 1, 2 and 4 mark a zero in fields 0, 1 and 2; bits 8, 16 and 32 mark a negative value
  // there. A core of 0.01 mm counts as zero, since EvenDown turns 1 into 0.
  if (r.nominalDiameter == 0) errors |= 1;
  if (r.nominalDiameter < 0) errors |= 8;
  if (r.pitch == 0) errors |= 2;
  if (r.pitch < 0) errors |= 16;
  if (r.coreDiameter == 0) errors |= 4;
  if (r.coreDiameter < 0) errors |= 32;
  // All three fields are zero and none is negative: this closes the dialog as a cancel, without a
  // message.
  if (errors == 7) {
    ThreadFigureCancel();
    return {DialogOutcome::kClosed, 0, -1};
  }
  if (errors != 0) {
    ShowError(texts::kOutOfRange);
    // The first field in error gets the focus. A zero pitch with a negative core gives 34, which
    // misses 9 but meets 18, so field 1.
    const int16_t focus = (errors & 9) != 0 ? 0 : (errors & 18) != 0 ? 1 : 2;
    return {DialogOutcome::kRefused, texts::kOutOfRange, focus};
  }
  // Compared after the rounding to even values: 10.01 in both fields gives a core of 1000 below a
  // nominal 1002 and passes, while 10.00 in both is refused.
  if (r.coreDiameter >= r.nominalDiameter) {
    ShowError(texts::kCoreTooLarge);
    return {DialogOutcome::kRefused, texts::kCoreTooLarge, 2};
  }
  // Written after the last check, so a refusal leaves the global record untouched.
  gThreadParams = r;
  gThreadParams.status = 0;
  SetStatusPrompt(LoadResText(texts::kPickPosition));
  return {};
}

// The sizes in the global record stay as they were.
void ThreadFigureCancel() { gThreadParams.status = -1; }
