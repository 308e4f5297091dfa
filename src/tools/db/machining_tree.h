// The machining database as a tree: 31 fixed nodes (material kinds, each with
// its five tool kinds, then "Privat") followed by one node per record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machining_db.h"

struct MachiningTreeNode {
  std::string key;     // "hh", "pp23", "pr60", "id 17"
  std::string text;
  int32_t parent = 0;  // position of the parent node (from 1), 0 for a root
  int32_t recordId = 0;
};

// Positions from 1: the fixed nodes 1..31, then the records in list order.
std::vector<MachiningTreeNode> MachiningTreeNodes(const std::vector<MachiningRecord>& byMaterial);
// The node text of a record.
std::string MachiningRecordNodeText(const MachiningRecord& r);
// The kind code of a node key: 11..55 for "pp", 60 for "pr", 0 otherwise.
int16_t KindCodeOfKey(const std::string& key);

// The expanded fixed nodes, by position; kept across rebuilds of one opening.
struct MachiningTreeExpansion {
  int16_t table[7][7] = {};
  void Set(const std::string& key, int32_t position, bool expanded);
  std::vector<int32_t> Positions() const;
};
