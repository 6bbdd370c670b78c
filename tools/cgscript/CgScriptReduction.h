// Labelling and reduction of a tree of terminals over a generated selection table, as the
// rewriter does it, for the tools that print derivations (cgscript over the test target's
// table, selprobe over the STM8 table). Walks are iterative.
#pragma once

#include "compiler_core/codegen/CgGeneratedTable.h"
#include "tools/cgscript/CgScriptText.h"

#include <cstdint>
#include <string>
#include <vector>

class CgCvm;

namespace cgscript {

// A fault of a tree: status 1 for a tree the table cannot label, 2 for bad input, 3 for an
// internal error.
struct Failure {
  int status;
  std::string text;
};

int32_t Number(const std::string& text, const char* what);

// A table with the grammar behind it.
struct Selection {
  const CgGeneratedTable& table;
  const CgGrammarListing& listing;
};

// A tree as the table sees it: per node its terminal and its operands.
struct LabelledNode {
  int32_t terminal;
  std::vector<size_t> operands;  // indices, op1 first
  bool op2First = false;
  int32_t state = -1;
  const CgCvm* node = nullptr;
};

// "(TERMINAL operand...)" in post-order; the operand order comes from the descriptor.
std::vector<LabelledNode> FromTerminals(const Selection& selection, const Expression& top);

// States bottom-up; the nodes are in post-order, so operands come before their parent.
// A node without a state is "Illegal state", naming the node.
void Label(const Selection& selection, std::vector<LabelledNode>& nodes);

// The actions of a derivation, innermost first.
std::vector<int32_t> Steps(const Selection& selection, int32_t derivation);

// "ACTION RULE" of the listing's rule with that action.
std::string RuleText(const Selection& selection, int32_t action);
const CgGrammarRule* RuleOfAction(const Selection& selection, int32_t action);

// The terminal's name and number, "ADD16(183)".
std::string TerminalText(const Selection& selection, int32_t terminal);

// Reduces the tree to `goal` and calls `visit(node index, goal, derivation, depth)` for each
// node in the order the rewriter reduces them (the operands first).
template <class Visit>
void Reduce(const Selection& selection, const std::vector<LabelledNode>& nodes, int32_t goal, Visit visit) {
  struct Item {
    size_t node;
    int32_t goal, derivation, depth;
    bool childrenDone;
  };
  std::vector<Item> stack{{nodes.size() - 1, goal, -1, 0, false}};
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    if (item.childrenDone) {
      visit(item.node, item.goal, item.derivation, item.depth);
      continue;
    }
    const LabelledNode& n = nodes[item.node];
    int32_t goals[2] = {-1, -1};
    item.derivation = selection.table.Rule(n.state, item.goal, goals[0], goals[1]);
    if (item.derivation < 0)
      throw Failure{3, "Cannot reduce to goal " + std::string(selection.listing.goalNames[item.goal]) + ": node " +
                           std::to_string(item.node) + " " + TerminalText(selection, n.terminal) + " in state " +
                           std::to_string(n.state)};
    item.childrenDone = true;
    stack.push_back(item);
    // Pushed last is reduced first.
    std::vector<int> order = {0, 1};
    if (n.op2First) order = {1, 0};
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if (size_t(*it) < n.operands.size()) stack.push_back({n.operands[*it], goals[*it], -1, item.depth + 1, false});
  }
}

}  // namespace cgscript
