// The grammar file, line by line: a directive word, then its fields. "#" starts a comment; in a
// rule, ";" starts the rule's own comment, which the generated listing keeps.
#include "tools/selgen/SelGrammar.h"

#include <cctype>
#include <set>
#include <sstream>

namespace selgen {

namespace {

// Turns grammar text into a checked Grammar. ReadGrammar cuts each input line into tokens with a
// Line, hands the non-empty ones to a single Reader, and has the Reader run Check once the input
// ends. The Reader fills the Grammar it holds by reference and keeps name maps beside it,
// resolving names to numbers as they are read; a terminal, goal, unit or register must therefore
// stand above the lines that use it. Problems are thrown as GrammarError, so the first one ends
// the reading. Grammar::RuleText goes the other way and renders a stored rule as text.
class Line {
 public:
  Line(const std::string& text, const std::string& file, int number) : file_(file), number_(number) {
    size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      // Everything from '#' on is dropped, even a ';' behind it, while a '#' behind a ';' stays in
      // the comment: "; a # b" gives "a # b".
      if (c == '#') break;
      if (c == ';') {
        comment_ = Trim(text.substr(i + 1));
        break;
      }
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i;
        continue;
      }
      // These characters are tokens by themselves, so spacing around them is free: "r=ADD(r)" and
      // "r = ADD ( r )" both give r, =, ADD, (, r and ).
      if (std::string("()<>,=").find(c) != std::string::npos) {
        tokens_.push_back(std::string(1, c));
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
             std::string("()<>,=;#").find(text[end]) == std::string::npos)
        ++end;
      tokens_.push_back(text.substr(i, end - i));
      i = end;
    }
  }

  bool Empty() const { return tokens_.empty(); }
  bool AtEnd() const { return next_ >= tokens_.size(); }
  // At the end this returns a lasting empty string. Tokens are never empty, so a caller may
  // compare the result without testing AtEnd first, and Accept then answers false.
  const std::string& Peek() const {
    static const std::string none;
    return AtEnd() ? none : tokens_[next_];
  }
  std::string Word(const char* what) {
    if (AtEnd()) Fail(std::string("expected ") + what);
    return tokens_[next_++];
  }
  void Expect(const char* token) {
    if (Word(token) != token) Fail(std::string("expected '") + token + "'");
  }
  bool Accept(const char* token) {
    if (Peek() != token) return false;
    ++next_;
    return true;
  }
  int64_t Number(const char* what) {
    const std::string word = Word(what);
    // Nine digits at most keep the value at or below 999999999, which fits int32_t, so the
    // callers' casts lose nothing. A sign is not a digit, so negative numbers are refused and stay
    // free to mean "not set" in the grammar.
    if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
      Fail(std::string("expected ") + what + ", not '" + word + "'");
    return std::stoll(word);
  }
  void ExpectEnd() {
    if (!AtEnd()) Fail("unexpected '" + Peek() + "'");
  }
  const std::string& Comment() const { return comment_; }
  int Number() const { return number_; }
  [[noreturn]] void Fail(const std::string& text) const {
    throw GrammarError{file_ + ":" + std::to_string(number_) + ": " + text};
  }

 private:
  static std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
  }

  std::string file_;
  int number_;
  std::vector<std::string> tokens_;
  size_t next_ = 0;
  std::string comment_;
};

class Reader {
 public:
  explicit Reader(Grammar& grammar) : g_(grammar) {}

  void Read(Line& line) {
    const std::string word = line.Word("a directive");
    if (word == "start") {
      g_.startSort = line.Word("a sort");
    } else if (word == "order-default") {
      // The default is copied into a terminal when that terminal is read, so it affects only the
      // terminals further down.
      g_.defaultOrder = int32_t(line.Number("an order"));
    } else if (word == "terminal") {
      ReadTerminal(line);
    } else if (word == "goal") {
      ReadGoal(line);
    } else if (word == "units") {
      while (!line.AtEnd()) AddUnit(line, line.Word("a unit"));
    } else if (word == "register") {
      ReadRegister(line);
    } else if (word == "class") {
      ReadClass(line);
    } else if (word == "regvar") {
      const int32_t terminal = TerminalNamed(line, line.Word("a terminal"));
      // The class is only stored as a number here. Check tests it after the last line, so the
      // class itself may be declared later; the terminal may not.
      const int32_t cls = int32_t(line.Number("a class"));
      if (!g_.regvars.emplace(terminal, cls).second) line.Fail("register-variable terminal given twice");
    } else if (word == "rule") {
      ReadRule(line);
    } else {
      line.Fail("unknown directive '" + word + "'");
    }
    // The branches stop after the last field they know, so a stray or misplaced word is caught
    // here for all of them.
    line.ExpectEnd();
  }

  // Holds the tests that need the whole file: gaps in the numbering and references by number,
  // which may point forward. It names the file without a line.
  void Check(const std::string& file) {
    auto fail = [&](const std::string& text) { throw GrammarError{file + ": " + text}; };
    // Numbers index the vector directly, so a skipped number leaves a filler entry. With goals 0
    // and 2 declared the vector has three entries, and entry 1, its number still negative, is
    // reported.
    for (size_t i = 0; i < g_.goals.size(); ++i)
      if (g_.goals[i].number < 0) fail("goal " + std::to_string(i) + " is not declared");
    if (g_.goals.empty()) fail("no goals");
    for (size_t i = 0; i < g_.classes.size(); ++i) {
      const RegisterClass& c = g_.classes[i];
      if (c.number < 0) fail("class " + std::to_string(i) + " is not declared");
      if (c.replacement < 0 || c.replacement >= int32_t(g_.classes.size()))
        fail("class " + c.name + ": replacement class " + std::to_string(c.replacement) + " is no class");
    }
    if (!g_.regvars.empty()) {
      // The map iterates in ascending terminal order, so counting up from the first key finds any
      // hole: 40, 41, 43 fails at 43, where 42 was expected.
      int32_t expected = g_.regvars.begin()->first;
      for (auto [terminal, cls] : g_.regvars) {
        if (terminal != expected++) fail("the register-variable terminals are not one range");
        if (g_.terminals[terminal].Arity() != 0) fail("register-variable terminal " + g_.terminals[terminal].name +
                                                      " has operands");
        if (cls < 0 || cls >= int32_t(g_.classes.size()))
          fail("register-variable terminal " + g_.terminals[terminal].name + ": no class " + std::to_string(cls));
      }
    }
  }

 private:
  void ReadTerminal(Line& line) {
    Terminal t;
    t.line = line.Number();
    t.number = int32_t(line.Number("a terminal number"));
    t.name = line.Word("a terminal name");
    t.sort = line.Word("a sort");
    t.order = g_.defaultOrder;
    if (line.Accept("(")) {
      t.childSorts.push_back(line.Word("a sort"));
      if (line.Accept(",")) t.childSorts.push_back(line.Word("a sort"));
      line.Expect(")");
    }
    if (line.Accept("order")) t.order = int32_t(line.Number("an order"));
    if (t.number > 32000) line.Fail("terminal number too large");
    if (terminalNames_.count(t.name)) line.Fail("terminal " + t.name + " declared twice");
    // Terminals may come in any number order; the vector grows to reach the highest so far. An
    // empty name marks a slot as free, which works because a name read from a line has at least
    // one character.
    if (g_.terminals.size() <= size_t(t.number)) g_.terminals.resize(t.number + 1);
    if (!g_.terminals[t.number].name.empty()) line.Fail("terminal number " + std::to_string(t.number) + " taken");
    terminalNames_[t.name] = t.number;
    g_.terminals[t.number] = t;
  }

  void ReadGoal(Line& line) {
    Goal goal;
    goal.number = int32_t(line.Number("a goal number"));
    goal.name = line.Word("a goal name");
    goal.pending = line.Accept("pending");
    if (goal.number > 32000) line.Fail("goal number too large");
    if (goalNames_.count(goal.name)) line.Fail("goal " + goal.name + " declared twice");
    if (g_.goals.size() <= size_t(goal.number)) g_.goals.resize(goal.number + 1);
    if (g_.goals[goal.number].number >= 0) line.Fail("goal number " + std::to_string(goal.number) + " taken");
    goalNames_[goal.name] = goal.number;
    g_.goals[goal.number] = goal;
  }

  void AddUnit(Line& line, const std::string& name) {
    if (unitNames_.count(name)) line.Fail("unit " + name + " declared twice");
    // A unit's position across all "units" lines is its index, and DescribeRegisters uses that
    // index as the bit position in the register masks.
    unitNames_[name] = int32_t(g_.units.size());
    g_.units.push_back(name);
  }

  void ReadRegister(Line& line) {
    Register reg;
    reg.name = line.Word("a register name");
    if (registerNames_.count(reg.name)) line.Fail("register " + reg.name + " declared twice");
    line.Expect("units");
    // The unit list has no closing token; it runs until "low", "high" or the end of the line. The
    // halves are optional, but "low" must come before "high".
    while (!line.AtEnd() && line.Peek() != "low" && line.Peek() != "high") {
      const std::string unit = line.Word("a unit");
      auto found = unitNames_.find(unit);
      if (found == unitNames_.end()) line.Fail("unknown unit " + unit);
      reg.units.push_back(found->second);
    }
    if (reg.units.empty()) line.Fail("register " + reg.name + " without units");
    if (line.Accept("low")) reg.low = RegisterNamed(line, line.Word("a register"));
    if (line.Accept("high")) reg.high = RegisterNamed(line, line.Word("a register"));
    // The name is entered only after the halves are resolved, so a register cannot be its own half
    // and its halves have smaller indices. DescribeRegisters relies on this when it looks up the
    // mask of a half.
    registerNames_[reg.name] = int32_t(g_.registers.size());
    g_.registers.push_back(reg);
  }

  void ReadClass(Line& line) {
    RegisterClass c;
    c.number = int32_t(line.Number("a class number"));
    c.name = line.Word("a class name");
    line.Expect("replacement");
    c.replacement = int32_t(line.Number("a class"));
    line.Expect("weight");
    c.weight = int32_t(line.Number("a weight"));
    line.Expect("registers");
    // A repeated register would be counted twice in the blocking counts, so it is refused. The
    // vector keeps the order in which the file lists the registers.
    std::set<int32_t> seen;
    while (!line.AtEnd()) {
      const int32_t reg = RegisterNamed(line, line.Word("a register"));
      if (!seen.insert(reg).second) line.Fail("register listed twice in class " + c.name);
      c.registers.push_back(reg);
    }
    if (c.registers.empty()) line.Fail("class " + c.name + " without registers");
    if (c.number > 1000) line.Fail("class number too large");
    if (g_.classes.size() <= size_t(c.number)) g_.classes.resize(c.number + 1);
    if (g_.classes[c.number].number >= 0) line.Fail("class number " + std::to_string(c.number) + " taken");
    g_.classes[c.number] = c;
  }

  void ReadRule(Line& line) {
    Rule rule;
    rule.index = int(g_.rules.size());
    rule.line = line.Number();
    // A "-" in place of the number leaves the action at its initial value, which the checks below
    // treat as negative, meaning no action.
    if (!line.Accept("-")) rule.action = int32_t(line.Number("an action number"));
    rule.goal = GoalNamed(line, line.Word("a goal"));
    line.Expect("=");
    // Angle brackets mark a chain rule, which derives one goal from another without a terminal.
    // Otherwise a terminal follows, with up to two operand goals.
    if (line.Accept("<")) {
      rule.from = GoalNamed(line, line.Word("a goal"));
      line.Expect(">");
    } else {
      rule.terminal = TerminalNamed(line, line.Word("a terminal"));
      if (line.Accept("(")) {
        rule.children.push_back(GoalNamed(line, line.Word("a goal")));
        if (line.Accept(",")) rule.children.push_back(GoalNamed(line, line.Word("a goal")));
        line.Expect(")");
      }
      // The operand count must match the terminal's declaration. The reference stays valid because
      // reading a rule does not grow the terminals.
      const Terminal& t = g_.terminals[rule.terminal];
      if (int(rule.children.size()) != t.Arity())
        line.Fail("terminal " + t.name + " takes " + std::to_string(t.Arity()) + " operands");
    }
    line.Expect("cost");
    rule.cost.bytes = line.Number("a byte cost");
    rule.cost.cycles = line.Number("a cycle cost");
    // The optional fields may stand in any order, since each is recognised by its key word.
    while (!line.AtEnd()) {
      const std::string key = line.Word("a rule field");
      if (key == "propagate") {
        rule.propagation = PropagationNamed(line, line.Word("a propagation"));
      } else if (key == "alloc") {
        rule.allocation = line.Word("a routine");
      } else if (key == "emit") {
        rule.emission = line.Word("a routine");
      } else if (key == "never") {
        rule.never = true;
      } else {
        line.Fail("unknown rule field '" + key + "'");
      }
    }
    if (rule.action >= 0 && rule.emission.empty())
      line.Fail("rule with action " + std::to_string(rule.action) + " has no emission routine");
    if (rule.action < 0 && (!rule.allocation.empty() || !rule.emission.empty() || rule.propagation != Propagation::kNone))
      line.Fail("a rule without action runs no routines");
    rule.comment = line.Comment();
    // This runs before the rule is stored. For the first row of an action it records rule.index,
    // the position the rule takes in the push_back that follows.
    if (rule.action >= 0) CheckSharedAction(line, rule);
    g_.rules.push_back(rule);
  }

  // Several rows may carry one action (one operation reached through several terminals): the
  // tables hold one set of routines per action, so the rows must name the same ones.
  void CheckSharedAction(Line& line, const Rule& rule) {
    // When the action is already known, emplace changes nothing and returns the earlier entry, so
    // later rows are compared with the first one. Goal, terminal, cost and comment may differ
    // between the rows.
    auto [found, added] = actions_.emplace(rule.action, rule.index);
    if (added) return;
    const Rule& first = g_.rules[found->second];
    if (first.allocation != rule.allocation || first.emission != rule.emission || first.propagation != rule.propagation)
      line.Fail("action " + std::to_string(rule.action) + " taken by line " + std::to_string(first.line) +
                " with other routines");
  }

  static Propagation PropagationNamed(Line& line, const std::string& name) {
    // There is no word for kNone: a rule gets no propagation by leaving the field out.
    static const std::map<std::string, Propagation> names = {
        {"value", Propagation::kValue},   {"first", Propagation::kFirstChildValue},
        {"record", Propagation::kRecord}, {"swap", Propagation::kSwappedChildren},
        {"valuefirst", Propagation::kValueAndFirstChild}, {"fourth", Propagation::kFourth}};
    auto found = names.find(name);
    if (found == names.end()) line.Fail("unknown propagation '" + name + "'");
    return found->second;
  }

  int32_t TerminalNamed(Line& line, const std::string& name) {
    auto found = terminalNames_.find(name);
    if (found == terminalNames_.end()) line.Fail("unknown terminal " + name);
    return found->second;
  }
  int32_t GoalNamed(Line& line, const std::string& name) {
    auto found = goalNames_.find(name);
    if (found == goalNames_.end()) line.Fail("unknown goal " + name);
    return found->second;
  }
  int32_t RegisterNamed(Line& line, const std::string& name) {
    auto found = registerNames_.find(name);
    if (found == registerNames_.end()) line.Fail("unknown register " + name);
    return found->second;
  }

  Grammar& g_;
  // Each kind of name has its own map, so a goal and a terminal may share a name.
  std::map<std::string, int32_t> terminalNames_, goalNames_, unitNames_, registerNames_;
  std::map<int32_t, int> actions_;  // action -> index of its first rule
};

}  // namespace

Grammar ReadGrammar(std::istream& in, const std::string& file) {
  Grammar grammar;
  grammar.file = file;
  Reader reader(grammar);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // The number advances for blank and comment-only lines too, so error messages match the line
    // in the file.
    Line line(text, file, ++number);
    if (!line.Empty()) reader.Read(line);
  }
  reader.Check(file);
  return grammar;
}

// A rule for goal reg with terminal ADD and children reg and con gives "reg <- ADD(reg, con)"; a
// chain rule from con gives "reg <- <con>". The indices are used unchecked, so the rule must
// belong to this grammar.
std::string Grammar::RuleText(const Rule& rule) const {
  std::string text = goals[rule.goal].name + " <- ";
  if (rule.IsChain()) return text + "<" + goals[rule.from].name + ">";
  text += terminals[rule.terminal].name;
  if (rule.children.empty()) return text;
  text += "(" + goals[rule.children[0]].name;
  if (rule.children.size() > 1) text += ", " + goals[rule.children[1]].name;
  return text + ")";
}

}  // namespace selgen
