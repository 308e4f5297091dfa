// Value forms and the reading and writing sides of a settings pass.
#include "startup/settings/settings_io.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/path_helpers.h"
#include "core/paths_state.h"
#include "core/profile_helpers.h"
#include "core/text/number_format.h"
#include "core/text/strings.h"
#include "platform/ini_file.h"

namespace {

// The result stays a double so that the callers can test its range before they narrow it. With
// kRounded a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double ToInteger(double v, IntConversion conversion) {
  return conversion == kRounded ? RoundHalfEven(v) : WholePart(v);
}

}  // namespace

// ---- Written forms ----------------------------------------------------------

std::string IntText(int64_t value) { return StrNumberInteger(value); }
std::string SingleText(float value) { return StrNumberSingle(value); }
std::string DoubleText(double value) { return StrNumberDouble(value); }
std::string WordFlagText(int16_t flag) { return flag ? "True" : "False"; }

// The first item goes in as it is and each later one loses its outer blanks, so one blank stands
// between non-empty items: " 1", " 2" become " 1 2".
std::string ListText(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += i == 0 ? items[i] : " " + TrimBlanks(items[i]);
  return out;
}

std::string ListText(std::initializer_list<std::string> items) { return ListText(std::vector<std::string>(items)); }

// The number is joined on exactly as IntText writes it, so a change to that form would also change
// the key names looked up in existing files.
std::string NumberedKey(const std::string& word, int n) { return word + IntText(n); }

// ---- Read forms -------------------------------------------------------------

bool ParseInt16(const std::string& text, IntConversion conversion, int16_t& out) {
  double read = 0;
  if (!ReadLeadingNumber(text, read)) return false;
  const double v = ToInteger(read, conversion);
  // The limits apply to the converted value, before the cast, because casting a double beyond the
  // width of int16_t is undefined. With kRounded, 32767.4 becomes 32767 and is taken, while
  // 32767.5 becomes 32768 and is refused, leaving out untouched.
  if (v < -32768.0 || v > 32767.0) return false;
  out = static_cast<int16_t>(v);
  return true;
}

bool ParseInt32(const std::string& text, IntConversion conversion, int32_t& out) {
  double read = 0;
  if (!ReadLeadingNumber(text, read)) return false;
  const double v = ToInteger(read, conversion);
  if (v < -2147483648.0 || v > 2147483647.0) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool ParseSingle(const std::string& text, float& out) {
  double v = 0;
  // Written as a negated <= so that a NaN, for which every comparison is false, is refused
  // together with numbers too large for a float.
  if (!ReadLeadingNumber(text, v) || !(std::fabs(v) <= FLT_MAX)) return false;
  out = static_cast<float>(v);
  return true;
}

bool ParseDouble(const std::string& text, double& out) {
  double v = 0;
  if (!ReadLeadingNumber(text, v)) return false;
  out = v;
  return true;
}

// Any number other than zero becomes -1, so "1" and "-1" both read as set; a text without a number
// leaves out as it was.
bool ParseFlag(const std::string& text, int16_t& out) {
  double v = 0;
  if (!ReadLeadingNumber(text, v)) return false;
  out = v != 0 ? -1 : 0;
  return true;
}

// Takes the English and the German words in either case, whereas WordFlagText writes the English
// ones. Any other text, numbers included, is refused and leaves flag unchanged.
bool ParseWordFlag(const std::string& text, int16_t& flag) {
  const std::string word = UpperAscii(TrimBlanks(text));
  if (word == "TRUE" || word == "WAHR") {
    flag = -1;
    return true;
  }
  if (word == "FALSE" || word == "FALSCH") {
    flag = 0;
    return true;
  }
  return false;
}

int32_t LimitTo(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

// A word that fails to parse yields 0 and clears ok_, which the later calls do not set again. A
// caller can therefore read all its words first and ask ok() once, but must do so before storing
// anything. The index is not checked here; the word count has to be settled beforehand.
int16_t WordParser::Int16(size_t i, IntConversion conversion) {
  int16_t v = 0;
  if (!ParseInt16(words_[i], conversion, v)) ok_ = false;
  return v;
}

int32_t WordParser::Int32(size_t i, IntConversion conversion) {
  int32_t v = 0;
  if (!ParseInt32(words_[i], conversion, v)) ok_ = false;
  return v;
}

float WordParser::Single(size_t i) {
  float v = 0;
  if (!ParseSingle(words_[i], v)) ok_ = false;
  return v;
}

double WordParser::Double(size_t i) {
  double v = 0;
  if (!ParseDouble(words_[i], v)) ok_ = false;
  return v;
}

int16_t WordParser::Flag(size_t i) {
  int16_t v = 0;
  if (!ParseFlag(words_[i], v)) ok_ = false;
  return v;
}

// ---- Reading ----------------------------------------------------------------

SettingsReader::SettingsReader(SettingsPass pass, std::string givenFile, int16_t* errorFlag)
    : pass_(pass), givenFile_(std::move(givenFile)), errorFlag_(errorFlag) {}

// Makes a reader that collects key names: ReadKey sees listed_ and notes each row instead of
// reading it. As its pass is Load, rows left out of the version 4 file are listed too.
SettingsReader::SettingsReader(std::vector<SettingsKeyName>* listed)
    : pass_(SettingsPass::Load), errorFlag_(nullptr), listed_(listed) {}

// In an import the per-user keys still come from the user's own file and the rest from the given
// one. The version 4 pass takes both homes from the given file, through the return after the
// switch.
const std::string& SettingsReader::File(IniHome home) const {
  switch (pass_) {
    case SettingsPass::Load: return home == kUser ? gUserIniPath : gCommonIniPath;
    case SettingsPass::Import: return home == kUser ? gUserIniPath : givenFile_;
    case SettingsPass::Version4: break;
  }
  return givenFile_;
}

namespace {

// Whether one of the text's words is no number at all (a word of letters),
// as against a number beyond its setting's width or a wrong count of words.
bool HoldsNoNumber(const std::string& text) {
  // Works on a copy, because counting the words also rewrites the text into the form that
  // SplitWordsToArray is given.
  std::string t = text;
  const int count = CollapseBlanksCountWords(t);
  std::vector<std::string> words(static_cast<size_t>(std::max<int>(count, 0)));
  SplitWordsToArray(t, words);
  double v = 0;
  for (const std::string& w : words)
    if (!ParseDouble(w, v) || !std::isfinite(v)) return true;
  return false;
}

}  // namespace

// Depends on what came just before: at_ names the key that ReadKey announced and lastText_ is what
// Read last fetched, so it has to be called before another key is read. An import drops the fault
// silently. Otherwise the error flag is raised even for a key already listed, and LoadAllSettings
// answers a raised flag by saving all settings.
void SettingsReader::Fault() {
  if (pass_ == SettingsPass::Import) return;
  if (errorFlag_) *errorFlag_ = -1;
  if (at_.empty() || std::find(faulted_.begin(), faulted_.end(), at_) != faulted_.end()) return;
  faulted_.push_back(at_);
  if (HoldsNoNumber(lastText_)) noNumber_.push_back(at_);
}

// True means that the text differs from the value in hand and has to be parsed; false means there
// is nothing to take over. Outer blanks do not count, so " 5" against "5" is no change, while
// "5.0" against "5" is parsed and gives 5 again.
bool SettingsReader::Read(IniHome home, const std::string& section, const std::string& key,
                          const std::string& current, std::string& text) {
  text = current;
  // An import must write nothing, so it uses the plain read. The other passes store the current
  // text for a missing key, and note per home whether a key was read; LoadAllSettings uses that to
  // tell a broken file from one holding settings.
  if (pass_ == SettingsPass::Import) ReadProfileString(File(home), section, key, "", text);
  else if (ReadProfileStringOrStore(File(home), section, key, "", text)) keyRead_[home == kUser ? 1 : 0] = true;
  lastText_ = text;
  return TrimBlanks(text) != TrimBlanks(current);
}

// False covers two cases: the text is unchanged, which is no fault, or the number of words is
// wrong, which is one. On true, words holds exactly count entries, so a WordParser may use the
// indexes 0 to count - 1.
bool SettingsReader::Words(IniHome home, const std::string& section, const std::string& key,
                           const std::string& current, int count, std::vector<std::string>& words) {
  std::string text;
  if (!Read(home, section, key, current, text)) return false;
  if (CollapseBlanksCountWords(text) != count) {
    Fault();
    return false;
  }
  words.assign(static_cast<size_t>(count), std::string());
  SplitWordsToArray(text, words);
  return true;
}

// Like Words, but surplus words are kept: with minCount 3 a text of five words gives five entries.
// The caller has to go by words.size() for anything past the minimum.
bool SettingsReader::WordsAtLeast(IniHome home, const std::string& section, const std::string& key,
                                  const std::string& current, int minCount, std::vector<std::string>& words) {
  std::string text;
  if (!Read(home, section, key, current, text)) return false;
  const int count = CollapseBlanksCountWords(text);
  if (count < minCount) {
    Fault();
    return false;
  }
  words.assign(static_cast<size_t>(count), std::string());
  SplitWordsToArray(text, words);
  return true;
}

// An empty text has no words and so faults under kOneWord. Without that check the text goes on to
// the parser uncounted.
bool SettingsReader::OneWordOk(std::string& text, WordCheck check) {
  if (check != kOneWord) return true;
  if (CollapseBlanksCountWords(text) == 1) return true;
  Fault();
  return false;
}

bool SettingsReader::Int16(IniHome home, const std::string& section, const std::string& key, int16_t current,
                           IntConversion conversion, int16_t& out, WordCheck check) {
  std::string text;
  if (!Read(home, section, key, IntText(current), text) || !OneWordOk(text, check)) return false;
  if (ParseInt16(text, conversion, out)) return true;
  Fault();
  return false;
}

bool SettingsReader::Int32(IniHome home, const std::string& section, const std::string& key, int32_t current,
                           IntConversion conversion, int32_t& out, WordCheck check) {
  std::string text;
  if (!Read(home, section, key, IntText(current), text) || !OneWordOk(text, check)) return false;
  if (ParseInt32(text, conversion, out)) return true;
  Fault();
  return false;
}

// A text that is no number counts as 0 and raises no fault, but a number beyond the width still
// does: "abc" gives 0, "40000" is refused. Under kOneWord the word count is tested first, so "abc
// def" faults instead of giving 0.
bool SettingsReader::Int16OrZero(IniHome home, const std::string& section, const std::string& key, int16_t current,
                                 IntConversion conversion, int16_t& out, WordCheck check) {
  std::string text;
  if (!Read(home, section, key, IntText(current), text) || !OneWordOk(text, check)) return false;
  if (ParseInt16(text, conversion, out)) return true;
  double number = 0;
  if (!ParseDouble(text, number)) {
    out = 0;
    return true;
  }
  Fault();
  return false;
}

// Read compares texts, not meanings: with -1 in hand a "1" in the file counts as different, is
// parsed, and comes out as -1 again.
bool SettingsReader::Flag(IniHome home, const std::string& section, const std::string& key, int16_t current,
                          int16_t& out) {
  std::string text;
  if (!Read(home, section, key, IntText(current), text)) return false;
  if (ParseFlag(text, out)) return true;
  Fault();
  return false;
}

// There is nothing to parse, so no fault can arise. A text that differs just in its outer blanks
// leaves value as it is, blanks included.
void SettingsReader::Text(IniHome home, const std::string& section, const std::string& key, std::string& value) {
  std::string text;
  if (Read(home, section, key, value, text)) value = TrimBlanks(text);
}

// ---- List keys ----------------------------------------------------------------

ListKey Int16Key(std::string key, int16_t& field) {
  // Both functions hold the field by reference, so the field must outlive the key and every row
  // made from it. The text is formed at each call and shows the field's value at that moment.
  return {std::move(key), 1, [&field] { return IntText(field); },
          [&field](WordParser& p) {
            const int16_t v = p.Int16(0);
            if (!p.ok()) return false;
            field = v;
            return true;
          }};
}

namespace {

template <typename T, typename Text>
std::string FieldsText(const std::vector<T*>& fields, Text text) {
  std::vector<std::string> v;
  for (const T* f : fields) v.push_back(text(*f));
  return ListText(v);
}

}  // namespace

// The order of fields is the order of the words in the file. The key holds bare pointers, so the
// fields must outlive it.
ListKey Int16WordsKey(std::string key, std::vector<int16_t*> fields) {
  const int count = static_cast<int>(fields.size());
  return {std::move(key), count, [fields] { return FieldsText(fields, IntText); },
          [fields](WordParser& p) {
            std::vector<int16_t> v(fields.size());
            for (size_t i = 0; i < fields.size(); ++i) v[i] = p.Int16(i);
            if (!p.ok()) return false;
            // Stored in a second loop after ok() has been asked, so a line with one bad word
            // changes none of the fields: "1 x 3" leaves all three as they were.
            for (size_t i = 0; i < fields.size(); ++i) *fields[i] = v[i];
            return true;
          }};
}

ListKey Int32WordsKey(std::string key, std::vector<int32_t*> fields) {
  const int count = static_cast<int>(fields.size());
  return {std::move(key), count, [fields] { return FieldsText(fields, IntText); },
          [fields](WordParser& p) {
            std::vector<int32_t> v(fields.size());
            for (size_t i = 0; i < fields.size(); ++i) v[i] = p.Int32(i);
            if (!p.ok()) return false;
            for (size_t i = 0; i < fields.size(); ++i) *fields[i] = v[i];
            return true;
          }};
}

ListKey DoubleWordsKey(std::string key, std::vector<double*> fields) {
  const int count = static_cast<int>(fields.size());
  return {std::move(key), count, [fields] { return FieldsText(fields, DoubleText); },
          [fields](WordParser& p) {
            std::vector<double> v(fields.size());
            for (size_t i = 0; i < fields.size(); ++i) v[i] = p.Double(i);
            if (!p.ok()) return false;
            for (size_t i = 0; i < fields.size(); ++i) *fields[i] = v[i];
            return true;
          }};
}

// ---- Key tables -------------------------------------------------------------

SettingsKey SettingsKey::PerUser() && {
  home = kUser;
  return std::move(*this);
}

// Affects reading alone: ReadKey passes over the row in the version 4 pass, while WriteKeys still
// writes it.
SettingsKey SettingsKey::NotInVersion4() && {
  passes = KeyPasses::Current;
  return std::move(*this);
}

// Without a text WriteKeys skips the row. Reading is not affected, since the rows' take functions
// carry their own way to form the current text.
SettingsKey SettingsKey::ReadOnly() && {
  text = nullptr;
  return std::move(*this);
}

// Replaces the form used by WriteKeys and nothing else; take goes on comparing the file with its
// own form of the field.
SettingsKey SettingsKey::WrittenAs(std::function<std::string()> writtenText) && {
  text = std::move(writtenText);
  return std::move(*this);
}

// Steps add up and run in the order they were attached. ReadKey runs them after every take,
// whether or not a new value was accepted, so a step must also cope with an unchanged field.
SettingsKey SettingsKey::Then(std::function<void(SettingsReader&)> step) && {
  if (then) {
    then = [first = std::move(then), step = std::move(step)](SettingsReader& r) {
      first(r);
      step(r);
    };
  } else {
    then = std::move(step);
  }
  return std::move(*this);
}

// Built on Then, so it keeps its place among the other steps. It runs after a load or an import,
// but not in the version 4 pass.
SettingsKey SettingsKey::Follows(std::function<void()> working) && {
  return std::move(*this).Then([working = std::move(working)](SettingsReader& r) {
    if (!r.version4()) working();
  });
}

// Changes the reading order in ReadKeys; the row keeps its place when written.
SettingsKey SettingsKey::ReadAfterNext() && {
  readAfterNext = true;
  return std::move(*this);
}

namespace {

void ReadKey(SettingsReader& r, const std::string& section, const SettingsKey& k) {
  if (!k.take || (k.passes == KeyPasses::Current && r.version4())) return;
  // Listing stops here, before any file is touched and before a step could change working values.
  if (r.listed()) {
    r.listed()->push_back(SettingsKeyName{k.home, section, k.key});
    return;
  }
  // Has to come before take, so that a fault inside it is booked under this key and not the
  // previous one.
  r.At(section, k.key);
  k.take(r, KeyPlace{k.home, section, k.key});
  if (k.then) k.then(r);
}

}  // namespace

// Backward order takes no notice of readAfterNext.
void ReadKeys(SettingsReader& r, const std::string& section, const KeyTable& keys, ReadOrder order) {
  if (order == ReadOrder::Backward) {
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) ReadKey(r, section, *k);
    return;
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    // With rows A, B, C and the mark on A, the order is B, A, C; the extra ++i keeps B from being
    // read twice. A marked last row has no successor and is read in its place.
    if (keys[i].readAfterNext && i + 1 < keys.size()) {
      ReadKey(r, section, keys[i + 1]);
      ReadKey(r, section, keys[i]);
      ++i;
    } else {
      ReadKey(r, section, keys[i]);
    }
  }
}

void WriteKeys(SettingsWriter& w, const std::string& section, const KeyTable& keys) {
  for (const SettingsKey& k : keys)
    if (k.text) w.Put(k.home, section, k.key, k.text());
}

// ---- Rows -------------------------------------------------------------------

SettingsKey ListRow(ListKey list) {
  SettingsKey row;
  row.key = list.key;
  row.text = list.text;
  // A list without take gives a row that is written but not read, since ReadKey skips rows lacking
  // one.
  if (list.take)
    row.take = [list](SettingsReader& r, const KeyPlace& at) {
      std::vector<std::string> w;
      if (!r.Words(at.home, at.section, at.key, list.text(), list.count, w)) return;
      WordParser p(w);
      // Reached only with exactly list.count words, so a refusal here means a bad word or a value
      // the list's own take rejects.
      if (!list.take(p)) r.Fault();
    };
  return row;
}

// rule adjusts a value that was read and raises no fault. It is not applied when the file's text
// matches the value in hand, because Int16 then returns false.
SettingsKey Int16Row(std::string key, int16_t& field, IntConversion conversion, WordCheck check,
                     std::function<int16_t(int16_t)> rule) {
  return CustomRow(std::move(key), [&field] { return IntText(field); },
                   [&field, conversion, check, rule](SettingsReader& r, const KeyPlace& at) {
                     int16_t v = 0;
                     if (r.Int16(at.home, at.section, at.key, field, conversion, v, check)) field = rule ? rule(v) : v;
                   });
}

SettingsKey Int16OrZeroRow(std::string key, int16_t& field, IntConversion conversion, WordCheck check,
                           std::function<int16_t(int16_t)> rule) {
  return CustomRow(std::move(key), [&field] { return IntText(field); },
                   [&field, conversion, check, rule](SettingsReader& r, const KeyPlace& at) {
                     int16_t v = 0;
                     // Here rule is called without asking whether it is set, so the row must be
                     // given one.
                     if (r.Int16OrZero(at.home, at.section, at.key, field, conversion, v, check)) field = rule(v);
                   });
}

// Unlike the rule of Int16Row, accept does not correct the value: a refused number is a fault and
// the field keeps what it had.
SettingsKey Int32Row(std::string key, int32_t& field, IntConversion conversion, WordCheck check,
                     std::function<bool(int32_t)> accept) {
  return CustomRow(std::move(key), [&field] { return IntText(field); },
                   [&field, conversion, check, accept](SettingsReader& r, const KeyPlace& at) {
                     int32_t v = 0;
                     if (!r.Int32(at.home, at.section, at.key, field, conversion, v, check)) return;
                     if (!accept || accept(v)) field = v;
                     else r.Fault();
                   });
}

SettingsKey FlagRow(std::string key, int16_t& field) {
  return CustomRow(std::move(key), [&field] { return IntText(field); },
                   [&field](SettingsReader& r, const KeyPlace& at) {
                     int16_t v = 0;
                     if (r.Flag(at.home, at.section, at.key, field, v)) field = v;
                   });
}

SettingsKey TextRow(std::string key, std::string& field) {
  return CustomRow(std::move(key), [&field] { return field; },
                   [&field](SettingsReader& r, const KeyPlace& at) { r.Text(at.home, at.section, at.key, field); });
}

// take is handed the row's home, section and key at reading time, so a row names its key once. It
// has to call Fault itself for a text it refuses.
SettingsKey CustomRow(std::string key, std::function<std::string()> text,
                      std::function<void(SettingsReader&, const KeyPlace&)> take) {
  SettingsKey row;
  row.key = std::move(key);
  row.text = std::move(text);
  row.take = std::move(take);
  return row;
}

// ---- Writing ----------------------------------------------------------------

void SettingsWriter::Put(IniHome home, const std::string& section, const std::string& key, const std::string& text) {
  // The result is not looked at here; SaveAllSettings learns from its batch's Commit which files
  // failed.
  WritePrivateProfileString(section, key, text, home == kUser ? gUserIniPath : gCommonIniPath);
}
