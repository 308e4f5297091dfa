// Lookup and formatting of the resource texts. The table is compiled into the
// program from resources/texts.tsv (the build leaves out its name column: id,
// tab, text; "\n" a line feed, "\\" a backslash) and parsed at the first lookup.
#include "core/text/res_text.h"

#include <charconv>
#include <string_view>
#include <unordered_map>

#include "core/services/error_report.h"
#include "core/services/ui_services.h"

extern const char kResourceTextTable[];

namespace {

constexpr int16_t kErrResourceNotFound = 326;

std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      if (s[i + 1] == 'n') { out += '\n'; ++i; continue; }
      if (s[i + 1] == '\\') { out += '\\'; ++i; continue; }
    }
    out += s[i];
  }
  return out;
}

const std::unordered_map<int32_t, std::string>& Table() {
  static const std::unordered_map<int32_t, std::string> table = [] {
    std::unordered_map<int32_t, std::string> t;
    std::string_view all(kResourceTextTable);
    while (!all.empty()) {
      size_t eol = all.find('\n');
      std::string_view line = all.substr(0, eol);
      all = eol == std::string_view::npos ? std::string_view() : all.substr(eol + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      size_t tab = line.find('\t');
      if (tab == std::string_view::npos) continue;
      int32_t id = 0;
      auto res = std::from_chars(line.data(), line.data() + tab, id);
      if (res.ec != std::errc() || res.ptr != line.data() + tab) continue;
      t.emplace(id, Unescape(line.substr(tab + 1)));
    }
    return t;
  }();
  return table;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void ShowFormatMismatch(int32_t id, const std::string& line) {
  ShowMessageBox("Text number :" + std::to_string(id) + "\n" + line, kMbOk | kMbIconStop,
                 std::string(kProductName) + " - Error");
}

std::string CountLine(size_t count, const char* one, const char* many) {
  return count == 1 ? std::string(one) : std::to_string(count) + many;
}

}  // namespace

bool HasResText(int32_t id) { return Table().count(id) != 0; }

std::string LoadResText(int32_t id) {
  const auto& t = Table();
  auto it = t.find(id);
  if (it == t.end()) {
    ReportRuntimeError(kErrResourceNotFound);
    return "";
  }
  return it->second;
}

std::string FormatResText1(int32_t id, const std::string& text) {
  return FormatText1(id, LoadResText(id), text);
}

std::string FormatText1(int32_t id, const std::string& s, const std::string& text) {
  size_t p = s.find("%1");
  if (p == std::string::npos) {
    ShowFormatMismatch(id, "Placeholder '%1' is missing !!");
    return s;
  }
  size_t end = p + 1;
  while (end < s.size() && IsDigit(s[end])) ++end;
  return s.substr(0, p) + text + s.substr(end);
}

std::string FormatResText2(int32_t id, const std::string& text1, const std::string& text2) {
  return FormatResTextN(id, {text1, text2});
}

std::string FormatResTextN(int32_t id, const std::vector<std::string>& texts) {
  return FormatTextN(id, LoadResText(id), texts);
}

std::string FormatTextN(int32_t id, const std::string& s, const std::vector<std::string>& texts) {
  struct Placeholder {
    size_t pos;
    size_t length;
    size_t number;
  };
  std::vector<Placeholder> found;
  size_t search = 0;
  const size_t n = texts.size();
  while (found.size() < n) {
    size_t p = s.find('%', search);
    if (p == std::string::npos) break;
    size_t end = p + 1;
    size_t number = 0;
    while (end < s.size() && IsDigit(s[end])) {
      number = number * 10 + static_cast<size_t>(s[end] - '0');
      if (number > 1000000) number = 1000000;  // a wrongly written entry, not a real index
      ++end;
    }
    if (end == p + 1) {
      // A "%" without digits is a literal percent sign.
      search = p + 1;
      continue;
    }
    found.push_back({p, end - p, number});
    search = end - 1;
  }
  if (found.size() < n) {
    ShowFormatMismatch(id, CountLine(n - found.size(), "1 placeholder is missing !!",
                                     " placeholders are missing !!"));
    return s;
  }
  size_t doubles = 0;
  for (size_t j = 0; j < found.size(); ++j)
    for (size_t k = j + 1; k < found.size(); ++k)
      if (found[j].number == found[k].number) ++doubles;
  if (doubles != 0) {
    ShowFormatMismatch(id, CountLine(doubles, "1 placeholder is double !!", " placeholders are double !!"));
    return s;
  }
  std::string out;
  size_t cur = 0;
  size_t unsupplied = 0;
  for (const auto& ph : found) {
    out.append(s, cur, ph.pos - cur);
    if (ph.number == 0 || ph.number > n) {
      // No text was supplied for this number: the placeholder stays as it stands.
      out.append(s, ph.pos, ph.length);
      if (unsupplied++ == 0)
        ShowFormatMismatch(id, "Placeholder '" + s.substr(ph.pos, ph.length) + "' has no text !!");
    } else {
      out += texts[ph.number - 1];
    }
    cur = ph.pos + ph.length;
  }
  out.append(s, cur, std::string::npos);
  return out;
}

std::string PrependBlank(const std::string& text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return " ";
  size_t e = text.find_last_not_of(' ');
  return " " + text.substr(b, e - b + 1);
}
