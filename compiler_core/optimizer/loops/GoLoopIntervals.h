// Constant-time nesting questions over a loop tree: each loop's interval of a depth-first walk
// and its depth. The tree's own ancestor test climbs parent by parent, which a nest thousands
// of loops deep makes quadratic.
#pragma once

#include <cstdint>
#include <unordered_map>

class GoLoop;

class GoLoopIntervals {
public:
  GoLoopIntervals() = default;
  // Numbers the tree under the root without recursion.
  explicit GoLoopIntervals(GoLoop* root);

  // Whether `outer` is `inner` or encloses it; null for either answers false. A loop not in
  // the tree is asked of the tree itself.
  bool Encloses(const GoLoop* outer, const GoLoop* inner) const;
  // The nesting depth (the root has 0).
  int32_t Depth(const GoLoop* loop) const;

private:
  struct Entry {
    int32_t first;
    int32_t last;
    int32_t depth;
  };
  // Looked up by node, never walked: the order of the table does not matter.
  std::unordered_map<const GoLoop*, Entry> entries_;
};
