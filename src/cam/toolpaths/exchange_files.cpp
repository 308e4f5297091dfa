// Files of the contour library runs.
#include "cam/toolpaths/exchange_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "cam/toolpaths/toolpath_helpers.h"
#include "platform/contourlib/contourlib.h"
#include "platform/file_system.h"
#include "platform/folders.h"

namespace {

// The folder path counts only together with the process id that made it; after a fork the child
// still holds the parent's path but fails the id comparison.
std::string gFolder;
int64_t gFolderPid = 0;
// Number of the next file name. It moves on by three per attempt and is not reset when a new
// folder is made.
uint32_t gCounter = 0;

// A short write continues behind the bytes already taken and an interrupted one is repeated. A
// return of 0 counts as failure, otherwise the loop could spin without progress.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// O_EXCL makes the existence test and the creation one step, so a file that is already there, or a
// link of that name, gives false instead of being reused.
bool CreateExclusive(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

// An empty name and a file already gone both count as deleted, so clean-up may run on names that
// were never filled.
bool DeleteIfThere(const std::string& path) {
  if (path.empty()) return true;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace

std::string ExchangeFolder() {
  // A child after fork gets a folder of its own.
  if (!gFolder.empty() && gFolderPid == ::getpid() && IsFolder(gFolder)) return gFolder;
  gFolder.clear();
  std::string base = GetScratchFolder();
  if (base.empty()) base = ".";
  std::random_device rd;
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string tag;
    // sizeof counts the terminating zero of kChars, hence the - 1: the index runs over the 62
    // letters and digits.
    for (int k = 0; k < 6; ++k) tag += kChars[rd() % (sizeof kChars - 1)];
    const std::string path = base + "/" + kTempFileOwner + "-" + std::to_string(::getpid()) + "-" + kExchangeFolderPrefix + tag + ".tmp";
    // mkdir fails on an existing name, so success proves the folder is new and made by this
    // process.
    if (::mkdir(path.c_str(), 0700) == 0) {
      gFolder = path;
      gFolderPid = ::getpid();
      return gFolder;
    }
    // Only a name already taken is worth another tag; other errors, such as a missing base folder,
    // would come back on the next attempt too.
    if (errno != EEXIST) break;
  }
  // gFolder is still empty here, so the next call tries again from the start.
  return std::string();
}

void RemoveExchangeFolder() {
  if (!gFolder.empty() && gFolderPid == ::getpid()) {
    DeleteClearingTempFile();
    // rmdir refuses a folder that still holds files. The path is then kept, and a later call can
    // try again.
    if (::rmdir(gFolder.c_str()) == 0 || errno == ENOENT) gFolder.clear();
  }
}

void DeleteClearingTempFile() {
  if (gFolder.empty() || gFolderPid != ::getpid()) return;
  const std::string path = gFolder + "/ausr_2fl.tmp";
  if (IsRegularFile(path)) ::unlink(path.c_str());
}

bool MakeExchangeFileNames(std::string& parameterFile, std::string& inputFile, std::string& outputFile) {
  parameterFile.clear();
  inputFile.clear();
  outputFile.clear();
  DeleteClearingTempFile();
  const std::string folder = ExchangeFolder();
  if (folder.empty()) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const uint32_t n = gCounter;
    // The counter moves before the files are tried, so a collision leads to fresh numbers. With n
    // = 6 the names are CAD6.tmp, CAD7.cad and CAD8.cad, and the next attempt starts at 9.
    gCounter += 3;
    const std::string p = folder + "/CAD" + std::to_string(n) + ".tmp";
    const std::string i = folder + "/CAD" + std::to_string(n + 1) + ".cad";
    const std::string o = folder + "/CAD" + std::to_string(n + 2) + ".cad";
    if (!CreateExclusive(p)) continue;
    // A partly made set is taken back before the next attempt, so the caller gets three files or
    // none.
    if (!CreateExclusive(i)) { DeleteIfThere(p); continue; }
    if (!CreateExclusive(o)) { DeleteIfThere(p); DeleteIfThere(i); continue; }
    parameterFile = p;
    inputFile = i;
    outputFile = o;
    return true;
  }
  return false;
}

bool DeleteExchangeFiles(const std::string& parameterFile, const std::string& inputFile,
                         const std::string& outputFile) {
  // Each deletion has its own statement because a single && chain would stop at the first failure
  // and leave the later files in place.
  const bool a = DeleteIfThere(parameterFile);
  const bool b = DeleteIfThere(inputFile);
  const bool c = DeleteIfThere(outputFile);
  return a && b && c;
}

bool WriteExchangeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  // The file exists (made exclusively); it is written in place.
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, text);
  // close comes first in the condition so that the descriptor is released even when the write
  // failed.
  return ::close(fd) == 0 && ok;
}

std::string ExchangeValue(double hundredths) {
  return " " + contourlib::FormatExchangeNumber(hundredths / 100.0);
}

std::string SegmentExchangeLine(const PathSegmentRecord& s, bool projectArcEnd) {
  if (s.kind == kSegArcCw || s.kind == kSegArcCcw) {
    // The end point is already in millimetres here, as ProjectArcEndPoint works on it, so it is
    // formatted directly below; ExchangeValue would divide by 100 a second time.
    double ex = s.endX / 100.0, ey = s.endY / 100.0;
    if (projectArcEnd) {
      int16_t moved = 0;
      ProjectArcEndPoint(s, ex, ey, moved);
    }
    return std::string(s.kind == kSegArcCw ? "2 507" : "2 508") + ExchangeValue(s.startX) + ExchangeValue(s.startY) +
           ExchangeValue(s.centreX) + ExchangeValue(s.centreY) + " " + contourlib::FormatExchangeNumber(ex) + " " +
           contourlib::FormatExchangeNumber(ey);
  }
  // Every kind other than the two arcs is written as a straight line from start to end.
  return "2 505" + ExchangeValue(s.startX) + ExchangeValue(s.startY) + ExchangeValue(s.endX) + ExchangeValue(s.endY);
}

std::vector<std::string> SegmentExchangeLines(const std::vector<PathSegmentRecord>& segs, int32_t first,
                                              int32_t last, bool projectArcEnd) {
  std::vector<std::string> lines{"2 512"};
  // Both ends are included and must be valid indices; with first > last just the two frame lines
  // remain.
  for (int32_t i = first; i <= last; ++i) lines.push_back(SegmentExchangeLine(segs[static_cast<size_t>(i)], projectArcEnd));
  lines.push_back("2 513");
  return lines;
}

std::vector<std::string> ChainParameterLines(const std::string& file) {
  // Input and output name the same file, so the chained result is read back from the path the
  // segments were written to.
  return {"[CAD-Parameter]", "Eingabedatei=" + file, "Ausgabedatei=" + file, "Funktion=Verfolge", "FANGRAD=0.02",
          "LAYERMODUS=1"};
}

contourlib::Segment SegmentExchangeValues(const PathSegmentRecord& s, bool projectArcEnd) {
  contourlib::Segment v;
  v.x1 = s.startX / 100.0;
  v.y1 = s.startY / 100.0;
  if (s.kind == kSegArcCw || s.kind == kSegArcCcw) {
    double ex = s.endX / 100.0, ey = s.endY / 100.0;
    if (projectArcEnd) {
      int16_t moved = 0;
      ProjectArcEndPoint(s, ex, ey, moved);
    }
    // The same codes that ContourResultBuilder::Segment takes: 2 for 507, 3 for 508. A line leaves
    // kind at the default of contourlib::Segment.
    v.kind = s.kind == kSegArcCw ? 2 : 3;
    v.cx = s.centreX / 100.0;
    v.cy = s.centreY / 100.0;
    v.x2 = ex;
    v.y2 = ey;
  } else {
    v.x2 = s.endX / 100.0;
    v.y2 = s.endY / 100.0;
  }
  return v;
}

int32_t ChainSegmentsInMemory(const std::vector<contourlib::Segment>& segments,
                              std::vector<ClearingExchangeRecord>& records, int32_t& last) {
  static const std::vector<std::string> kChain{"[CAD-Parameter]", "Funktion=Verfolge", "FANGRAD=0.02",
                                               "LAYERMODUS=1"};
  // The pocket-clearing library's work file goes before every contour run.
  DeleteClearingTempFile();
  std::vector<contourlib::Segment> chained;
  // Set before the run, so a failed run leaves last at -1 and records as they were.
  last = -1;
  const int32_t rc = contourlib::Run(kChain, segments, chained);
  if (rc != 0) return rc;
  // Room for every record at once (one per segment, a start and an end per
  // contour): the list is cut to its records below, so how it grew leaves no
  // trace, and a contour of four lines does not clear a thousand records.
  int32_t capacity = static_cast<int32_t>(std::min<size_t>(3 * chained.size() + 2, INT32_MAX / 2));
  // capacity is the highest index, hence the + 1. Four joined lines give capacity 14 and 15
  // cleared records, of which start, four lines and end use 0..5; the resize below then leaves 6.
  records.assign(static_cast<size_t>(capacity) + 1, ClearingExchangeRecord{});
  ContourResultBuilder out(records, 1024, capacity, last);
  for (const contourlib::Segment& g : chained) {
    if (g.kind == 1) out.Segment(1, g.x1, g.y1, 0, 0, g.x2, g.y2);
    else out.Segment(g.kind, g.x1, g.y1, g.cx, g.cy, g.x2, g.y2);
  }
  out.Finish();
  records.resize(static_cast<size_t>(last + 1));
  return 0;
}

std::vector<std::string> ExchangeWords(const std::string& line) {
  std::vector<std::string> words;
  std::string w;
  for (char c : line) {
    // The carriage return is a separator too, since getline removes only the line feed of a CR LF
    // ending.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!w.empty()) words.push_back(std::move(w));
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(std::move(w));
  return words;
}

namespace {

double WordValue(const std::vector<std::string>& w, size_t i) {
  // A missing, unreadable or non-finite word reads as 0, so a damaged line still gives a record.
  if (i >= w.size()) return 0;
  std::istringstream in(w[i]);
  // The classic locale fixes the point as decimal sign whatever the program's global locale is.
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  return in.fail() || !std::isfinite(v) ? 0 : v;
}

}  // namespace

ClearingExchangeRecord& ContourResultBuilder::Next() {
  ++last_;
  // capacity_ is the highest usable index, and last_ rises by one per call, so a single positive
  // step is enough.
  if (last_ > capacity_) capacity_ += growStep_;
  // The resize can move the list, so a reference from an earlier call must not be used after this
  // one.
  if (records_.size() < static_cast<size_t>(capacity_) + 1) records_.resize(static_cast<size_t>(capacity_) + 1);
  records_[static_cast<size_t>(last_)] = ClearingExchangeRecord{};
  return records_[static_cast<size_t>(last_)];
}

void ContourResultBuilder::Segment(int32_t kind, double sx, double sy, double cx, double cy, double x, double y) {
  // Starts further than this from the previous end open a new contour.
  constexpr double kJoinMm = 1e-6;
  // last_ is -1 while the list is empty; endX_ and endY_ mean nothing until the first segment is
  // in.
  const bool opens = last_ < 0 || std::fabs(sx - endX_) > kJoinMm || std::fabs(sy - endY_) > kJoinMm;
  if (opens) {
    // Two separate lines give the kinds 0, 1, 4, 0, 1, 4, the last one coming from Finish.
    if (last_ >= 0) Next().kind = 4;
    ClearingExchangeRecord& s = Next();
    s.kind = 0;
    s.x = sx;
    s.y = sy;
    s.cy = 1;
  }
  ClearingExchangeRecord& r = Next();
  // A record stores just the end point; the segment's start is the point of the record before it,
  // which is why a gap needs a start record of its own.
  r.kind = kind;
  r.x = x;
  r.y = y;
  if (kind != 1) {
    r.cx = cx;
    r.cy = cy;
  }
  endX_ = x;
  endY_ = y;
}

// Call it once, after the last segment. Without segments the list is the single end record and
// last becomes 0.
void ContourResultBuilder::Finish() { Next().kind = 4; }

bool ReadContourResultFile(const std::string& path, std::vector<ClearingExchangeRecord>& records, int32_t growStep,
                           int32_t& capacity, int32_t& last) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The builder continues behind the last passed in, so the caller sets it to -1 for the records
  // to begin at 0.
  ContourResultBuilder out(records, growStep, capacity, last);
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> w = ExchangeWords(line);
    if (w.size() < 2) continue;
    const bool isLine = w[1] == "505", isArc = w[1] == "507" || w[1] == "508";
    if (!isLine && !isArc) continue;
    // In "2 505 0 0 10 0" words 2 and 3 are the start and 4 and 5 the end; an arc has its centre
    // at 4 and 5 and its end at 6 and 7.
    if (isLine)
      out.Segment(1, WordValue(w, 2), WordValue(w, 3), 0, 0, WordValue(w, 4), WordValue(w, 5));
    else
      out.Segment(w[1] == "507" ? 2 : 3, WordValue(w, 2), WordValue(w, 3), WordValue(w, 4), WordValue(w, 5),
                  WordValue(w, 6), WordValue(w, 7));
  }
  out.Finish();
  return true;
}
