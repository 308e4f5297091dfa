// The tree of the machining database.
#include "tools/db/machining_tree.h"

#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "tools/db/machining_texts.h"

namespace {

// Builds the tree as a flat list in which a node names its parent by position, so parents are
// pushed before their children. The fixed nodes come first and in a constant order, which lets a
// record's parent be calculated instead of searched for. The keys carry the kind digits, from
// which the kind code and the slot in the expansion table are read back.
constexpr const char* kMaterialKeys[] = {"hh", "mm", "kk", "bb", "ss"};

}  // namespace

std::string MachiningRecordNodeText(const MachiningRecord& r) {
  std::string text = r.material + "      " + r.tool + "      Ø " + FormatFixed1(static_cast<float>(r.d) / 100.0f);
  const std::string spindle = SpindleTypeText(r.spindle);
  if (!spindle.empty()) text += "      " + spindle;
  return text;
}

std::vector<MachiningTreeNode> MachiningTreeNodes(const std::vector<MachiningRecord>& byMaterial) {
  std::vector<MachiningTreeNode> nodes;
  nodes.reserve(31 + byMaterial.size());
  for (int m = 1; m <= 5; ++m) {
    nodes.push_back({kMaterialKeys[m - 1], MaterialKindText(m), 0, 0});
    // The size after the push is the position, counted from 1, of the node just added.
    const int32_t parent = static_cast<int32_t>(nodes.size());
    for (int t = 1; t <= 5; ++t)
      nodes.push_back({"pp" + std::to_string(m) + std::to_string(t), ToolKindText(t), parent, 0});
  }
  nodes.push_back({"pr60", LoadResText(texts::kPrivate), 0, 0});
  for (const MachiningRecord& r : byMaterial) {
    int32_t parent = 31;
    if (r.materialKind >= 1 && r.materialKind <= 5) {
      // Tool kinds outside 1 to 4 are gathered under the fifth node.
      const int32_t t = r.toolKind >= 1 && r.toolKind <= 4 ? r.toolKind : 5;
      // Each material kind takes six nodes, itself and five tool kinds: material 2 with tool 3
      // gives 1 * 6 + 1 + 3 = 10, the node "pp23". Adding or removing fixed nodes changes this sum
      // and the 31 above.
      parent = (r.materialKind - 1) * 6 + 1 + t;
    }
    nodes.push_back({"id " + std::to_string(r.id), MachiningRecordNodeText(r), parent, r.id});
  }
  return nodes;
}

int16_t KindCodeOfKey(const std::string& key) {
  if (key.rfind("pr", 0) == 0) return 60;
  if (key.size() >= 4 && key.rfind("pp", 0) == 0) return static_cast<int16_t>((key[2] - '0') * 10 + (key[3] - '0'));
  return 0;
}

// A slot holds the node's position, or 0 when collapsed. Tool kind keys start at "pp11", so row 0
// is free for the six roots; record keys match nothing and are ignored.
void MachiningTreeExpansion::Set(const std::string& key, int32_t position, bool expanded) {
  const int16_t value = expanded ? static_cast<int16_t>(position) : 0;
  if (key.size() >= 4 && key.rfind("pp", 0) == 0) {
    const int m = key[2] - '0';
    const int t = key[3] - '0';
    if (m >= 0 && m <= 6 && t >= 0 && t <= 6) table[m][t] = value;
    return;
  }
  static constexpr const char* kRoots[] = {"hh", "mm", "kk", "bb", "ss", "pr"};
  for (int i = 0; i < 6; ++i)
    if (key.rfind(kRoots[i], 0) == 0) table[0][i] = value;
}

// The order is that of the table, with the roots before the tool kinds, not ascending by position.
std::vector<int32_t> MachiningTreeExpansion::Positions() const {
  std::vector<int32_t> out;
  for (const auto& row : table)
    for (int16_t v : row)
      if (v != 0) out.push_back(v);
  return out;
}
