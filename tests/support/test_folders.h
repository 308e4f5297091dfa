// A temporary folder tree for one test: program folder, common and per-user
// settings bases, the documents and the temporary folder all point into it,
// and everything is removed and restored when the fixture ends.
#pragma once
#include <string>

class TestFolders {
 public:
  TestFolders();
  ~TestFolders();
  TestFolders(const TestFolders&) = delete;
  TestFolders& operator=(const TestFolders&) = delete;

  const std::string& root() const { return root_; }
  std::string program() const { return root_ + "/program"; }
  std::string common() const { return root_ + "/common"; }
  std::string user() const { return root_ + "/user"; }
  std::string temp() const { return root_ + "/tmp"; }
  // The user's documents folder (XDG_DOCUMENTS_DIR), made by the tests that
  // need it.
  std::string documents() const { return root_ + "/documents"; }

  // Writes a file (bytes as given) below root; returns its full path.
  std::string WriteFile(const std::string& relative, const std::string& bytes) const;
  // Copies a data file of the built program folder into the test's program folder.
  void CopyProgramDataFile(const std::string& name) const;
  // Copies the files of a folder of the source tree's resources (the
  // wizard's pictures, say) into the same folder below the test's program.
  void CopySourceResources(const std::string& folder) const;
  // Number of entries in the temporary folder.
  int TempFileCount() const;

 private:
  std::string root_;
  std::string savedCommon_, savedUser_, savedTmp_, savedDocuments_;
  bool hadCommon_ = false, hadUser_ = false, hadTmp_ = false, hadDocuments_ = false;
};

// Reads a whole file; "" when it is missing.
std::string ReadWholeFile(const std::string& path);
