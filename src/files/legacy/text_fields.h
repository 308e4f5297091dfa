// A bounded reader of the old keyword-text drawing files: whole lines and
// comma-separated fields over a buffer that holds the whole file. No read
// goes past the buffer's end; a read at the end fails and every later read
// fails too.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The number rule of old text values: leading blanks skipped, an optional
// sign, digits with an optional point and fraction and an optional exponent;
// reading stops at the first character that does not fit; no digits give 0.
double NumberRule(std::string_view text);

class TextFieldReader {
 public:
  explicit TextFieldReader(std::string bytes) : bytes_(std::move(bytes)) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  bool failed() const { return failed_; }
  size_t position() const { return pos_; }
  size_t size() const { return bytes_.size(); }

  // The line up to CR LF (or LF, or the end of the file), without its end.
  bool ReadLine(std::string& out);
  // One field (see the file layout): blanks skipped, a quoted field to the
  // next quote, else to the next comma or line end with trailing blanks cut.
  bool ReadField(std::string& out);
  // Typed fields: an empty field gives 0; text that is not a number, or a
  // number outside the type's range, fails the reader.
  bool ReadInt16(int16_t& v);
  bool ReadInt32(int32_t& v);
  bool ReadSingle(float& v);
  // The code of the field's first character (32 for an empty field).
  bool ReadChar(int16_t& code);

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }
  bool ReadNumber(double& v);

  std::string bytes_;
  size_t pos_ = 0;
  bool failed_ = false;
};
