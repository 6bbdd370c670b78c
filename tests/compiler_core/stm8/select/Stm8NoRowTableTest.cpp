// The action numbers of the rule set that the STM8 grammar gives no row: the table beside the
// grammar names, for each, why (never named, unsound, or the shapes or rows that do its work),
// and it must stay true as rows come and go.
#include "tools/selgen/SelGrammar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Parses a plain-text table of action numbers and cross-checks it against the grammar's rules,
// gathering each fault as a text instead of stopping at the first. A first pass reads the table
// line by line and judges each line by itself; a second walks the numbers in order and compares
// the stored entries with the grammar. The second pass needs the whole table, since only then is a
// missing number known to be missing. One test feeds in the real grammar and table, the other a
// tiny grammar whose expected texts pin both wording and order.
struct NoRowEntry {
  std::string kind;
  // Goal names for "shape", action numbers kept as text for "rows" and "gap", empty for the other
  // kinds.
  std::vector<std::string> names;
  int line = 0;
};

// Every fault of the table against the grammar for the action numbers 0..count-1, one text each.
std::vector<std::string> NoRowFaults(const selgen::Grammar& grammar, std::istream& table, int32_t count) {
  std::vector<std::string> faults;
  std::map<int32_t, NoRowEntry> entries;
  std::string text;
  for (int line = 1; std::getline(table, text); ++line) {
    // Without a comment mark the search gives npos, and substr then keeps the whole line.
    text = text.substr(0, text.find_first_of("#;"));
    std::istringstream words(text);
    int32_t number;
    NoRowEntry entry;
    entry.line = line;
    if (!(words >> number)) {
      if (text.find_first_not_of(" \t") != std::string::npos) faults.push_back("line " + std::to_string(line) + ": no number");
      continue;
    }
    // A line with a number alone leaves the kind empty, which is reported as unknown kind ''.
    words >> entry.kind;
    for (std::string name; words >> name;) entry.names.push_back(name);
    const std::string at = "line " + std::to_string(line) + ": " + std::to_string(number);
    static const std::set<std::string> kinds = {"unused", "unsound", "shape", "rows", "gap"};
    if (!kinds.count(entry.kind)) faults.push_back(at + ": unknown kind '" + entry.kind + "'");
    const bool named = entry.kind == "shape" || entry.kind == "rows" || entry.kind == "gap";
    // Equality catches both mistakes: a kind that needs names but has none, and one that takes
    // none but has some. An unknown kind counts as taking none, so "3 moved 1" yields two faults.
    if (named == entry.names.empty()) faults.push_back(at + ": " + (named ? "names nothing" : "names what it needs not"));
    if (number < 0 || number >= count) faults.push_back(at + ": no action number of the rule set");
    // emplace keeps the first entry of a repeated number, so the second pass judges that one.
    // Faulty entries are stored too, which spares their numbers a further "neither a row nor in
    // the table".
    if (!entries.emplace(number, entry).second) faults.push_back(at + ": given twice");
  }
  std::set<int32_t> rows;
  std::set<std::string> shapes;
  for (const selgen::Rule& rule : grammar.rules) {
    // A negative action marks a shape, written "-" in the grammar text; it is known by its goal's
    // name.
    if (rule.action >= 0) rows.insert(rule.action);
    else shapes.insert(grammar.goals[rule.goal].name);
  }
  for (int32_t number = 0; number < count; ++number) {
    const auto found = entries.find(number);
    const std::string n = std::to_string(number);
    if (found == entries.end()) {
      if (!rows.count(number)) faults.push_back(n + ": neither a row nor in the table");
      continue;
    }
    if (rows.count(number)) faults.push_back(n + ": in the table but a row");
    const std::string& kind = found->second.kind;
    for (const std::string& name : found->second.names) {
      if (kind == "shape") {
        if (!shapes.count(name)) faults.push_back(n + ": no shape of goal " + name);
        continue;
      }
      // Names under other kinds were already reported in the first pass.
      if (kind != "rows" && kind != "gap") continue;
      char* end = nullptr;
      const long action = std::strtol(name.c_str(), &end, 10);
      // The end check matters because strtol turns "x" into 0, which may well be a row.
      if (*end != '\0' || !rows.count(int32_t(action))) faults.push_back(n + ": no row " + name);
    }
  }
  return faults;
}

selgen::Grammar GrammarOf(const std::string& text) {
  std::istringstream in(text);
  return selgen::ReadGrammar(in, "fixture.grammar");
}

std::vector<std::string> FaultsOf(const selgen::Grammar& grammar, const std::string& table) {
  std::istringstream in(table);
  // Four numbers, 0 to 3, match the fixture, so an entry for 4 is out of range.
  return NoRowFaults(grammar, in, 4);
}

TEST(Stm8NoRowTableTest, EveryNumberWithoutARowHasItsReason) {
  std::ifstream grammarFile(STM8_GRAMMAR);
  ASSERT_TRUE(grammarFile) << STM8_GRAMMAR;
  const selgen::Grammar grammar = selgen::ReadGrammar(grammarFile, STM8_GRAMMAR);
  std::ifstream table(STM8_NOROW);
  ASSERT_TRUE(table) << STM8_NOROW;
  // Covers 0 to 737; higher actions need no entry, yet "rows" and "gap" may name them.
  const std::vector<std::string> faults = NoRowFaults(grammar, table, 738);
  for (const std::string& fault : faults) ADD_FAILURE() << STM8_NOROW << ": " << fault;
}

// A grammar with rows 0 and 1 and a shape of goal pair; numbers 2 and 3 have no row.
const char* const kFixture =
    "start stmt\n"
    "terminal 0 K byte\n"
    "terminal 1 ST stmt(byte)\n"
    "terminal 2 P byte(byte, byte)\n"
    "goal 0 stmt\n"
    "goal 1 reg\n"
    "goal 2 pair\n"
    "units A\n"
    "register A units A\n"
    "class 0 bytes replacement 0 weight 2 registers A\n"
    "rule 0 reg = K cost 2 1 emit E\n"
    "rule 1 stmt = ST(reg) cost 1 1 emit E\n"
    "rule - pair = P(reg, reg) cost 0 0\n";

TEST(Stm8NoRowTableTest, TheCheckNamesEachFault) {
  const selgen::Grammar grammar = GrammarOf(kFixture);
  struct Case {
    const char* table;
    std::vector<std::string> faults;
  };
  // Faults compare in order: those of the lines first, then those of the numbers ascending.
  const Case cases[] = {
      {"2 unused ; never named\n3 shape pair\n", {}},
      {"# a comment line\n\n2 rows 0 1\n3 gap 1 ; dearer\n", {}},
      {"2 unused\n", {"3: neither a row nor in the table"}},
      {"1 unused\n2 unused\n3 unused\n", {"1: in the table but a row"}},
      {"2 shape reg\n3 unused\n", {"2: no shape of goal reg"}},
      {"2 rows 0 3\n3 gap x\n", {"2: no row 3", "3: no row x"}},
      {"2 unused\n3 moved 1\n", {"line 2: 3: unknown kind 'moved'", "line 2: 3: names what it needs not"}},
      {"2 rows\n3 unsound pair\n", {"line 1: 2: names nothing", "line 2: 3: names what it needs not"}},
      {"2 unused\n2 unsound\n3 unused\n", {"line 2: 2: given twice"}},
      {"2 unused\n3 unused\n4 unused\nx unused\n", {"line 3: 4: no action number of the rule set", "line 4: no number"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FaultsOf(grammar, c.table), c.faults) << c.table;
}

}  // namespace
