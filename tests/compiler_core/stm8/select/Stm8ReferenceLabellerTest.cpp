// The generated STM8 table against the grammar itself: random trees of the grammar's sorts are
// labelled and reduced to goal 0 by the table and costed by a direct dynamic-programming labeller
// over the grammar's rules; both must find derivations of the same cost, and the table must
// never miss a state or a goal that the grammar reaches.
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/codegen/CodegenConsoleFixture.h"
#include "tools/selgen/SelGrammar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <random>

namespace {

using selgen::Cost;

struct Node {
  int32_t terminal;
  std::vector<size_t> operands;  // indices of earlier nodes
};

class Stm8ReferenceLabellerTest : public CodegenConsoleFixture {
protected:
  void SetUp() override {
    CodegenConsoleFixture::SetUp();
    std::ifstream in(STM8_GRAMMAR);
    ASSERT_TRUE(in) << STM8_GRAMMAR;
    grammar = selgen::ReadGrammar(in, STM8_GRAMMAR);
    for (const selgen::Terminal& t : grammar.terminals)
      if (!t.name.empty()) bySort[t.sort].push_back(t.number);
    for (const selgen::Rule& rule : grammar.rules)
      if (rule.action >= 0) byAction[rule.action] = &rule;
  }

  static std::vector<std::string> Alternatives(const std::string& sorts) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t bar; (bar = sorts.find('|', start)) != std::string::npos; start = bar + 1)
      out.push_back(sorts.substr(start, bar - start));
    out.push_back(sorts.substr(start));
    return out;
  }

  // A random tree of `sort` in post-order; at `depth` 0 only the sort's smallest terminals.
  size_t Grow(const std::string& sort, int depth, std::mt19937& random, std::vector<Node>& nodes) {
    const std::vector<int32_t>& choices = bySort.at(sort);
    int least = 3;
    for (int32_t t : choices) least = std::min(least, grammar.terminals[t].Arity());
    // Above the depth limit the operators come three times in four, so that the trees nest.
    const bool deeper = depth > 0 && random() % 4 != 0;
    std::vector<int32_t> allowed, operators;
    for (int32_t t : choices) {
      if (grammar.terminals[t].Arity() == least || depth > 0) allowed.push_back(t);
      if (grammar.terminals[t].Arity() > least) operators.push_back(t);
    }
    if (deeper && !operators.empty()) allowed = operators;
    const selgen::Terminal& t = grammar.terminals[allowed[random() % allowed.size()]];
    Node node{t.number, {}};
    for (const std::string& childSorts : t.childSorts) {
      const std::vector<std::string> sorts = Alternatives(childSorts);
      node.operands.push_back(Grow(sorts[random() % sorts.size()], depth - 1, random, nodes));
    }
    nodes.push_back(node);
    return nodes.size() - 1;
  }

  // The cheapest cost of every goal per node, straight from the rules.
  std::vector<std::vector<std::optional<Cost>>> Reference(const std::vector<Node>& nodes) const {
    const size_t goals = grammar.goals.size();
    std::vector<std::vector<std::optional<Cost>>> best(nodes.size(), std::vector<std::optional<Cost>>(goals));
    for (size_t i = 0; i < nodes.size(); ++i) {
      std::vector<std::optional<Cost>>& own = best[i];
      auto offer = [&](int32_t goal, Cost cost) {
        if (!own[goal] || cost < *own[goal]) own[goal] = cost;
      };
      for (const selgen::Rule& rule : grammar.rules) {
        if (rule.IsChain() || rule.terminal != nodes[i].terminal) continue;
        Cost cost = rule.cost;
        bool possible = true;
        for (size_t p = 0; p < rule.children.size(); ++p) {
          const std::optional<Cost>& child = best[nodes[i].operands[p]][rule.children[p]];
          possible = possible && child.has_value();
          if (child) cost = cost + *child;
        }
        if (possible) offer(rule.goal, cost);
      }
      for (bool changed = true; changed;) {
        changed = false;
        for (const selgen::Rule& rule : grammar.rules) {
          if (!rule.IsChain() || !own[rule.from]) continue;
          const Cost cost = *own[rule.from] + rule.cost;
          if (own[rule.goal] && !(cost < *own[rule.goal])) continue;
          own[rule.goal] = cost;
          changed = true;
        }
      }
    }
    return best;
  }

  // The cost of the table's reduction of the tree to `goal`; nullopt when it finds none.
  std::optional<Cost> TableCost(const std::vector<Node>& nodes, const std::vector<int32_t>& states) const {
    const TCgTable_P01& table = TCgTable_P01::Instance();
    Cost total;
    std::vector<std::pair<size_t, int32_t>> work{{nodes.size() - 1, 0}};
    while (!work.empty()) {
      const auto [node, goal] = work.back();
      work.pop_back();
      int32_t goals[2] = {-1, -1};
      int32_t d = table.Rule(states[node], goal, goals[0], goals[1]);
      if (d < 0) return std::nullopt;
      for (; d >= table.Automaton().shapeCount; d = table.InnerRule(d))
        total = total + byAction.at(table.RuleAction(d))->cost;
      for (size_t p = 0; p < nodes[node].operands.size(); ++p) work.emplace_back(nodes[node].operands[p], goals[p]);
    }
    return total;
  }

  selgen::Grammar grammar;
  std::map<std::string, std::vector<int32_t>> bySort;
  std::map<int32_t, const selgen::Rule*> byAction;
};

TEST_F(Stm8ReferenceLabellerTest, RandomTreesCostTheSameAsTheDirectLabeller) {
  const TCgTable_P01& table = TCgTable_P01::Instance();
  std::mt19937 random(105);
  size_t binary = 0, additions = 0;
  std::map<int32_t, size_t> uses;  // trees per terminal of two operands
  for (int tree = 0; tree < 200000; ++tree) {
    std::vector<Node> nodes;
    Grow(grammar.startSort, 1 + tree % 6, random, nodes);
    bool hasBinary = false;
    for (const Node& n : nodes) {
      additions += n.terminal == Stm8Terminals::ADD16 ? 1 : 0;
      if (n.operands.size() == 2) ++uses[n.terminal];
      hasBinary = hasBinary || n.operands.size() == 2;
    }
    binary += hasBinary ? 1 : 0;
    std::vector<int32_t> states;
    for (const Node& n : nodes) {
      int32_t state = -1;
      if (n.operands.empty()) state = table.Transition0(n.terminal);
      if (n.operands.size() == 1) state = table.Transition1(n.terminal, states[n.operands[0]]);
      if (n.operands.size() == 2) state = table.Transition2(n.terminal, states[n.operands[0]], states[n.operands[1]]);
      ASSERT_GE(state, 0) << "tree " << tree << ": Illegal state at terminal " << n.terminal;
      states.push_back(state);
    }
    const std::optional<Cost> reference = Reference(nodes).back()[0];
    ASSERT_TRUE(reference.has_value()) << "tree " << tree << ": the grammar itself cannot reduce it";
    const std::optional<Cost> found = TableCost(nodes, states);
    ASSERT_TRUE(found.has_value()) << "tree " << tree << ": Cannot reduce to goal";
    ASSERT_EQ(found->bytes, reference->bytes) << "tree " << tree;
    ASSERT_EQ(found->cycles, reference->cycles) << "tree " << tree;
  }
  // The trees are not trivial: most have a node of two operands, and every terminal of two
  // operands the sorts reach is among them many times (word additions, the terminal with the
  // most operand sorts, too).
  EXPECT_GT(binary, 50000u) << additions << " additions";
  EXPECT_GT(additions, 5000u) << binary << " trees with two operands somewhere";
  for (const auto& [terminal, count] : uses) EXPECT_GT(count, 1000u) << grammar.terminals[terminal].name;
}

}  // namespace
