// The constraints that keep the STM8 grammar's rules sound, checked over the grammar file: what
// each rule's operands can be follows from the rules that derive their goals, so a new rule that
// lets a forbidden operand reach one of them fails here by the rule's number.
#include "tools/selgen/SelGrammar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

class Stm8GrammarConstraintsTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::ifstream in(STM8_GRAMMAR);
    ASSERT_TRUE(in) << STM8_GRAMMAR;
    g = selgen::ReadGrammar(in, STM8_GRAMMAR);
  }

  int32_t Goal(const std::string& name) const {
    for (const selgen::Goal& goal : g.goals)
      if (goal.name == name) return goal.number;
    ADD_FAILURE() << "no goal " << name;
    return -1;
  }
  std::vector<const selgen::Rule*> Rows(int32_t action) const {
    std::vector<const selgen::Rule*> rows;
    for (const selgen::Rule& rule : g.rules)
      if (rule.action == action) rows.push_back(&rule);
    return rows;
  }

  // The goals `goal` is derived from by chain rules, itself included.
  std::set<int32_t> ChainedFrom(int32_t goal) const {
    std::set<int32_t> goals{goal};
    for (bool grown = true; grown;) {
      grown = false;
      for (const selgen::Rule& rule : g.rules)
        if (rule.IsChain() && goals.count(rule.goal) && goals.insert(rule.from).second) grown = true;
    }
    return goals;
  }
  // The terminals of the trees a goal is made of at its root: the base rules deriving it or a
  // goal it chains from.
  std::set<std::string> RootTerminals(int32_t goal) const {
    std::set<std::string> names;
    const std::set<int32_t> goals = ChainedFrom(goal);
    for (const selgen::Rule& rule : g.rules)
      if (!rule.IsChain() && goals.count(rule.goal)) names.insert(g.terminals[rule.terminal].name);
    return names;
  }

  selgen::Grammar g;
};

TEST_F(Stm8GrammarConstraintsTest, AVolatileReadIsNoPatternOfAnotherRule) {
  for (const selgen::Rule& rule : g.rules) {
    if (rule.action >= 0 || rule.IsChain()) continue;
    const std::string& name = g.terminals[rule.terminal].name;
    EXPECT_NE(name.rfind("VLD", 0), 0u) << g.RuleText(rule);
    EXPECT_EQ(name.find("VFARLD"), std::string::npos) << g.RuleText(rule);
    EXPECT_EQ(name.find("VHUGELD"), std::string::npos) << g.RuleText(rule);
  }
}

TEST_F(Stm8GrammarConstraintsTest, EachRuleTakesOnlyTheOperandsItIsSoundFor) {
  const struct {
    std::vector<int32_t> actions;
    size_t operand;
    std::set<std::string> terminals;
    const char* why;
  } cases[] = {
      {{520, 523, 526}, 1, {"K8_8"}, "a long from memory shifted by whole bytes"},
      {{521, 524, 527}, 1, {"K8_16"}, "a long from memory shifted by whole bytes"},
      {{522, 525, 528}, 1, {"K8_24"}, "a long from memory shifted by whole bytes"},
      {{583}, 1, {"K32_0"}, "the sign of the top byte answers an ordering against zero only"},
  };
  for (const auto& c : cases)
    for (int32_t action : c.actions) {
      ASSERT_FALSE(Rows(action).empty()) << action;
      for (const selgen::Rule* rule : Rows(action))
        EXPECT_EQ(RootTerminals(rule->children.at(c.operand)), c.terminals) << action << ": " << c.why;
    }
}

// BTJT and BTJF name the mask's one set bit: only constants of one set bit reach the mask.
TEST_F(Stm8GrammarConstraintsTest, ABitBranchMasksWithOneBitOnly) {
  const std::set<std::string> oneBit = {"K8_1", "K8_2", "K8_8", "K8_16", "K8_BIT"};
  std::set<int32_t> tests;
  for (int32_t action : {647, 648})
    for (const selgen::Rule* rule : Rows(action)) tests.insert(rule->children.at(0));
  ASSERT_FALSE(tests.empty());
  size_t masks = 0;
  for (const selgen::Rule& test : g.rules) {
    if (!tests.count(test.goal) || test.IsChain()) continue;
    for (const selgen::Rule& masked : g.rules) {
      if (masked.IsChain() || masked.goal != test.children.at(0)) continue;
      ++masks;
      for (const std::string& terminal : RootTerminals(masked.children.at(1)))
        EXPECT_TRUE(oneBit.count(terminal)) << g.RuleText(masked) << ": mask " << terminal;
    }
  }
  EXPECT_GT(masks, 0u);
}

TEST_F(Stm8GrammarConstraintsTest, AnOrderedCompareNeverSwapsItsOperands) {
  const std::set<std::string> ordered = {"CMP8", "CMP16", "CMP24", "CMP32", "CMPS32", "CMP32S",
                                         "FGE",  "FLT",   "FGES",  "FLTS"};
  size_t seen = 0;
  for (const selgen::Rule& rule : g.rules) {
    if (rule.IsChain() || !ordered.count(g.terminals[rule.terminal].name)) continue;
    ++seen;
    EXPECT_NE(rule.propagation, selgen::Propagation::kSwappedChildren) << g.RuleText(rule);
  }
  EXPECT_GT(seen, 10u);
}

// A rule that changes its operand's register in place takes a copy: no goal it changes is ever
// a register variable's own node passed on.
TEST_F(Stm8GrammarConstraintsTest, AnInPlaceRuleNeverChangesARegisterVariable) {
  std::set<int32_t> variables;
  for (const char* name : {"rv8", "rv16", "rv24", "rv32"}) variables.insert(Goal(name));
  for (bool grown = true; grown;) {
    grown = false;
    for (const selgen::Rule& rule : g.rules) {
      const bool passes = rule.propagation == selgen::Propagation::kValue ||
                          rule.propagation == selgen::Propagation::kFirstChildValue ||
                          rule.emission == "Stm8EmitSameSize";
      if (!passes || variables.count(rule.goal)) continue;
      const int32_t from = rule.IsChain() ? rule.from : rule.children.empty() ? -1 : rule.children[0];
      if (from >= 0 && variables.count(from)) grown = variables.insert(rule.goal).second || grown;
    }
  }
  for (int32_t action : {328, 329, 390, 391, 410, 411, 412, 413, 473, 474, 540, 541}) {
    ASSERT_FALSE(Rows(action).empty()) << action;
    for (const selgen::Rule* rule : Rows(action)) {
      const int32_t changed = rule->IsChain() ? rule->from : rule->children.at(rule->action == 328 || rule->action == 329 ? 1 : 0);
      EXPECT_FALSE(variables.count(changed)) << action << ": " << g.RuleText(*rule) << " changes "
                                             << g.goals[changed].name;
    }
  }
}

TEST_F(Stm8GrammarConstraintsTest, TheRemainingOperandRulesHold) {
  // The interrupt state is written from A.
  for (const selgen::Rule* rule : Rows(724)) {
    for (const selgen::Rule& state : g.rules) {
      if (state.IsChain() || state.goal != rule->children.at(0)) continue;
      EXPECT_EQ(state.children.at(1), Goal("a")) << g.RuleText(state);
    }
  }
  // An argument pushed from memory is read at a constant address, which costs nothing to make.
  for (int32_t action : {670, 671, 672, 673})
    for (const selgen::Rule* rule : Rows(action))
      for (const selgen::Rule& read : g.rules) {
        if (read.IsChain() || read.goal != rule->children.at(1)) continue;
        for (const selgen::Rule& address : g.rules) {
          if (!ChainedFrom(read.children.at(0)).count(address.goal)) continue;
          EXPECT_EQ(address.cost, selgen::Cost{}) << action << ": " << g.RuleText(address);
        }
      }
  // The MUL form of a 16-bit product by a constant multiplies only a low byte: it has no row.
  EXPECT_TRUE(Rows(433).empty());
  EXPECT_TRUE(g.terminals.size() <= 232 || g.terminals[232].name.empty());
}

}  // namespace
