// The contour library's files: the process's private folder they live in,
// their names, their line format and the reader of a result file.
//
// All three files of a run sit in one folder of this process (mode 0700,
// named like the program's other temporary files, so the start-up sweep
// removes it after a crash), are created exclusively under their final
// names and are deleted before the run returns.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cam/toolpaths/path_segment.h"
#include "platform/contourlib/contourlib.h"
#include "platform/pocketlib/pocketlib.h"

// The private folder, created at the first call; "" when it cannot be made.
std::string ExchangeFolder();
// Removes the private folder when it is empty (at program end).
void RemoveExchangeFolder();

// Deletes "ausr_2fl.tmp" from the private folder when it is there.
void DeleteClearingTempFile();
// The three new empty files of one run: "CAD<n>.tmp", "CAD<n+1>.cad",
// "CAD<n+2>.cad". False (nothing left behind) when one cannot be made.
bool MakeExchangeFileNames(std::string& parameterFile, std::string& inputFile, std::string& outputFile);
// Deletes those that exist; false when one exists and cannot be deleted.
bool DeleteExchangeFiles(const std::string& parameterFile, const std::string& inputFile,
                         const std::string& outputFile);

// Lines ended by CR LF, written in full; false on any failure.
bool WriteExchangeLines(const std::string& path, const std::vector<std::string>& lines);
// A coordinate in hundredths as the words of the files write it: a blank,
// then the value in millimetres (" 12.5", " -.05", " 1").
std::string ExchangeValue(double hundredths);
// One segment line on layer 2: 507, 508 or 505 with start, centre and end
// (arcs) or start and end. With projectArcEnd the arc's end is moved onto the
// circle through its start.
std::string SegmentExchangeLine(const PathSegmentRecord& s, bool projectArcEnd);
// The segments first..last framed by "2 512" and "2 513".
std::vector<std::string> SegmentExchangeLines(const std::vector<PathSegmentRecord>& segs, int32_t first,
                                              int32_t last, bool projectArcEnd);
// The parameter file of the chaining before offsetting or clearing.
std::vector<std::string> ChainParameterLines(const std::string& file);

// The segment an exchange line of s carries, as values (see
// SegmentExchangeLine).
contourlib::Segment SegmentExchangeValues(const PathSegmentRecord& s, bool projectArcEnd);
// The chaining before offsetting or clearing, run in memory: the segments
// chained with a snap radius of 0.02 mm and turned into records 0..last as
// ReadContourResultFile turns the chained file (the list cut to last + 1). The contour library's code; 0 on success.
int32_t ChainSegmentsInMemory(const std::vector<contourlib::Segment>& segments,
                              std::vector<ClearingExchangeRecord>& records, int32_t& last);

// The words of a result line (blanks and tabs separate them); fewer than two
// words for lines to skip.
std::vector<std::string> ExchangeWords(const std::string& line);

// Turns result segments into records 0..last as a result file's lines are
// turned: a start record, one record per segment, a new contour (end and
// start records) where a segment does not start at the previous end, and the
// end record at Finish. The file reader below and the link's in-memory road
// share it, so both give the same records.
class ContourResultBuilder {
 public:
  ContourResultBuilder(std::vector<ClearingExchangeRecord>& records, int32_t growStep, int32_t& capacity,
                       int32_t& last)
      : records_(records), growStep_(growStep), capacity_(capacity), last_(last) {}
  // kind 1 line (centre unused), 2 clockwise arc (507), 3 counter-clockwise
  // arc (508); millimetres.
  void Segment(int32_t kind, double sx, double sy, double cx, double cy, double x, double y);
  void Finish();

 private:
  ClearingExchangeRecord& Next();
  std::vector<ClearingExchangeRecord>& records_;
  int32_t growStep_;
  int32_t& capacity_;
  int32_t& last_;
  double endX_ = 0, endY_ = 0;
};

// Reads a result file into records 0..last: a start record, one per 505, 507
// or 508 line, a new contour (end and start records) where a line does not
// start at the previous end, and the end record. false when it cannot be
// opened (records untouched).
bool ReadContourResultFile(const std::string& path, std::vector<ClearingExchangeRecord>& records, int32_t growStep,
                           int32_t& capacity, int32_t& last);
