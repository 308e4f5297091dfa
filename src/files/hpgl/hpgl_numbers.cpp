// The HPGL reader's lists in any form: normalised as a plotter reads them,
// numbers read by DxfNumber where they are not plain decimals.
#include "files/hpgl/hpgl_numbers.h"

#include "files/dxf/dxf_reader.h"

namespace hpgl_detail {

namespace {

// The position of the first comma of t from `from` on, npos when none (the
// lists are short: a loop beats a library search).
size_t FindComma(std::string_view t, size_t from) {
  for (size_t i = from; i < t.size(); ++i)
    if (t[i] == ',') return i;
  return std::string_view::npos;
}

// DxfNumber of the piece of t from `from` up to the next comma, into v; the
// comma's position, npos when the piece runs to the end. A plain decimal that
// fills the piece is read in the same pass that finds its end.
size_t ReadPiece(std::string_view t, size_t from, double& v) {
  const char* const begin = t.data();
  const char* const end = begin + t.size();
  const char* const at = ReadPlainDecimal(begin + from, end, v);
  if (at != nullptr && (at == end || *at == ',')) return at == end ? std::string_view::npos : static_cast<size_t>(at - begin);
  const size_t comma = FindComma(t, at != nullptr ? static_cast<size_t>(at - begin) : from);
  v = DxfNumber(t.substr(from, comma == std::string_view::npos ? comma : comma - from));
  return comma;
}

}  // namespace

std::string_view Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

double PlotNumber(std::string_view t) {
  double v = 0;
  ReadPiece(t, 0, v);
  return v;
}

void TakePair(std::string_view& params, double fx, double fy, int32_t& x, int32_t& y, int16_t& count) {
  const std::string_view t = Trim(params);
  double vx = 0, vy = 0;
  const size_t c1 = ReadPiece(t, 0, vx);
  if (c1 == std::string_view::npos) {
    count = 1;
    params = {};
  } else {
    count = 2;
    const size_t c2 = ReadPiece(t, c1 + 1, vy);
    params = c2 == std::string_view::npos ? std::string_view() : t.substr(c2 + 1);
  }
  x = y = 0;
  if (!Scaled(vx, fx, x) || !Scaled(vy, fy, y)) {
    count = 0;
    params = {};
  }
}

void TakePair(std::string& params, double fx, double fy, int32_t& x, int32_t& y, int16_t& count) {
  std::string_view rest = params;
  TakePair(rest, fx, fy, x, y, count);
  params = std::string(rest);
}

std::vector<double> Numbers(std::string_view params) {
  std::vector<double> out;
  if (Trim(params).empty()) return out;
  size_t from = 0;
  for (;;) {
    const size_t comma = params.find(',', from);
    out.push_back(DxfNumber(Trim(params.substr(from, comma == std::string_view::npos ? comma : comma - from))));
    if (comma == std::string_view::npos) return out;
    from = comma + 1;
  }
}

std::string_view NormalizeParams(std::string_view rest, std::string& scratch) {
  if (rest.empty()) return rest;
  bool comma = false, blank = false, sign = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    comma |= c == ',';
    blank |= c == ' ';
    sign |= i > 0 && (c == '+' || c == '-');
  }
  std::string_view out = rest;
  if (comma ? blank : blank || sign) {
    scratch.clear();
    // Blanks separate as commas do: beside a comma they go, but blanks
    // between the end of one number and the start of the next are a comma,
    // or "1500,3000 3000,3000" would join two numbers into one.
    const auto ends = [](char c) { return IsDigit(c) || c == '.'; };
    const auto starts = [](char c) { return IsDigit(c) || c == '.' || c == '+' || c == '-'; };
    for (size_t i = 0; i < rest.size(); ++i) {
      const char c = rest[i];
      if (comma) {
        if (c != ' ') {
          scratch += c;
          continue;
        }
        size_t j = i;
        while (j < rest.size() && rest[j] == ' ') ++j;
        if (i > 0 && j < rest.size() && ends(rest[i - 1]) && starts(rest[j])) scratch += ',';
        i = j - 1;
      } else if (blank) {
        scratch += c == ' ' ? ',' : c;
      } else {
        if ((c == '+' || c == '-') && i > 0) scratch += ',';
        scratch += c;
      }
    }
    out = scratch;
  }
  if (out.back() == ',') out.remove_suffix(1);
  return out;
}

}  // namespace hpgl_detail
