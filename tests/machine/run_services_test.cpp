// The paths of point files a program names: only below the CNC folder, with
// the name rules of the probing records; and the point lines of each format.
#include <gtest/gtest.h>

#include "machine/run/run_services.h"

namespace {

TEST(RunPointFileTest, NamesResolveInsideTheCncFolderOnly) {
  struct Row {
    const char* name;
    int16_t err;
    const char* path;
  };
  const Row rows[] = {
      {"punkte.txt", 0, "/cnc/punkte.txt"},
      {"  punkte  ", 0, "/cnc/punkte"},             // trimmed, no extension added
      {"teil\\punkte.txt", 0, "/cnc/teil/punkte.txt"},
      {"a.txt", 111, ""},                           // one-letter base
      {"punkte.text", 110, ""},                     // four-letter extension
      {"C:daten.txt", 110, ""},                     // a drive letter
      {"/etc/punkte.txt", 110, ""},                 // an absolute path
      {"..\\punkte.txt", 110, ""},                  // out of the folder
      {"teil/../../punkte.txt", 110, ""},
      {"", 112, ""},
      {"teil\\", 112, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string path = "unchanged";
    int16_t err = -1;
    BuildOutputFilePath(r.name, "/cnc", path, err);
    EXPECT_EQ(err, r.err);
    EXPECT_EQ(path, r.path);
  }
}

TEST(RunPointFileTest, PointLinesOfEachFormat) {
  EXPECT_EQ(PointFileLine(1, 0, 1.5, -2.25, 0), "G01 X1.50 Y-2.25 Z0.00");
  EXPECT_EQ(PointFileLine(2, 0, 1.5, 2, 0.125), "1.50;2.00;0.13;");
  EXPECT_EQ(PointFileLine(0, 0, 1, 2, 3), "1.00 , 2.00 , 3.00");
  EXPECT_EQ(PointFileLine(0, 1, 1, 2, 3), "1.00,2.00,3.00");
}

}  // namespace
