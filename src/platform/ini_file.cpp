// Profile files over plain files, with a per-batch cache and writes that
// replace the file through a temporary file, so a failed write never loses it.
#include "platform/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/file_system.h"

namespace fs = std::filesystem;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimBlanksTabs(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Case folding of Windows-1252: ASCII, the accented Latin letters (umlauts
// included) and the few letter pairs of 0x80..0x9F.
unsigned char FoldAnsiChar(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

std::string FoldAnsi(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(FoldAnsiChar(static_cast<unsigned char>(c)));
  return out;
}

// A name given by the program, as the parsed lines hold names.
std::string FoldedName(const std::string& utf8) { return FoldAnsi(TrimBlanksTabs(Utf8ToAnsi(utf8))); }

// Line breaks inside a name or value would split the line and corrupt the
// file; any other control character would hide in it: all become blanks.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return s;
}

// The first n code points of a UTF-8 text.
std::string CutUtf8(const std::string& s, size_t n) {
  size_t i = 0;
  for (size_t count = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (count++ == n) break;
  }
  return s.substr(0, i);
}

// --- files on disk ---

enum class LoadState { Missing, Loaded, Unreadable };

LoadState ReadFileBytes(const std::string& path, std::string& bytes, int& err) {
  bytes.clear();
  err = 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return err == ENOENT ? LoadState::Missing : LoadState::Unreadable;
  }
  char buf[65536];
  LoadState state = LoadState::Loaded;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      bytes.append(buf, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      state = LoadState::Unreadable;  // a folder, or a device error
      err = errno;
      break;
    }
  }
  ::close(fd);
  return state;
}

int64_t gWriteCount = 0;
// No reset: raised and lowered only by a ProfileWriteHold, whose end puts it back.
int gWriteHolds = 0;

// Until the new file is complete the old one stays untouched.
bool ReplaceFile(const std::string& path, const std::string& bytes, int* err = nullptr) {
  if (gWriteHolds > 0) return true;
  if (!ReplaceFileContents(path, bytes, err)) return false;
  ++gWriteCount;
  return true;
}

bool FolderOfFileExists(const std::string& path) {
  const fs::path p(path);
  std::error_code ec;
  return !p.has_parent_path() || fs::is_directory(p.parent_path(), ec);
}

// --- the batch cache ---

struct CachedFile {
  IniFile ini;
  LoadState state = LoadState::Missing;
  bool dirty = false;
  bool text = true;  // no byte a text never holds
  bool endsInsideLine = false;  // bytes, and the last one no line end
  bool held = false;            // never written by this batch
  int readError = 0;
  // errno of a write the batch refused (unreadable file, missing folder).
  int refused = 0;
};

int gBatchDepth = 0;
std::map<std::string, CachedFile> gCache;

// One cache entry per file, however the path is spelt.
std::string CacheKey(const std::string& file) {
  std::error_code ec;
  fs::path p = fs::absolute(file, ec);
  return ec ? file : p.lexically_normal().string();
}

CachedFile LoadFile(const std::string& file) {
  CachedFile f;
  std::string bytes;
  f.state = ReadFileBytes(file, bytes, f.readError);
  if (f.state == LoadState::Loaded) {
    f.ini = IniFile::Parse(bytes);
    f.text = std::none_of(bytes.begin(), bytes.end(), [](char ch) {
      const auto c = static_cast<unsigned char>(ch);
      return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
    });
    f.endsInsideLine = !bytes.empty() && bytes.back() != '\n';
  }
  return f;
}

CachedFile& Cached(const std::string& file) {
  const std::string key = CacheKey(file);
  auto it = gCache.find(key);
  if (it == gCache.end()) it = gCache.emplace(key, LoadFile(file)).first;
  return it->second;
}

bool CommitCache(std::vector<IniWriteFailure>* failures) {
  bool ok = true;
  auto fail = [&](const std::string& path, int err) {
    if (failures) failures->push_back(IniWriteFailure{path, err});
    ok = false;
  };
  for (auto& [path, f] : gCache) {
    if (f.refused != 0) {
      fail(path, f.refused);
      continue;
    }
    if (!f.dirty || f.held) continue;
    int err = 0;
    if (ReplaceFile(path, f.ini.Serialize(), &err)) {
      f.dirty = false;
      f.state = LoadState::Loaded;
    } else {
      fail(path, err);
    }
  }
  return ok;
}

}  // namespace

// --- IniFile ---

IniFile::Line IniFile::ParseLine(std::string text) {
  Line line;
  line.text = std::move(text);
  const std::string& t = line.text;
  size_t p = 0;
  while (p < t.size() && IsBlank(t[p])) ++p;
  if (p == t.size() || t[p] == ';') return line;
  if (t[p] == '[') {
    size_t close = t.rfind(']');
    if (close != std::string::npos && close > p) {
      line.kind = Kind::Section;
      line.name = FoldAnsi(TrimBlanksTabs(t.substr(p + 1, close - p - 1)));
    }
    return line;
  }
  size_t eq = t.find('=', p);
  if (eq == std::string::npos) return line;
  std::string name = TrimBlanksTabs(t.substr(p, eq - p));
  if (name.empty()) return line;
  line.kind = Kind::Key;
  line.name = FoldAnsi(name);
  return line;
}

IniFile IniFile::Parse(const std::string& bytes) {
  IniFile ini;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    ini.lines_.push_back(ParseLine(bytes.substr(start, stop - start)));
    start = end + 1;
  }
  return ini;
}

void IniFile::DropLastLine() {
  if (!lines_.empty()) lines_.pop_back();
}

std::string IniFile::Serialize() const {
  std::string out;
  for (const Line& l : lines_) {
    out += l.text;
    out += "\r\n";
  }
  return out;
}

int64_t IniFile::FindSection(const std::string& folded) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::Section && lines_[i].name == folded) return static_cast<int64_t>(i);
  return -1;
}

int64_t IniFile::FindKey(int64_t header, const std::string& folded) const {
  for (size_t i = static_cast<size_t>(header) + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i)
    if (lines_[i].kind == Kind::Key && lines_[i].name == folded) return static_cast<int64_t>(i);
  return -1;
}

namespace {

// Value of a key line: what follows the first "=", trimmed, cut to the buffer.
std::string ValueOfKeyLine(const std::string& text) {
  std::string v = TrimBlanksTabs(text.substr(text.find('=') + 1));
  if (v.size() > kIniValueMaxChars) v.resize(kIniValueMaxChars);
  return AnsiToUtf8(v);
}

std::string KeyOfKeyLine(const std::string& text) { return TrimBlanksTabs(text.substr(0, text.find('='))); }

}  // namespace

bool IniFile::Get(const std::string& section, const std::string& key, std::string& value) const {
  int64_t h = FindSection(FoldedName(section));
  if (h < 0) return false;
  int64_t k = FindKey(h, FoldedName(key));
  if (k < 0) return false;
  value = ValueOfKeyLine(lines_[static_cast<size_t>(k)].text);
  return true;
}

bool IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  const std::string ansiSection = Utf8ToAnsi(OneLine(section));
  const std::string ansiKey = Utf8ToAnsi(OneLine(key));
  const std::string ansiValue = Utf8ToAnsi(OneLine(value));
  int64_t h = FindSection(FoldAnsi(TrimBlanksTabs(ansiSection)));
  if (h < 0) {
    lines_.push_back(ParseLine("[" + ansiSection + "]"));
    lines_.push_back(ParseLine(ansiKey + "=" + ansiValue));
    return true;
  }
  int64_t k = FindKey(h, FoldAnsi(TrimBlanksTabs(ansiKey)));
  if (k >= 0) {
    // The key keeps the spelling the file gave it.
    Line& l = lines_[static_cast<size_t>(k)];
    std::string text = KeyOfKeyLine(l.text) + "=" + ansiValue;
    if (text == l.text) return false;
    l = ParseLine(std::move(text));
    return true;
  }
  // After the section's last key line, so blank lines and comments that lead
  // into the next section stay where they are.
  size_t at = static_cast<size_t>(h) + 1;
  for (size_t i = at; i < lines_.size() && lines_[i].kind != Kind::Section; ++i)
    if (lines_[i].kind == Kind::Key) at = i + 1;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), ParseLine(ansiKey + "=" + ansiValue));
  return true;
}

std::vector<std::pair<std::string, std::string>> IniFile::Section(const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> out;
  int64_t h = FindSection(FoldedName(section));
  if (h < 0) return out;
  for (size_t i = static_cast<size_t>(h) + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i)
    if (lines_[i].kind == Kind::Key)
      out.emplace_back(AnsiToUtf8(KeyOfKeyLine(lines_[i].text)), ValueOfKeyLine(lines_[i].text));
  return out;
}

// --- the profile functions ---

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& def, const std::string& file) {
  std::string value;
  if (gBatchDepth > 0) {
    if (Cached(file).ini.Get(section, key, value)) return value;
  } else if (LoadFile(file).ini.Get(section, key, value)) {
    return value;
  }
  // Like the Windows function: the default without trailing blanks.
  size_t e = def.find_last_not_of(' ');
  return CutUtf8(e == std::string::npos ? std::string() : def.substr(0, e + 1), kIniValueMaxChars);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& file) {
  // Without a file name (settings paths not set) there is nothing to write.
  if (file.empty()) return false;
  if (gBatchDepth > 0) {
    CachedFile& f = Cached(file);
    // A file that could not be read is never overwritten: its keys would be lost.
    if (f.state == LoadState::Unreadable) {
      if (f.refused == 0) f.refused = f.readError != 0 ? f.readError : EIO;
      return false;
    }
    if (f.state == LoadState::Missing && !f.dirty && !FolderOfFileExists(file)) {
      if (f.refused == 0) f.refused = ENOENT;
      return false;
    }
    if (f.ini.Set(section, key, value) || f.state == LoadState::Missing) f.dirty = true;
    return true;
  }
  CachedFile f = LoadFile(file);
  if (f.state == LoadState::Unreadable) return false;
  if (!f.ini.Set(section, key, value) && f.state == LoadState::Loaded) return true;
  return ReplaceFile(file, f.ini.Serialize());
}

std::vector<std::pair<std::string, std::string>> GetPrivateProfileSection(const std::string& section,
                                                                          const std::string& file) {
  if (gBatchDepth > 0) return Cached(file).ini.Section(section);
  return LoadFile(file).ini.Section(section);
}

int ProfileFileReadError(const std::string& file) {
  const CachedFile f = gBatchDepth > 0 ? Cached(file) : LoadFile(file);
  if (f.state == LoadState::Loaded) return 0;
  if (f.readError != 0) return f.readError;
  return f.state == LoadState::Missing ? ENOENT : EIO;
}

bool ProfileFileHoldsNoText(const std::string& file) {
  const CachedFile f = gBatchDepth > 0 ? Cached(file) : LoadFile(file);
  return f.state == LoadState::Loaded && !f.text;
}

bool ClearProfileFile(const std::string& file) {
  if (gBatchDepth <= 0 || file.empty()) return false;
  CachedFile& f = Cached(file);
  if (f.state == LoadState::Unreadable) return false;
  f.ini = IniFile();
  f.text = true;
  f.dirty = true;
  return true;
}

bool ProfileKeyExists(const std::string& section, const std::string& key, const std::string& file) {
  std::string value;
  if (gBatchDepth > 0) return Cached(file).ini.Get(section, key, value);
  return LoadFile(file).ini.Get(section, key, value);
}

bool ProfileFileEndsInsideLine(const std::string& file) {
  const CachedFile f = gBatchDepth > 0 ? Cached(file) : LoadFile(file);
  return f.state == LoadState::Loaded && f.endsInsideLine;
}

bool DropProfileFileLastLine(const std::string& file) {
  if (gBatchDepth <= 0 || file.empty()) return false;
  CachedFile& f = Cached(file);
  if (f.state != LoadState::Loaded) return false;
  f.ini.DropLastLine();
  f.endsInsideLine = false;
  f.dirty = true;
  return true;
}

void HoldProfileFileInBatch(const std::string& file) {
  if (gBatchDepth <= 0 || file.empty()) return;
  Cached(file).held = true;
}

std::string KeepProfileFileCopy(const std::string& file, int* err) {
  if (err) *err = 0;
  if (gWriteHolds > 0) return "";
  std::string bytes;
  int readErr = 0;
  if (ReadFileBytes(file, bytes, readErr) != LoadState::Loaded) {
    if (err) *err = readErr != 0 ? readErr : ENOENT;
    return "";
  }
  // A copy kept before is never overwritten: it may be the only one left
  // of an earlier state.
  for (int n = 1; n < 1000; ++n) {
    const std::string copy = file + ".bak" + (n == 1 ? std::string() : std::to_string(n));
    std::error_code ec;
    if (fs::exists(copy, ec) || ec) continue;
    if (!ReplaceFileContents(copy, bytes, err)) return "";
    return copy;
  }
  if (err) *err = EEXIST;
  return "";
}

ProfileWriteHold::ProfileWriteHold() { ++gWriteHolds; }
ProfileWriteHold::~ProfileWriteHold() { --gWriteHolds; }

IniBatch::IniBatch() { ++gBatchDepth; }

IniBatch::~IniBatch() {
  if (--gBatchDepth > 0) return;
  CommitCache(nullptr);
  gCache.clear();
}

bool IniBatch::Commit(std::vector<IniWriteFailure>* failures) { return CommitCache(failures); }

int64_t IniFileWriteCount() { return gWriteCount; }
