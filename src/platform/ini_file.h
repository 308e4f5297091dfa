// Profile (ini) files with the semantics of the Windows profile functions:
// Windows-1252 text with CR LF line ends, sections and keys compared without
// regard to case, writes that change one line and keep all others.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A value is read into a buffer of 512 characters, so at most 511 are taken.
inline constexpr size_t kIniValueMaxChars = 511;

// One profile file in memory. Lines are kept as the file holds them (ANSI
// bytes), so lines the program never touches are written back unchanged.
// Names and values cross this interface as UTF-8.
class IniFile {
 public:
  // Parses file bytes; accepts CR LF and LF line ends.
  static IniFile Parse(const std::string& bytes);
  // The file bytes, every line ended by CR LF.
  std::string Serialize() const;

  // The value of the first key of that name in the first section of that name,
  // trimmed of blanks and tabs and cut to kIniValueMaxChars; false when missing.
  bool Get(const std::string& section, const std::string& key, std::string& value) const;
  // Replaces the key's value in place, else adds the key after the last key of
  // the section, else adds the section with the key at the end of the file.
  // False when the key already held exactly that value.
  bool Set(const std::string& section, const std::string& key, const std::string& value);
  // Every key of the first section of that name with its value, in file order.
  std::vector<std::pair<std::string, std::string>> Section(const std::string& section) const;
  // Drops the last line (the part of a line a torn file ends with).
  void DropLastLine();

 private:
  enum class Kind : uint8_t { Other, Section, Key };
  struct Line {
    std::string text;  // ANSI bytes without the line end
    Kind kind = Kind::Other;
    std::string name;  // section or key name, trimmed and case-folded
  };
  static Line ParseLine(std::string text);
  // Index of the header of the first section named folded, or -1.
  int64_t FindSection(const std::string& folded) const;
  // Index of the first key named folded in the section starting at header, or -1.
  int64_t FindKey(int64_t header, const std::string& folded) const;

  std::vector<Line> lines_;
};

// The profile functions. Outside a batch every call reads the file and every
// write replaces it at once; inside a batch each file is read once and the
// changed ones are written when the batch ends.
//
// The value of the key, or def (without trailing blanks) when the file, the
// section or the key is missing; at most kIniValueMaxChars characters.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& def, const std::string& file);
// Writes the key. The file is created when missing (its folder must exist).
// False when the file cannot be read or written; the old file is then kept.
// An empty file name writes nothing (no failure of a batch either).
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& file);
// Every key of the section with its value, in file order; empty when missing.
std::vector<std::pair<std::string, std::string>> GetPrivateProfileSection(const std::string& section,
                                                                          const std::string& file);
// 0 when the file could be read, else the system's reason (errno): ENOENT
// for a missing file, EACCES for one without the right to read it, EISDIR
// for a folder. The reads above answer such a file with their defaults.
int ProfileFileReadError(const std::string& file);

// True when the file was read and holds bytes no text has (control
// characters other than tab, CR and LF): a settings file broken on the disk.
bool ProfileFileHoldsNoText(const std::string& file);
// Inside a batch: drops every line of the file, so the keys written after
// go into an empty file, which the batch writes whole. False outside a batch
// and for a file that could not be read (it is never overwritten).
bool ClearProfileFile(const std::string& file);

// Whether the file holds the key (with any value, an empty one too).
bool ProfileKeyExists(const std::string& section, const std::string& key, const std::string& file);
// True when the file was read and its last line has no line end: every line
// the program writes ends with one, so the file was cut off inside a line.
bool ProfileFileEndsInsideLine(const std::string& file);
// Inside a batch: drops the file's last line, so that what is left of a line
// cut off is not read as a key (a number missing its last digits). False
// outside a batch and for a file that could not be read.
bool DropProfileFileLastLine(const std::string& file);
// Inside a batch: the batch keeps the file's changes in its cache and never
// writes it (which is no failure of the batch).
void HoldProfileFileInBatch(const std::string& file);
// Copies the file's bytes on the disk, as they are before the batch writes
// it, to a new file beside it ("<name>.bak", else "<name>.bak2", ...). The
// copy's path, or empty when it could not be made (errno in *err).
std::string KeepProfileFileCopy(const std::string& file, int* err = nullptr);

// While one of these stands no profile file is written, nor copied: writes
// inside a batch change only its cache, writes outside one change nothing
// and report success. A check that may read the settings but must leave
// the user's files as they were holds one.
class ProfileWriteHold {
 public:
  ProfileWriteHold();
  ~ProfileWriteHold();
  ProfileWriteHold(const ProfileWriteHold&) = delete;
  ProfileWriteHold& operator=(const ProfileWriteHold&) = delete;
};

// A profile file that could not be written, with the system's reason (errno).
struct IniWriteFailure {
  std::string file;
  int error = 0;
};

// Scope in which profile files are cached: a settings reader or writer that
// touches hundreds of keys reads and writes each file once. Batches nest; the
// outermost one writes the changed files when it ends.
class IniBatch {
 public:
  IniBatch();
  ~IniBatch();
  IniBatch(const IniBatch&) = delete;
  IniBatch& operator=(const IniBatch&) = delete;
  // Writes the changed files now; false when one of them could not be written
  // (it stays changed, so the end of the batch tries again) or a write into a
  // file was refused. failures then gets each such file.
  bool Commit(std::vector<IniWriteFailure>* failures = nullptr);
};

// Number of times a profile file has been written to disk since the start.
int64_t IniFileWriteCount();
