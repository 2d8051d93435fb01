// A model file of any size for the tests of large models: a chain of
// triangles (nodes alternately on two lines 1000 mm apart, each joined to
// the two before it), pinned at node 1, on a z roller at the last node, with
// the records given after the members.
#pragma once

#include <string>

namespace truss::testing {

// The triangle chain's members: 2 nodes - 3, nodes 1-2, 2-3, 1-3, 3-4, 2-4, ...
inline int ChainMembers(int nodes) { return 2 * nodes - 3; }

// A current-format file with `nodes` nodes, ChainMembers(nodes) members and
// the given supports and loads (counts included), or the chain's own: pinned
// at 1, a z roller at the last node, 1000 N down at every other node.
inline std::string ChainModelFile(int nodes, const std::string& records = {}) {
  std::string s = "Data (N mm)\r\n" + std::to_string(nodes) + " " +
                  std::to_string(ChainMembers(nodes)) + " 200000\r\n";
  for (int i = 0; i < nodes; ++i)
    s += std::to_string(1000 * (i / 2) + 500 * (i % 2)) + " " + (i % 2 ? "-1000" : "0") + "\r\n";
  for (int n = 2; n <= nodes; ++n) {
    s += std::to_string(n - 1) + " " + std::to_string(n) + " 1 10 3.333\r\n";
    if (n >= 3) s += std::to_string(n - 2) + " " + std::to_string(n) + " 1 10 3.333\r\n";
  }
  if (!records.empty()) return s + records;
  s += "3\r\n1 1\r\n1 2\r\n" + std::to_string(nodes) + " 2\r\n";
  s += std::to_string(nodes / 2) + "\r\n";
  for (int n = 2; n <= nodes; n += 2) s += std::to_string(n) + " 2 1000\r\n";
  return s;
}

}  // namespace truss::testing
