// The frame of the DIN interpreter: the line loop over the editor text, label
// definitions and references, G23 includes, the closing record and the label
// resolution. Each line is split (through a normalised copy where its words
// need one) and compiled whole into its record before the next is read; the
// first fault ends the compilation.
#include "machine/run/din_interpreter.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "core/drawing_state.h"
#include "core/path_helpers.h"
#include "core/services/user_abort.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/cnc_program_size.h"
#include "machine/ports.h"
#include "machine/run/din_compile.h"
#include "machine/run/din_state.h"
#include "machine/run/din_errors.h"
#include "machine/run/din_text_loader.h"
#include "machine/run/program_list_reader.h"
#include "startup/state.h"

namespace {

constexpr int16_t kErrNoName = 112;
constexpr int16_t kErrMissing = 168;
constexpr int16_t kErrStopped = 126;
constexpr int16_t kErrLabelsFull = 176;

// The key of a label: its first 8 characters, blank-padded (the 4 blanks of
// the stored key behind them are the same for every label).
struct LabelKey {
  uint64_t lo = 0, hi = 0;
  bool operator==(const LabelKey&) const = default;
};
struct LabelKeyHash {
  size_t operator()(const LabelKey& k) const { return static_cast<size_t>(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi); }
};

// The label as the stored 12-character name (UTF-16 units).
void LabelName(std::string_view label, std::array<char16_t, DinLabelRecord::kNameLength>& name) {
  name.fill(u' ');
  size_t n = 0;
  for (size_t i = 0; i < label.size() && n < 8;) {
    const unsigned char b = static_cast<unsigned char>(label[i]);
    char32_t cp = b;
    size_t len = 1;
    if (b >= 0xF0) { len = 4; cp = b & 0x07; }
    else if (b >= 0xE0) { len = 3; cp = b & 0x0F; }
    else if (b >= 0xC0) { len = 2; cp = b & 0x1F; }
    for (size_t k = 1; k < len && i + k < label.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(label[i + k]) & 0x3F);
    i += len;
    name[n++] = cp > 0xFFFF ? u'?' : static_cast<char16_t>(cp);
  }
}

LabelKey KeyOf(const std::array<char16_t, DinLabelRecord::kNameLength>& name) {
  LabelKey k;
  for (size_t i = 0; i < 4; ++i) k.lo = (k.lo << 16) | name[i];
  for (size_t i = 4; i < 8; ++i) k.hi = (k.hi << 16) | name[i];
  return k;
}

int32_t CountLines(std::string_view text, size_t from = 0) {
  int32_t n = 0;
  const char* p = text.data() + from;
  const char* end = text.data() + text.size();
  while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr) {
    ++n;
    ++p;
  }
  return n;
}

// CR LF and lone CR become the editor's paragraph breaks.
std::string ToEditorLineEnds(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

bool EndsWithNoCase(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = s[s.size() - tail.size() + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != tail[i]) return false;
  }
  return true;
}

std::string TrimBlanksOf(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return std::string();
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

int16_t SeekRecord(int32_t index, int16_t& slot) {
  if (SeekStoreRecord(gProgramStore, index, slot) == nullptr || gProgramStoreHasRoom == 0) return kErrListFull;
  return 0;
}

class Compiler {
 public:
  Compiler(std::string& text, int16_t& err) : text_(text), err_(err), editor_(ZarnEditor()) {}

  void Run() {
    gProgramSpoolable = -1;
    ClearUserAbortLatch();
    editor_.ShowInfoPanel(false);
    const std::string savedPrompt = editor_.StatusPromptText();
    editor_.ShowCncSelection(false);
    lineCount_ = CountLines(text_) + 1;
    c_.tokens = &tokens_;

    LineLoop();

    editor_.SelectCncLine(lineNo_);
    editor_.ShowCncSelection(true);
    ShowCncLinePrompt(lineNo_, 1);
    if (err_ == kErrStopped) {
      editor_.ShowInfoPanel(true);
      editor_.ShowStatusPrompt(savedPrompt);
      return;
    }
    if (err_ != 0) {
      gRunErrorLine = lineNo_;
    } else {
      Close();
    }
    if (err_ == 0) gProgramOutdated = 0;
    editor_.ShowInfoPanel(true);
    editor_.ShowStatusPrompt(savedPrompt);
  }

 private:
  void LineLoop() {
    std::string previous;
    while (lineNo_ < lineCount_) {
      PollUserAbort(err_);
      const size_t newline = text_.find('\n', pos_);
      const size_t end = newline == std::string::npos ? text_.size() : newline;
      std::string_view line(text_.data() + pos_, end - pos_);
      lastLineOpen_ = newline == std::string::npos;
      pos_ = lastLineOpen_ ? text_.size() : newline + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNo_;
      if (lineNo_ % 100 == 0) {
        editor_.SelectCncLine(lineNo_);
        ShowCncLinePrompt(lineNo_, 1);
      }
      if (err_ != 0) return;
      int16_t slot = 0;
      if ((err_ = RecordSlot(slot)) != 0) return;
      gRunErrorLine = 0;
      if (line.empty()) continue;

      // A line whose words are those of its normal form is split as it
      // stands; only the others get a normalised copy.
      if (CncLineNeedsFormatting(line)) {
        formatted_ = FormatCncLine(line, static_cast<int16_t>(std::min<size_t>(line.size(), INT16_MAX)));
        line = formatted_;
      }
      SplitCncLine(line, tokens_);
      if (tokens_.count < 0) continue;
      if (tokens_.overflow) {
        err_ = kErrTooMany;
        return;
      }
      if (tokens_.command.empty()) {
        // Only a label, or nothing the language knows.
        const size_t first = line.find_first_not_of(" \t");
        const char c = first == std::string_view::npos ? ' ' : line[first];
        if (!tokens_.label.empty() || (c >= 'A' && c <= 'Z')) continue;
        err_ = kErrWord;
        return;
      }
      if (!tokens_.label.empty() && (err_ = DefineLabel()) != 0) return;

      std::string_view& command = tokens_.command;
      if (command[0] != 'G' && command[0] != 'M') {
        // An address word: the line repeats the previous command.
        if (tokens_.count >= 10) {
          err_ = kErrTooMany;
          return;
        }
        for (int16_t i = tokens_.count; i >= 1; --i)
          tokens_.words[static_cast<size_t>(i) + 1] = tokens_.words[static_cast<size_t>(i)];
        tokens_.words[1] = command;
        ++tokens_.count;
        if (previous.empty()) {
          err_ = kErrWord;
          return;
        }
        command = previous;
      } else {
        if (command.size() == 2) {
          const char padded[3] = {command[0], '0', command[1]};  // G1 alone is G01
          tokens_.commandBuffer.assign(padded, 3);
          command = tokens_.commandBuffer;
        }
        if (command != previous) previous.assign(command);
      }

      if (command == "G23") {
        if ((err_ = Include()) != 0) return;
        continue;
      }
      ProgramRecord& rec = gProgramStore[slot];
      rec = ProgramRecord{};
      gProgramStore.MarkCurrentBlockChanged();
      c_.count = tokens_.count;
      c_.lineNo = lineNo_;
      c_.recordIndex = recordIndex_;
      if ((err_ = CompileDinWord(command, c_, rec)) != 0) return;
      // The handler may have moved the label stores, never the program store.
      rec.stepNo = lineNo_;
      ++recordIndex_;
    }
  }

  // The slot of the line's record. The store is sought only when the index
  // leaves the block it holds: the lines in between share that block.
  int16_t RecordSlot(int16_t& slot) {
    if (recordIndex_ >= blockFirst_ && recordIndex_ < blockEnd_) {
      slot = static_cast<int16_t>(recordIndex_ - blockFirst_);
      return gProgramStoreHasRoom == 0 ? kErrListFull : 0;  // as the seek would say
    }
    if (int16_t e = SeekRecord(recordIndex_, slot)) return e;
    blockFirst_ = recordIndex_ - slot;
    blockEnd_ = blockFirst_ + gProgramStore.blockLength;
    return 0;
  }

  int16_t DefineLabel() {
    DinLabelRecord* d = SeekStoreRecord(gDinLabelStore, c_.definitions);
    if (d == nullptr || gDinLabelStore.hasRoom == 0) return kErrLabelsFull;
    d->recordIndex = recordIndex_;
    d->lineNo = lineNo_;
    LabelName(tokens_.label, d->name);
    gDinLabelStore.MarkCurrentBlockChanged();
    ++c_.definitions;
    return 0;
  }

  // G23: a ".znc" program appended to the editor and compiled after the lines
  // there, or a ".cnc" list appended to the records.
  int16_t Include() {
    // The list reader moves the program store's block: seek again after it.
    blockFirst_ = blockEnd_ = 0;
    const std::string name = TrimBlanksOf(tokens_.words[0]);
    if (name.empty()) return kErrNoName;
    if (EndsWithNoCase(name, ".ZNC")) {
      if (++includes_ > kMaxDinIncludes) return kErrTooManyIncludes;
      std::string path = name;
      if (path.find('/') == std::string::npos && !gCncFolder.empty()) path = AddTrailingBackslash(gCncFolder) + name;
      if (DoesFileExist(path) == 0) return kErrMissing;
      // The included text stays in the editor: more than the editor holds
      // would stall the window, so the list cannot take it.
      if (!CncFileFitsEditor(path, CncTextSize{static_cast<int64_t>(text_.size()), lineCount_})) return kErrListFull;
      std::string appended;
      if (!LoadDinProgramText(path, kDinFromOem, appended)) return kErrMissing;
      const size_t oldSize = text_.size();
      text_ += ToEditorLineEnds(appended);
      lineCount_ += CountLines(text_, oldSize);
      if (lastLineOpen_) {
        // The text joined the line just read: go on with the line after it.
        const size_t newline = text_.find('\n', oldSize);
        pos_ = newline == std::string::npos ? text_.size() : newline + 1;
      }
      return 0;
    }
    int16_t e = 0;
    int32_t last = recordIndex_;
    ReadProgramListFile(name, lineNo_, last, e);
    if (e != 0) return e;
    recordIndex_ = last + 1;
    return 0;
  }

  void Close() {
    int16_t slot = 0;
    if ((err_ = SeekRecord(recordIndex_, slot)) != 0) {
      gRunErrorLine = lineNo_;
      return;
    }
    ProgramRecord& end = gProgramStore[slot];
    end = ProgramRecord{};
    end.code = kCmdReturn;
    end.stepNo = lineNo_ - 1;
    gProgramStore.MarkCurrentBlockChanged();
    gProgramLastIndex = recordIndex_;
    if (c_.loopLevel > 0) {
      err_ = kErrLoopOpen;
      gRunErrorLine = c_.loopStartLine[static_cast<size_t>(c_.loopLevel)];
      return;
    }
    ResolveLabels();
  }

  // Every reference gets the record of the first definition of its label.
  void ResolveLabels() {
    if (c_.references == 0) return;
    std::unordered_map<LabelKey, int32_t, LabelKeyHash> targets;
    targets.reserve(static_cast<size_t>(c_.definitions));
    // A label the store cannot bring back (it has reported why) ends the
    // list as a full one would: never a jump to another label's record.
    for (int32_t i = 0; i < c_.definitions; ++i) {
      const DinLabelRecord* d = SeekStoreRecord(gDinLabelStore, i);
      if (d == nullptr) {
        err_ = kErrLabelsFull;
        return;
      }
      targets.emplace(KeyOf(d->name), d->recordIndex);
    }
    for (int32_t i = 0; i < c_.references; ++i) {
      const DinLabelRecord* stored = SeekStoreRecord(gDinLabelRefStore, i);
      if (stored == nullptr) {
        err_ = kErrLabelsFull;
        return;
      }
      const DinLabelRecord ref = *stored;
      const auto found = targets.find(KeyOf(ref.name));
      if (found == targets.end()) {
        err_ = kErrNoLabel;
        gRunErrorLine = ref.lineNo;
        editor_.SelectCncLine(ref.lineNo);
        return;
      }
      int16_t recordSlot = 0;
      if ((err_ = SeekRecord(ref.recordIndex, recordSlot)) != 0) {
        gRunErrorLine = ref.lineNo;
        return;
      }
      gProgramStore[recordSlot].x = found->second;
      gProgramStore.MarkCurrentBlockChanged();
    }
  }

  std::string& text_;
  int16_t& err_;
  ZarnCncEditor& editor_;
  DinCompilation c_;
  NcLineWords tokens_;
  std::string formatted_;
  int32_t blockFirst_ = 0, blockEnd_ = 0;  // record indices of the program store's block, as sought last
  size_t pos_ = 0;
  int32_t lineNo_ = 0;
  int32_t lineCount_ = 0;
  int32_t recordIndex_ = 0;
  int16_t includes_ = 0;
  bool lastLineOpen_ = false;
};

}  // namespace

int16_t WriteDinLabelReference(std::string_view label, DinCompilation& c) {
  DinLabelRecord* r = SeekStoreRecord(gDinLabelRefStore, c.references);
  if (r == nullptr || gDinLabelRefStore.hasRoom == 0) return kErrLabelsFull;
  r->recordIndex = c.recordIndex;
  r->lineNo = c.lineNo;
  LabelName(label, r->name);
  gDinLabelRefStore.MarkCurrentBlockChanged();
  ++c.references;
  return 0;
}

void InterpretCncProgram(std::string& text, int16_t& err) {
  if (gProgramOutdated == 0) return;
  if (!gProgramStore.IsOpen() || !gDinLabelStore.IsOpen() || !gDinLabelRefStore.IsOpen()) {
    // Outside the CNC editor mode there is no list to write: never a list to run.
    err = kErrListFull;
    return;
  }
  Compiler(text, err).Run();
}
