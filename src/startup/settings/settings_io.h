// The value forms of the settings files and the two sides of one settings
// pass: the reader (start-up, import, previous generation) and the writer.
// Every section module reads and writes its keys through these.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/text/strings.h"

// The file a key lives in.
enum class IniHome : uint8_t { Common, User };
inline constexpr IniHome kCommon = IniHome::Common;
inline constexpr IniHome kUser = IniHome::User;

// ---- Written forms ----------------------------------------------------------
// A number: one blank before it when it is not negative (" 5", "-5", " .5").
std::string IntText(int64_t value);
std::string SingleText(float value);
std::string DoubleText(double value);
// A word flag: "True" or "False".
std::string WordFlagText(int16_t flag);
// A list: the first text as it stands, every further one trimmed and put
// behind one blank.
std::string ListText(std::initializer_list<std::string> items);
std::string ListText(const std::vector<std::string>& items);
// A key word followed by a number in the number form ("File 1", "Tool 20").
std::string NumberedKey(const std::string& word, int n);

// ---- Read forms -------------------------------------------------------------
// How a real read from the file becomes an integer setting.
enum class IntConversion : uint8_t { Rounded, WholePart };
inline constexpr IntConversion kRounded = IntConversion::Rounded;
inline constexpr IntConversion kWholePart = IntConversion::WholePart;
// Every number read: false (out untouched) when the text does not start with
// a number ("zehn", "NaN"), which no setting takes as 0: the key keeps the
// value in hand, and the reader names it.
// The leading number of the text as an integer of the setting's width; false
// also when it does not fit.
bool ParseInt16(const std::string& text, IntConversion conversion, int16_t& out);
bool ParseInt32(const std::string& text, IntConversion conversion, int32_t& out);
// The leading number as a single; false also when it is beyond the single's range.
bool ParseSingle(const std::string& text, float& out);
bool ParseDouble(const std::string& text, double& out);
// -1 when the number read is not 0, else 0.
bool ParseFlag(const std::string& text, int16_t& out);
// TRUE or WAHR gives -1, FALSE or FALSCH 0 (any case); false for any other
// word, which leaves the flag as it was.
bool ParseWordFlag(const std::string& text, int16_t& flag);
// "Limited to low..high".
int32_t LimitTo(int32_t value, int32_t low, int32_t high);

// Converts the words of a list key one by one; ok() turns false at the first
// word that does not fit its setting, and the key is then not taken.
class WordParser {
 public:
  explicit WordParser(const std::vector<std::string>& words) : words_(words) {}
  int16_t Int16(size_t i, IntConversion conversion = kRounded);
  int32_t Int32(size_t i, IntConversion conversion = kRounded);
  float Single(size_t i);
  double Double(size_t i);
  int16_t Flag(size_t i);
  const std::string& Word(size_t i) const { return words_[i]; }
  bool ok() const { return ok_; }

 private:
  const std::vector<std::string>& words_;
  bool ok_ = true;
};

// ---- Reading ----------------------------------------------------------------
// The three readers of the settings files.
enum class SettingsPass : uint8_t { Load, Import, Version4 };

// Whether a single-value key must hold exactly one word.
enum class WordCheck : uint8_t { None, OneWord };
inline constexpr WordCheck kOneWord = WordCheck::OneWord;

// One reading pass. Load reads each key from its own file and writes a missing
// or empty key back with the value in hand; Import reads the per-user keys
// from the per-user file and all others from the given file and never writes;
// Version4 reads every key from the given file and writes missing keys there.
// A key of a settings file: its file, section and name.
struct SettingsKeyName {
  IniHome home = kCommon;
  std::string section;
  std::string key;
};

class SettingsReader {
 public:
  // errorFlag may be null (Import keeps none).
  SettingsReader(SettingsPass pass, std::string givenFile, int16_t* errorFlag);
  // A Load pass that reads nothing and takes nothing: it lists the keys the
  // Load pass reads (and writes into a file that lacks them).
  explicit SettingsReader(std::vector<SettingsKeyName>* listed);
  std::vector<SettingsKeyName>* listed() const { return listed_; }

  SettingsPass pass() const { return pass_; }
  bool loading() const { return pass_ == SettingsPass::Load; }
  bool importing() const { return pass_ == SettingsPass::Import; }
  bool version4() const { return pass_ == SettingsPass::Version4; }
  const std::string& File(IniHome home) const;

  // A key did not have its required form: sets the error flag in the Load and
  // Version4 passes, and names the key among the faulted ones.
  void Fault();
  // The key the reader is at, which a fault names ("[section] key").
  void At(const std::string& section, const std::string& key) { at_ = "[" + section + "] " + key; }
  // The keys that faulted, each once, in the order they were read.
  const std::vector<std::string>& FaultedKeys() const { return faulted_; }
  // Those of them whose text held a word that is no number.
  const std::vector<std::string>& NoNumberKeys() const { return noNumber_; }
  // The Load pass found at least one of its keys in the file of home.
  bool ReadAnyKey(IniHome home) const { return keyRead_[home == kUser ? 1 : 0]; }

  // Reads the key starting from current, the setting's written form. False
  // when the text equals current, so the setting keeps its value.
  bool Read(IniHome home, const std::string& section, const std::string& key, const std::string& current,
            std::string& text);
  // A list key: false when unchanged, or when the word count is not count
  // (then Fault()); else words holds the count words.
  bool Words(IniHome home, const std::string& section, const std::string& key, const std::string& current,
             int count, std::vector<std::string>& words);
  // As Words with a minimum count.
  bool WordsAtLeast(IniHome home, const std::string& section, const std::string& key, const std::string& current,
                    int minCount, std::vector<std::string>& words);

  // Single-value keys: true when out holds a new value (already converted);
  // a word count other than one (with kOneWord), a text that is no number
  // or a number beyond the width faults and leaves out untouched.
  bool Int16(IniHome home, const std::string& section, const std::string& key, int16_t current,
             IntConversion conversion, int16_t& out, WordCheck check = WordCheck::None);
  bool Int32(IniHome home, const std::string& section, const std::string& key, int32_t current,
             IntConversion conversion, int32_t& out, WordCheck check = WordCheck::None);
  // As Int16, for a key whose own rule says what a text that is no number
  // gives: such a text reads as 0, without a fault.
  bool Int16OrZero(IniHome home, const std::string& section, const std::string& key, int16_t current,
                   IntConversion conversion, int16_t& out, WordCheck check = WordCheck::None);
  bool Flag(IniHome home, const std::string& section, const std::string& key, int16_t current, int16_t& out);
  // A text key: the value becomes the trimmed text read.
  void Text(IniHome home, const std::string& section, const std::string& key, std::string& value);

 private:
  bool OneWordOk(std::string& text, WordCheck check);

  SettingsPass pass_;
  std::string givenFile_;
  int16_t* errorFlag_;
  std::string at_;
  std::string lastText_;  // the text read last, which a fault is about
  std::vector<std::string> faulted_;
  std::vector<std::string> noNumber_;
  std::array<bool, 2> keyRead_{};
  std::vector<SettingsKeyName>* listed_ = nullptr;
};

// ---- List keys ----------------------------------------------------------------
// One list key: its name, the number of words it holds, its written form
// (also the value a missing key is completed with) and the step that
// converts the words and stores them into the stored copy when every word
// fits (false refuses the key, which then counts as malformed). A key
// without a take step is written only.
struct ListKey {
  std::string key;
  int count = 0;
  std::function<std::string()> text;
  std::function<bool(WordParser&)> take;
};

// Lists of the shapes that repeat: one 16-bit number, and lists of 16-bit,
// 32-bit and real numbers, each bound to its field or to one field a word.
ListKey Int16Key(std::string key, int16_t& field);
template <size_t N>
ListKey Int16ListKey(std::string key, std::array<int16_t, N>& field);
template <size_t N>
ListKey Int32ListKey(std::string key, std::array<int32_t, N>& field);
template <size_t N>
ListKey DoubleListKey(std::string key, std::array<double, N>& field);
ListKey Int16WordsKey(std::string key, std::vector<int16_t*> fields);
ListKey Int32WordsKey(std::string key, std::vector<int32_t*> fields);
ListKey DoubleWordsKey(std::string key, std::vector<double*> fields);

// ---- Key tables -------------------------------------------------------------
// Where a key of a table lives; a take step reads its key there.
struct KeyPlace {
  IniHome home;
  const std::string& section;
  const std::string& key;
};

// The readers that read a key.
enum class KeyPasses : uint8_t {
  All,
  Current,  // not the previous generation's reader: its files lack the key
};

// One key of a section table: its file, its name, its written form and the
// take step that reads it (converting, checking and limiting the value,
// faulting where the key is malformed). The reader and the writer walk the
// same table in the files' key order, so each key is named once. Build rows
// with the row functions below and adjust them with the modifiers.
struct SettingsKey {
  IniHome home = kCommon;
  std::string key;
  // The written form of the value in hand; none: the key is never written.
  std::function<std::string()> text;
  // Reads the key in one pass; none: the key is never read.
  std::function<void(SettingsReader&, const KeyPlace&)> take;
  // Runs after the take step in every pass that reads the key.
  std::function<void(SettingsReader&)> then;
  KeyPasses passes = KeyPasses::All;
  // The readers take this key after the next one (a first start completes
  // the file in the readers' order).
  bool readAfterNext = false;

  // The key lives in the per-user file.
  SettingsKey PerUser() &&;
  // The previous generation's reader skips the key.
  SettingsKey NotInVersion4() &&;
  // The key is read, never written (a reader completes it when missing).
  SettingsKey ReadOnly() &&;
  // The key is written from another value than the one the reader starts from.
  SettingsKey WrittenAs(std::function<std::string()> writtenText) &&;
  // A step after the take (appended to any earlier one).
  SettingsKey Then(std::function<void(SettingsReader&)> step) &&;
  // The working value follows at once after a current-generation read,
  // whether or not the key was taken.
  SettingsKey Follows(std::function<void()> working) &&;
  SettingsKey ReadAfterNext() &&;
};
using KeyTable = std::vector<SettingsKey>;
class SettingsWriter;

// The order in which a reader walks a table.
enum class ReadOrder : uint8_t { Forward, Backward };
// Reads every key of the table that this pass reads.
void ReadKeys(SettingsReader& r, const std::string& section, const KeyTable& keys,
              ReadOrder order = ReadOrder::Forward);
// Writes every key of the table that is written, in the table's order.
void WriteKeys(SettingsWriter& w, const std::string& section, const KeyTable& keys);

// ---- Rows -------------------------------------------------------------------
// A list key, taken whole or not at all.
SettingsKey ListRow(ListKey list);
// A single 16-bit or 32-bit value through SettingsReader::Int16/Int32 with
// its conversion and word check; rule turns the value read into the value
// stored (a mask, a limit); accept refuses a value (a fault, the field kept).
SettingsKey Int16Row(std::string key, int16_t& field, IntConversion conversion = kRounded,
                     WordCheck check = WordCheck::None, std::function<int16_t(int16_t)> rule = {});
// As Int16Row, a text that is no number read as 0 before the rule.
SettingsKey Int16OrZeroRow(std::string key, int16_t& field, IntConversion conversion, WordCheck check,
                           std::function<int16_t(int16_t)> rule);
SettingsKey Int32Row(std::string key, int32_t& field, IntConversion conversion = kRounded,
                     WordCheck check = WordCheck::None, std::function<bool(int32_t)> accept = {});
// -1 when the number read is not 0, else 0.
SettingsKey FlagRow(std::string key, int16_t& field);
// A text, trimmed when read, written as it stands.
SettingsKey TextRow(std::string key, std::string& field);
// A key whose reading is its own.
SettingsKey CustomRow(std::string key, std::function<std::string()> text,
                      std::function<void(SettingsReader&, const KeyPlace&)> take);

// ---- Writing ----------------------------------------------------------------
class SettingsWriter {
 public:
  // Writes the key into the file of its home (write failures are not reported).
  void Put(IniHome home, const std::string& section, const std::string& key, const std::string& text);
};

// ---- List key templates ---------------------------------------------------

template <size_t N>
ListKey Int16ListKey(std::string key, std::array<int16_t, N>& field) {
  return {std::move(key), static_cast<int>(N),
          [&field] {
            std::vector<std::string> v;
            for (int16_t x : field) v.push_back(IntText(x));
            return ListText(v);
          },
          [&field](WordParser& p) {
            std::array<int16_t, N> v{};
            for (size_t i = 0; i < N; ++i) v[i] = p.Int16(i);
            if (!p.ok()) return false;
            field = v;
            return true;
          }};
}

template <size_t N>
ListKey Int32ListKey(std::string key, std::array<int32_t, N>& field) {
  return {std::move(key), static_cast<int>(N),
          [&field] {
            std::vector<std::string> v;
            for (int32_t x : field) v.push_back(IntText(x));
            return ListText(v);
          },
          [&field](WordParser& p) {
            std::array<int32_t, N> v{};
            for (size_t i = 0; i < N; ++i) v[i] = p.Int32(i);
            if (!p.ok()) return false;
            field = v;
            return true;
          }};
}

template <size_t N>
ListKey DoubleListKey(std::string key, std::array<double, N>& field) {
  return {std::move(key), static_cast<int>(N),
          [&field] {
            std::vector<std::string> v;
            for (double x : field) v.push_back(DoubleText(x));
            return ListText(v);
          },
          [&field](WordParser& p) {
            std::array<double, N> v{};
            for (size_t i = 0; i < N; ++i) v[i] = p.Double(i);
            if (!p.ok()) return false;
            field = v;
            return true;
          }};
}
