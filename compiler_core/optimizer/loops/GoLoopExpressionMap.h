// For expressions of a function's loops: the outermost loop inside which each recorded load
// cannot change, and the statement that defines its value. Records are kept by the node's
// creation number, so every walk over them is in creation order.
#pragma once

#include "compiler_core/optimizer/loops/GoLoopIntervals.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class GoExprCvm;
class GoLoop;
class GoRootCvm;

class GoLoopExpressionMap {
public:
  explicit GoLoopExpressionMap(GoLoop* root) : root_(root), intervals_(root) {}

  GoLoop* Root() const { return root_; }
  // Nesting questions over the loop tree the map was made for.
  bool Encloses(const GoLoop* outer, const GoLoop* inner) const { return intervals_.Encloses(outer, inner); }
  int32_t Depth(const GoLoop* loop) const { return intervals_.Depth(loop); }
  // A later registration of the same node replaces the earlier one.
  void Register(const GoExprCvm* expression, GoLoop* loop, GoRootCvm* definition);
  // The recorded loop of a load; null when the node has no record.
  GoLoop* Recorded(const GoExprCvm* expression) const;
  GoRootCvm* Definition(const GoExprCvm* expression) const;
  // The invariance region of any expression: the root for constants and addresses, the
  // record for loads, the deeper region of the operands for arithmetic and compares; null
  // when some part of it may change everywhere.
  GoLoop* Lookup(const GoExprCvm* expression) const;

private:
  struct Entry {
    GoLoop* loop;
    GoRootCvm* definition;
  };
  GoLoop* root_;
  GoLoopIntervals intervals_;
  std::map<uint64_t, Entry> entries_;
  // Lookup's stacks, kept between calls: it runs for every node the loop steps ask about.
  mutable std::vector<std::pair<const GoExprCvm*, bool>> walk_;
  mutable std::vector<GoLoop*> regions_;
};
