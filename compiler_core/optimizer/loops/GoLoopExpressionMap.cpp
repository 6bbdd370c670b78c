// The expression map and the invariance regions computed from it.
#include "compiler_core/optimizer/loops/GoLoopExpressionMap.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"


namespace {

enum class RegionRule { first_operand, deeper_operand, root, recorded, none };

RegionRule RuleOf(int32_t kind) {
  switch (kind) {
  case go_negate: case go_complement: case go_convert: case go_sign_extend:
    return RegionRule::first_operand;
  case go_add: case go_sub: case go_mul: case go_div: case go_rem: case go_shr: case go_shl:
  case go_and: case go_or: case go_xor: case go_gt: case go_lt: case go_ge: case go_le: case go_eq: case go_ne:
  case go_addr_add: case go_addr_sub:
    return RegionRule::deeper_operand;
  case go_const: case go_func_addr: case go_var_addr:
    return RegionRule::root;
  case go_load: case go_dependent_load: case go_dependent_load_paired:
    return RegionRule::recorded;
  default:
    return RegionRule::none;
  }
}

}  // namespace

void GoLoopExpressionMap::Register(const GoExprCvm* expression, GoLoop* loop, GoRootCvm* definition) {
  entries_[expression->CreationNumber()] = Entry{loop, definition};
}

GoLoop* GoLoopExpressionMap::Recorded(const GoExprCvm* expression) const {
  auto found = entries_.find(expression->CreationNumber());
  return found == entries_.end() ? nullptr : found->second.loop;
}

GoRootCvm* GoLoopExpressionMap::Definition(const GoExprCvm* expression) const {
  auto found = entries_.find(expression->CreationNumber());
  return found == entries_.end() ? nullptr : found->second.definition;
}

GoLoop* GoLoopExpressionMap::Lookup(const GoExprCvm* expression) const {
  // Post-order over the tree, without recursion: a finished node leaves its region on the
  // value stack, where its parent takes it (the second operand's lies on top).
  walk_.assign(1, {expression, false});
  regions_.clear();
  auto take = [&](const GoExprCvm* operand) -> GoLoop* {
    if (!operand) return nullptr;
    GoLoop* region = regions_.back();
    regions_.pop_back();
    return region;
  };
  while (!walk_.empty()) {
    auto [node, expanded] = walk_.back();
    const RegionRule rule = RuleOf(node->Kind());
    const bool descends = rule == RegionRule::first_operand || rule == RegionRule::deeper_operand;
    if (!expanded && descends) {
      walk_.back().second = true;
      if (node->Op2() && rule == RegionRule::deeper_operand) walk_.emplace_back(node->Op2(), false);
      if (node->Op1()) walk_.emplace_back(node->Op1(), false);
      continue;
    }
    walk_.pop_back();
    GoLoop* region = nullptr;
    switch (rule) {
    case RegionRule::first_operand: region = take(node->Op1()); break;
    case RegionRule::deeper_operand: {
      GoLoop* b = take(node->Op2());
      GoLoop* a = take(node->Op1());
      if (a && b) region = Depth(a) > Depth(b) ? a : b;
      break;
    }
    case RegionRule::root: region = root_; break;
    case RegionRule::recorded: region = Recorded(node); break;
    case RegionRule::none: break;
    }
    regions_.push_back(region);
  }
  return regions_.back();
}
