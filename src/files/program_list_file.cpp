// The program list file writer.
#include "files/program_list_file.h"

#include <cmath>

#include "core/geometry/stroke_font_state.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/file_hooks.h"
#include "files/slot_renumbering.h"
#include "files/state.h"
#include "platform/codepage.h"
#include "platform/file_system.h"

namespace {

// OEM bytes of a text, padded with blanks or cut to width.
std::string OemField(const std::string& utf8, size_t width) {
  std::string oem = Utf8ToOem(utf8);
  oem.resize(width, ' ');
  return oem;
}

// A text of the texts section is one line.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

// The line the list reader skips when a list holds only its end record: it
// needs a count of at least 1, and it does not keep font records, so this
// record (a font record that sets nothing) leaves the list as it was saved.
std::string PaddingRecordLine() {
  ProgramRecord r;
  r.code = kCmdTextParams;
  return ProgramRecordToText(r);
}

class ListProgress {
 public:
  ListProgress(bool shown, int64_t total) : shown_(shown), total_(total > 0 ? total : 1) {}
  void Show(int64_t done) {
    if (!shown_) return;
    const int16_t p = static_cast<int16_t>(std::floor(static_cast<double>(done) * 100.0 / static_cast<double>(total_)));
    if (p == last_) return;
    last_ = p;
    SetProgressPercent(p);
  }

 private:
  bool shown_;
  int64_t total_;
  int16_t last_ = -1;
};

}  // namespace

void RankStrokeFontClasses(std::vector<int16_t>& usage) {
  const size_t fonts = static_cast<size_t>(std::max<int16_t>(gStrokeFontCount, 0));
  if (usage.size() < fonts + 1) usage.resize(fonts + 1, 0);
  if (gDefaultStrokeFont >= 0 && static_cast<size_t>(gDefaultStrokeFont) < usage.size())
    usage[static_cast<size_t>(gDefaultStrokeFont)] = 0;
  int32_t ranked[3] = {-1, -1, -1};
  for (int slot = 0; slot < 3; ++slot) {
    int32_t best = -1;
    for (size_t f = 0; f < fonts; ++f)
      if (usage[f] > 0 && (best < 0 || usage[f] > usage[static_cast<size_t>(best)])) best = static_cast<int32_t>(f);
    if (best < 0) break;
    ranked[slot] = best;
    usage[static_cast<size_t>(best)] = 0;
  }
  for (size_t f = 0; f <= fonts; ++f) usage[f] = 1;
  for (int slot = 0; slot < 3; ++slot)
    if (ranked[slot] >= 0) usage[static_cast<size_t>(ranked[slot])] = static_cast<int16_t>(slot + 2);
}

void SaveProgramListFile(const std::string& path) {
  DrawingFileHooks& hooks = FileHooks();
  int32_t n = gProgramFromDinText != 0 ? gProgramLastIndex : gProgramAppendIndex;
  // Without an end record there is no list the reader could take; a link
  // that failed leaves none, whatever it wrote before.
  if (n < 0 || (gProgramFromDinText == 0 && gProgramLastIndex < 0)) return;
  if (n > kMaxProgramListFileRecords) {
    ShowMessageBox(LoadResText(texts::kListOver32000), kMbOk | kMbIconInformation,
                   FormatResText1(texts::kWarningTitle, kProductName));
    n = kMaxProgramListFileRecords;
  }
  const bool minimized = hooks.IsMainWindowMinimized();
  View().SetBusyPointer(true);
  if (!minimized) ShowProgressWindow(LoadResText(texts::kSaveZarnList));

  // First pass: font usage and the text slots of the text records.
  std::vector<int16_t> fontTable(static_cast<size_t>(std::max<int16_t>(gStrokeFontCount, 0)) + 1, 0);
  std::vector<int16_t> textMap(static_cast<size_t>(kTextTableLastIndex), 0);
  int16_t textRecords = 0;
  bool hasFontRecords = false;
  bool storeError = false;
  for (int32_t i = 0; i <= n && !storeError; ++i) {
    const ProgramRecord* r = SeekStoreRecord(gProgramStore, i);
    if (r == nullptr) {
      storeError = true;
      break;
    }
    if (r->code == kCmdTextParams) {
      hasFontRecords = true;
      if (r->param3 >= 0 && static_cast<size_t>(r->param3) < fontTable.size())
        fontTable[static_cast<size_t>(r->param3)] = static_cast<int16_t>(fontTable[static_cast<size_t>(r->param3)] + 1);
    } else if (r->code == kCmdEngraveText && r->axisMask >= 1 && r->axisMask <= kTextTableLimit &&
               textMap[static_cast<size_t>(r->axisMask)] == 0) {
      textMap[static_cast<size_t>(r->axisMask)] = static_cast<int16_t>(r->axisMask);
      ++textRecords;
    }
  }

  int16_t runtimeError = 0;
  if (!storeError) {
    const int64_t total = static_cast<int64_t>(n) + 6 + (hasFontRecords ? textRecords : 0);
    if (hasFontRecords) {
      BuildSlotRenumberMap(textRecords, textMap);
      RankStrokeFontClasses(fontTable);
    }
    // A list of its end record alone gets a leading line the reader drops.
    const bool padded = n == 0;
    SafeFileWriter out;
    bool ok = out.Open(path);
    auto lineOem = [&](std::string bytes) {
      bytes += "\r\n";
      ok = ok && out.Write(bytes.data(), bytes.size());
    };
    auto line = [&](const std::string& utf8) { lineOem(Utf8ToOem(utf8)); };
    std::string created = TrimBlanks(gInfoCreatedDate);
    if (created.empty()) created = TodayShortDate();
    std::string op = TrimBlanks(gInfoOperator);
    if (op.empty()) op = kProductName;
    line("DOKUMENTATION 2");
    line("LISTE " + std::to_string(padded ? 1 : n));
    line("TEXTE " + std::to_string(hasFontRecords ? textRecords : 0));
    line("ENDE");
    lineOem(OemField(created, 10));
    lineOem(OemField(op, 20));
    ListProgress progress(!minimized, total);
    progress.Show(6);
    if (padded) line(PaddingRecordLine());
    for (int32_t i = 0; i <= n && ok; ++i) {
      const ProgramRecord* stored = SeekStoreRecord(gProgramStore, i);
      if (stored == nullptr) {
        storeError = true;
        break;
      }
      ProgramRecord r = *stored;
      if (hasFontRecords) {
        if (r.code == kCmdEngraveText)
          r.axisMask = (r.axisMask >= 1 && r.axisMask <= kTextTableLimit) ? textMap[static_cast<size_t>(r.axisMask)] : 0;
        else if (r.code == kCmdTextParams)
          r.param3 = (r.param3 >= 0 && static_cast<size_t>(r.param3) < fontTable.size())
                         ? fontTable[static_cast<size_t>(r.param3)]
                         : int16_t{1};
      }
      line(ProgramRecordToText(r));
      progress.Show(static_cast<int64_t>(i) + 7);
    }
    if (!storeError && hasFontRecords) {
      int64_t done = static_cast<int64_t>(n) + 7;
      for (int32_t s = 1; s <= kTextTableLimit && ok; ++s) {
        if (textMap[static_cast<size_t>(s)] == 0) continue;
        line(OneLine(gTextTable[static_cast<size_t>(s)]));
        progress.Show(++done);
      }
    }
    // A list cut short by a store error is not written: the old file stays.
    if (storeError) out.Abandon();
    else ok = ok && out.Commit();
    if (!ok && !storeError) {
      out.Abandon();
      runtimeError = RuntimeErrorOfErrno(out.error());
    }
  }
  if (!minimized) {
    Ui().HideProgress();
    hooks.EnableAndFocusMainWindow();
  }
  View().SetBusyPointer(false);
  if (runtimeError != 0) ReportRuntimeError(runtimeError);
}
