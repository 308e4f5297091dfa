// The DXF group-code reader and the entity readers: one buffer of the whole
// file, lines split at CR LF, a lone CR or a lone LF, pairs as string views,
// values converted into the drawing's units through the transformation of the
// block being expanded, names mapped onto the drawing's layers and line types.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Import errors, shown with the controller error file's texts.
constexpr int16_t kDxfErrStoreFull = 34;
constexpr int16_t kDxfErrDamaged = 45;
constexpr int16_t kDxfErrNoData = 51;
constexpr int16_t kDxfErrIncomplete = 53;
constexpr int16_t kDxfErrEndOfFile = 54;
// Not a controller error: the inserts asked for more than the insert work
// limit (kMaxDxfInsertWork), and the import says so with a text of its own.
constexpr int16_t kDxfErrInsertWork = -34;

// Lines and pairs of a DXF text held whole in memory. A position is a byte
// offset; seeking back is free.
class DxfSource {
 public:
  explicit DxfSource(std::string_view data) : data_(data) {}
  // One line, trimmed of blanks. False when the file was at its end after the
  // line (that line counts as not read).
  bool ReadRawLine(std::string_view& text);
  // A code line and a value line; false as ReadRawLine for either.
  bool ReadPair(std::string_view& code, std::string_view& value);
  // Reads pairs until one has the code: 0 and its value, or 54 at the end.
  int16_t SeekGroup(std::string_view code, std::string_view& value);
  size_t Position() const { return pos_; }
  void Seek(size_t pos) { pos_ = pos; }
  size_t Size() const { return data_.size(); }

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

// The character set of names and texts in the file.
enum class DxfCharset { kOem850, kAnsi1252, kUtf8 };
std::string DxfTextToUtf8(std::string_view raw, DxfCharset charset);

// The number at the start of a text ("." as decimal point, optional sign and
// exponent); 0 for a text that does not start with one.
double DxfNumber(std::string_view text);
// That number as a whole number (flags, counts), rounded and kept within 32
// bits; a number beyond that range gives the nearest end of it.
int32_t DxfInteger(std::string_view text);

// Where block contents land: drawing = M x (file value in hundredths of a
// millimetre) + t. The identity at the top level.
struct DxfTransform {
  double a = 1, b = 0, c = 0, d = 1;  // x' = a x + b y, y' = c x + d y
  double tx = 0, ty = 0;              // hundredths of a millimetre
  bool Plain() const { return b == 0 && c == 0 && a == d && a > 0; }
  // How much longer the long axis is than the short one of the ellipse that
  // a circle of radius 1 becomes: 0 for a turn, a mirror and one scale for
  // both axes, where circles stay circles.
  double Spread() const;
  // A circle of radius r (hundredths of a millimetre, before the
  // transformation) stays within the chord tolerance of a circle: factors
  // that differ in their last digits draw no ellipse the drawing could show.
  bool KeepsRound(double r) const;
  // The largest factor by which a length grows in any direction.
  double LargestFactor() const;
  double Det() const { return a * d - b * c; }
  // False when the factors or their determinant have grown beyond double
  // precision (nested inserts multiply their scales): no point and no length
  // could then be placed.
  bool Finite() const;
  // Length factor (exact for uniform scales).
  double LengthFactor() const;
  void Apply(double x, double y, int32_t& ox, int32_t& oy) const;
  // A direction angle (radians) of the file turned into the drawing.
  float Angle(float radians) const;
  // this after inner: first inner, then this.
  DxfTransform Compose(const DxfTransform& inner) const;
};

// The drawing plane's view of an entity's object coordinate system (the
// arbitrary axis algorithm for the extrusion direction nx, ny, nz): its x and
// y axes seen from above. False when the object's plane is not parallel to
// the drawing plane: seen from above it would be flattened. A direction of
// no length is the drawing's own.
bool DxfObjectPlane(double nx, double ny, double nz, DxfTransform& out);

// Where a curve may stray from its chords when a circle or arc becomes a
// polygon run (an unequally scaled block): a hundredth of a millimetre.
constexpr double kDxfChordTolerance = 1.0;
// The number of chords for a turn of sweep radians of a circle whose largest
// radius is r (hundredths), at least one per quarter turn.
int32_t DxfChordCount(double r, double sweep);

// First position of each block's contents (the first "0" pair after its
// header) and its base point, in file units; the first block of a name wins.
struct DxfBlockInfo {
  size_t contents = 0;
  double baseX = 0, baseY = 0;
};
using DxfBlockIndex = std::unordered_map<std::string, DxfBlockInfo>;
// Scans pairs from the BLOCKS position to the end of the file.
void BuildDxfBlockIndex(DxfSource& src, size_t blocksPos, DxfBlockIndex& index);

// Everything an entity reader needs besides the global import state.
struct DxfReadContext {
  explicit DxfReadContext(DxfSource& source) : src(source) {}
  DxfSource& src;
  DxfCharset charset = DxfCharset::kOem850;
  double unit = 100;  // hundredths of a millimetre per file unit
  DxfTransform transform;
  const DxfBlockIndex* blocks = nullptr;  // nullptr: the file has no BLOCKS section
  // Block placements and entities read through inserts so far, and every
  // kDxfInsertWorkBytes of a block read for them. Nested inserts and arrays
  // multiply, so a small file can ask for more than any drawing holds; past
  // kMaxDxfInsertWork the import stops with kDxfErrInsertWork.
  int64_t insertWork = 0;
  // What one step of insertWork counts: kDxfSelfInsertWorkWeight inside a
  // block that inserts itself (directly or through others), 1 elsewhere.
  int64_t insertWorkWeight = 1;
  // The blocks whose placements are being read, outermost first.
  std::vector<const DxfBlockInfo*> insertChain;
  // Entities met but not read, by name, with how often (an entity inside a
  // block counts at every placement): what the import tells the user it left
  // out.
  std::map<std::string, int64_t, std::less<>> skipped;
  // Entities in their own plane not parallel to the drawing's, by name: left
  // out, as flattening them would change their shape.
  std::map<std::string, int64_t, std::less<>> tilted;
  // Entities of the ENTITIES section that belong to a layout (paper space),
  // left out.
  int64_t paperSpace = 0;
  // Inside a block's contents: a placement's entities take the layout of
  // their INSERT.
  bool inBlock = false;
};
// Distinct names kept in DxfReadContext::skipped; further ones count under
// the empty name.
constexpr size_t kMaxDxfSkippedNames = 256;
constexpr int64_t kMaxDxfInsertWork = 4'000'000;
// A block of few entities between long runs of other pairs costs its length
// at every placement, not one unit. An entity with its pairs is some 100
// bytes, so it counts about four units; the reading stays below some 128 MB.
constexpr int64_t kDxfInsertWorkBytes = 32;
// A block that inserts itself repeats its own contents down to the deepest
// level, so whatever it holds is read again at every level, and with two or
// more self-inserts it reaches the work limit whatever else it holds. Its
// steps count this many times: such a file stops at the limit after an
// eighth of the reading (an instrumented build reads many times slower). A
// drawing program writes no such block, so what a real file gets stays.
constexpr int64_t kDxfSelfInsertWorkWeight = 8;

// The mappings of names (the current import type and layer table).
int16_t MapDxfLayer(std::string_view name, DxfCharset charset);
int16_t MapDxfLineType(std::string_view name);
// "%%u", "%%c", "%%d" become a blank, "\P" CR LF.
std::string ConvertDxfTextCodes(std::string text);
// The text with its characters first..last (1-based) replaced; unchanged when
// the text or the replacement is empty or last < first.
std::string ReplaceTextRange(const std::string& text, const std::string& replacement, int first, int last);
// Angle in degrees to radians in 0 .. 2 pi, one correction only; computed in
// double precision and rounded to 32 bits at the end.
float DxfAngleToRadians(double degrees);
// The counter-clockwise sweep of an ARC from its start to its end angle, in
// degrees, from the values as read: 0 for equal values, else in (0, 360]
// (different values one or more full turns apart sweep a whole circle).
double DxfArcSweepDegrees(double startDegrees, double endDegrees);
// The centre of the arc over the chord (x1, y1) - (x2, y2) with that bulge
// (never negative); false when a bulge so close to 0 puts the centre beyond
// the coordinate range (cx, cy then at the range's edge).
bool CalcBulgeArcCentre(double bulge, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& cx, int32_t& cy);

// The readers: called after the pair "0" with the entity's name; each returns
// 0, 34, 53, 54 or the store's failure.
int16_t ReadDxfPoint(DxfReadContext& ctx);
int16_t ReadDxfLine(DxfReadContext& ctx);
int16_t ReadDxfCircle(DxfReadContext& ctx);
int16_t ReadDxfArc(DxfReadContext& ctx);
int16_t ReadDxfText(DxfReadContext& ctx);
int16_t ReadDxfSolid(DxfReadContext& ctx);
int16_t ReadDxfPolyline(DxfReadContext& ctx);
int16_t ReadDxfLwPolyline(DxfReadContext& ctx);
// An INSERT: its block's contents, transformed, nested to eleven levels.
int16_t ExpandDxfInsert(DxfReadContext& ctx, int16_t& depth);

// The entity loop from the ENTITIES position to ENDSEC, the end of the file or
// the first error.
int16_t ReadDxfEntities(DxfReadContext& ctx, size_t entitiesPos);

// Moves the progress bar to gDxfProgressPos of gDxfFileLength, forward only.
void UpdateDxfProgress();
