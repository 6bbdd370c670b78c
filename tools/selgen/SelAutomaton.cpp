// The automaton's construction and its checks. States and classes are numbered in the order the
// worklist finds them, and every iteration runs over rules, goals and states in their numbered
// order, so that two runs give the same tables.
#include "tools/selgen/SelAutomaton.h"

#include <algorithm>
#include <deque>
#include <set>
#include <tuple>

namespace selgen {

namespace {

constexpr int64_t kCostLimit = int64_t(1) << 40;

// An operand position names one sort or several, "v8|v16".
bool SortAdmits(const std::string& sorts, const std::string& sort) {
  size_t start = 0;
  for (;;) {
    const size_t bar = sorts.find('|', start);
    if (sorts.compare(start, bar == std::string::npos ? std::string::npos : bar - start, sort) == 0) return true;
    if (bar == std::string::npos) return false;
    start = bar + 1;
  }
}

using ItemKey = std::vector<std::tuple<bool, int64_t, int64_t, int32_t>>;

ItemKey KeyOf(const std::vector<Item>& items, bool withRules) {
  ItemKey key;
  key.reserve(items.size());
  for (const Item& item : items)
    key.emplace_back(item.present, item.cost.bytes, item.cost.cycles, withRules ? item.rule : -1);
  return key;
}

class Builder {
 public:
  Builder(const Grammar& grammar, const AutomatonLimits& limits)
      : g_(grammar), limits_(limits), goalCount_(int32_t(grammar.goals.size())) {
    base_.resize(g_.terminals.size());
    for (const Rule& rule : g_.rules) {
      if (rule.IsChain())
        chains_.push_back(&rule);
      else
        base_[rule.terminal].push_back(&rule);
    }
    a_.operators.resize(g_.terminals.size());
    for (size_t t = 0; t < g_.terminals.size(); ++t) {
      const Terminal& terminal = g_.terminals[t];
      for (int p = 0; p < terminal.Arity(); ++p) {
        Position& position = PositionOf(int32_t(t), p);
        position.relevant.assign(goalCount_, false);
        for (const Rule* rule : base_[t]) position.relevant[rule->children[p]] = true;
        position.classes.emplace_back();  // class 0: cannot be that operand
      }
    }
  }

  Automaton Build() {
    CheckGoalsDerived();
    for (size_t t = 0; t < g_.terminals.size(); ++t)
      if (!g_.terminals[t].name.empty() && g_.terminals[t].Arity() == 0)
        a_.operators[t].transitions[{0, 0}] = Transition(int32_t(t), nullptr, nullptr);
    while (!queue_.empty()) {
      const int32_t state = queue_.front();
      queue_.pop_front();
      Classify(state);
    }
    for (Operator& op : a_.operators)
      for (Position* position : {&op.first, &op.second}) position->classOf.resize(a_.states.size(), 0);
    CheckTerminalsHaveStates();
    CheckSorts();
    CheckStart();
    BuildDerivations();
    CheckChildGoals();
    return std::move(a_);
  }

 private:
  Position& PositionOf(int32_t terminal, int p) {
    return p == 0 ? a_.operators[terminal].first : a_.operators[terminal].second;
  }

  [[noreturn]] void Fail(const std::string& text) const { throw GrammarError{g_.file + ": " + text}; }

  std::string StateText(int32_t state) const {
    const State& s = a_.states[state];
    std::string text = "state " + std::to_string(state) + " (" + g_.terminals[s.terminal].name + ":";
    for (int32_t goal = 0; goal < goalCount_; ++goal)
      if (s.items[goal].present)
        text += " " + g_.goals[goal].name + "+" + std::to_string(s.items[goal].cost.bytes) + "/" +
                std::to_string(s.items[goal].cost.cycles);
    return text + ")";
  }

  // Chain rules until nothing improves, then the cheapest goal becomes cost 0.
  bool CloseAndNormalize(int32_t terminal, std::vector<Item>& items) const {
    for (int32_t round = 0;; ++round) {
      bool changed = false;
      for (const Rule* chain : chains_) {
        const Item& from = items[chain->from];
        if (!from.present) continue;
        const Cost cost = from.cost + chain->cost;
        Item& to = items[chain->goal];
        if (to.present && !(cost < to.cost)) continue;
        to = {true, cost, chain->index};
        changed = true;
      }
      if (!changed) break;
      if (round > goalCount_) Fail("the chain rules of terminal " + g_.terminals[terminal].name + " do not settle");
    }
    const Item* cheapest = nullptr;
    for (const Item& item : items)
      if (item.present && (!cheapest || item.cost < cheapest->cost)) cheapest = &item;
    if (!cheapest) return false;
    const Cost base = cheapest->cost;
    for (Item& item : items) {
      if (!item.present) continue;
      item.cost = item.cost - base;
      if (item.cost.bytes > kCostLimit || item.cost.cycles > kCostLimit || item.cost.cycles < -kCostLimit)
        Fail("a cost overflows in a state of terminal " + g_.terminals[terminal].name);
    }
    return true;
  }

  int32_t Transition(int32_t terminal, const std::vector<Item>* first, const std::vector<Item>* second) {
    std::vector<Item> items(goalCount_);
    for (const Rule* rule : base_[terminal]) {
      Cost cost = rule->cost;
      if (first) {
        const Item& child = (*first)[rule->children[0]];
        if (!child.present) continue;
        cost = cost + child.cost;
      }
      if (second) {
        const Item& child = (*second)[rule->children[1]];
        if (!child.present) continue;
        cost = cost + child.cost;
      }
      Item& item = items[rule->goal];
      if (!item.present || cost < item.cost) item = {true, cost, rule->index};
    }
    if (!CloseAndNormalize(terminal, items)) return -1;
    return Intern(terminal, std::move(items));
  }

  int32_t Intern(int32_t terminal, std::vector<Item> items) {
    auto [found, added] = stateIds_.emplace(std::make_pair(terminal, KeyOf(items, true)), int32_t(a_.states.size()));
    if (!added) return found->second;
    a_.states.push_back({terminal, std::move(items)});
    if (a_.states.size() > limits_.maxStates) FailTooManyStates();
    queue_.push_back(found->second);
    return found->second;
  }

  [[noreturn]] void FailTooManyStates() const {
    std::vector<int32_t> order(a_.states.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int32_t(i);
    auto size = [&](int32_t s) {
      return std::count_if(a_.states[s].items.begin(), a_.states[s].items.end(), [](const Item& i) { return i.present; });
    };
    std::stable_sort(order.begin(), order.end(), [&](int32_t x, int32_t y) { return size(x) > size(y); });
    std::string text = "more than " + std::to_string(limits_.maxStates) + " states; the largest:";
    for (size_t i = 0; i < order.size() && i < 5; ++i) text += "\n  " + StateText(order[i]);
    Fail(text);
  }

  void Classify(int32_t state) {
    for (size_t t = 0; t < g_.terminals.size(); ++t) {
      const int arity = g_.terminals[t].Arity();
      for (int p = 0; p < arity; ++p) {
        Position& position = PositionOf(int32_t(t), p);
        std::vector<Item> projection(goalCount_);
        const Item* cheapest = nullptr;
        for (int32_t goal = 0; goal < goalCount_; ++goal) {
          const Item& item = a_.states[state].items[goal];
          if (!position.relevant[goal] || !item.present) continue;
          projection[goal] = {true, item.cost, -1};
          if (!cheapest || item.cost < cheapest->cost) cheapest = &item;
        }
        if (position.classOf.size() <= size_t(state)) position.classOf.resize(state + 1, 0);
        if (!cheapest) continue;
        const Cost base = cheapest->cost;
        for (Item& item : projection)
          if (item.present) item.cost = item.cost - base;
        auto& ids = classIds_[{int32_t(t), p}];
        auto [found, added] = ids.emplace(KeyOf(projection, false), int32_t(position.classes.size()));
        position.classOf[state] = found->second;
        if (!added) continue;
        if (int(position.classes.size()) > limits_.maxClasses)
          Fail("terminal " + g_.terminals[t].name + ": more than " + std::to_string(limits_.maxClasses) +
               " classes of operand " + std::to_string(p + 1));
        position.classes.push_back(std::move(projection));
        AddTransitions(int32_t(t), p, found->second);
      }
    }
  }

  // The transitions a new class of operand p opens, with every class of the other operand.
  void AddTransitions(int32_t terminal, int p, int32_t cls) {
    Operator& op = a_.operators[terminal];
    if (g_.terminals[terminal].Arity() == 1) {
      const std::vector<Item> child = op.first.classes[cls];
      op.transitions[{cls, 0}] = Transition(terminal, &child, nullptr);
      return;
    }
    const Position& other = p == 0 ? op.second : op.first;
    for (int32_t o = 1; o < int32_t(other.classes.size()); ++o) {
      const int32_t first = p == 0 ? cls : o;
      const int32_t second = p == 0 ? o : cls;
      // Copies: a new state may add classes and move the vectors.
      const std::vector<Item> a = a_.operators[terminal].first.classes[first];
      const std::vector<Item> b = a_.operators[terminal].second.classes[second];
      const int32_t state = Transition(terminal, &a, &b);
      a_.operators[terminal].transitions[{first, second}] = state;
    }
  }

  void CheckGoalsDerived() const {
    std::vector<bool> derived(goalCount_, false);
    for (const Rule& rule : g_.rules) derived[rule.goal] = true;
    for (int32_t goal = 0; goal < goalCount_; ++goal)
      if (!derived[goal] && !g_.goals[goal].pending)
        Fail("goal " + g_.goals[goal].name + " (" + std::to_string(goal) + ") is derived by no rule");
  }

  void CheckTerminalsHaveStates() const {
    for (size_t t = 0; t < g_.terminals.size(); ++t) {
      const Terminal& terminal = g_.terminals[t];
      if (terminal.name.empty()) continue;
      bool any = false;
      for (auto [classes, state] : a_.operators[t].transitions) any = any || state >= 0;
      if (any) continue;
      if (terminal.Arity() == 0) Fail("terminal " + terminal.name + " (" + std::to_string(t) + ") has no leaf state");
      Fail("terminal " + terminal.name + " (" + std::to_string(t) + ") has no state");
    }
  }

  // Every state of an operand's sort must be an operand some rule takes, and every pair of
  // such operands must meet a rule: a tree the sorts allow never fails to label.
  void CheckSorts() const {
    for (size_t t = 0; t < g_.terminals.size(); ++t) {
      const Terminal& terminal = g_.terminals[t];
      const Operator& op = a_.operators[t];
      std::vector<std::set<int32_t>> admitted(terminal.Arity());
      std::vector<std::map<int32_t, int32_t>> example(terminal.Arity());
      for (int p = 0; p < terminal.Arity(); ++p) {
        const Position& position = p == 0 ? op.first : op.second;
        for (size_t s = 0; s < a_.states.size(); ++s) {
          if (!SortAdmits(terminal.childSorts[p], g_.terminals[a_.states[s].terminal].sort)) continue;
          const int32_t cls = position.classOf[s];
          if (cls == 0)
            Fail("terminal " + terminal.name + ": operand " + std::to_string(p + 1) + " in " + StateText(int32_t(s)) +
                 " reaches none of the goals its rules take");
          admitted[p].insert(cls);
          example[p].emplace(cls, int32_t(s));
        }
      }
      if (terminal.Arity() == 1) {
        for (int32_t c : admitted[0])
          if (op.transitions.at({c, 0}) < 0)
            Fail("terminal " + terminal.name + ": no rule takes an operand in " + StateText(example[0].at(c)));
      }
      if (terminal.Arity() == 2) {
        for (int32_t c1 : admitted[0])
          for (int32_t c2 : admitted[1])
            if (op.transitions.at({c1, c2}) < 0)
              Fail("terminal " + terminal.name + ": no rule takes a first operand in " + StateText(example[0].at(c1)) +
                   " with a second in " + StateText(example[1].at(c2)));
      }
    }
  }

  void CheckStart() const {
    for (size_t s = 0; s < a_.states.size(); ++s)
      if (g_.terminals[a_.states[s].terminal].sort == g_.startSort && !a_.states[s].items[0].present)
        Fail(StateText(int32_t(s)) + " cannot be reduced to goal " + g_.goals[0].name);
  }

  void CheckChildGoals() const {
    std::vector<bool> derivable(goalCount_, false);
    for (const State& state : a_.states)
      for (int32_t goal = 0; goal < goalCount_; ++goal) derivable[goal] = derivable[goal] || state.items[goal].present;
    for (const Rule& rule : g_.rules)
      for (int32_t child : rule.children)
        if (!derivable[child])
          Fail("line " + std::to_string(rule.line) + ": rule " + g_.RuleText(rule) + ": child goal " +
               g_.goals[child].name + " is derivable from no state");
  }

  int32_t Step(int32_t action, int32_t inner) {
    auto [found, added] = steps_.emplace(std::make_pair(action, inner), int32_t(a_.derivations.size()));
    if (added) a_.derivations.push_back({action + 1, inner + 1});
    return found->second;
  }

  void BuildDerivations() {
    std::map<std::pair<int32_t, int32_t>, int32_t> shapes;
    std::vector<int32_t> shapeOf(g_.rules.size(), -1);
    auto shape = [&](int32_t first, int32_t second) {
      auto [found, added] = shapes.emplace(std::make_pair(first, second), int32_t(a_.derivations.size()));
      if (added) a_.derivations.push_back({first, second});
      return found->second;
    };
    shape(0, 0);
    for (const Rule& rule : g_.rules) {
      if (rule.IsChain()) continue;
      shapeOf[rule.index] = shape(rule.children.size() > 0 ? rule.children[0] + 1 : 0,
                                  rule.children.size() > 1 ? rule.children[1] + 1 : 0);
    }
    a_.shapeCount = int32_t(a_.derivations.size());
    a_.ruleUsed.assign(g_.rules.size(), false);
    a_.stateDerivations.assign(a_.states.size(), std::vector<int32_t>(goalCount_, -1));
    for (size_t s = 0; s < a_.states.size(); ++s) {
      const State& state = a_.states[s];
      for (int32_t goal = 0; goal < goalCount_; ++goal) {
        if (!state.items[goal].present) continue;
        std::vector<const Rule*> chain;  // outermost first
        int32_t current = goal;
        while (g_.rules[state.items[current].rule].IsChain()) {
          const Rule* rule = &g_.rules[state.items[current].rule];
          chain.push_back(rule);
          current = rule->from;
          if (int32_t(chain.size()) > goalCount_) Fail("the chain rules of " + StateText(int32_t(s)) + " form a cycle");
        }
        const Rule& base = g_.rules[state.items[current].rule];
        a_.ruleUsed[base.index] = true;
        int32_t derivation = shapeOf[base.index];
        if (base.action >= 0) derivation = Step(base.action, derivation);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
          a_.ruleUsed[(*it)->index] = true;
          if ((*it)->action >= 0) derivation = Step((*it)->action, derivation);
        }
        a_.stateDerivations[s][goal] = derivation;
      }
    }
    for (const Rule& rule : g_.rules)
      if (rule.never && a_.ruleUsed[rule.index])
        Fail("line " + std::to_string(rule.line) + ": rule " + g_.RuleText(rule) +
             " must never be chosen, but a derivation takes it");
  }

  const Grammar& g_;
  AutomatonLimits limits_;
  int32_t goalCount_;
  Automaton a_;
  std::vector<std::vector<const Rule*>> base_;
  std::vector<const Rule*> chains_;
  std::map<std::pair<int32_t, ItemKey>, int32_t> stateIds_;
  std::map<std::pair<int32_t, int>, std::map<ItemKey, int32_t>> classIds_;
  std::map<std::pair<int32_t, int32_t>, int32_t> steps_;
  std::deque<int32_t> queue_;
};

}  // namespace

Automaton BuildAutomaton(const Grammar& grammar, const AutomatonLimits& limits) {
  return Builder(grammar, limits).Build();
}

}  // namespace selgen
