// Virtual function elimination records: none without a data directive; the header, the slots
// of a class's virtual table and the virtual calls through classes, as value lines of parts
// that are never allocated.
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/output/generator/OgModuleDescription.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "tests/compiler_core/output/generator/LoggingFilter.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestSymbols.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

using Lines = std::vector<std::string>;

struct Tables final : OgVfeClassTables {
  std::map<const PaSymbol*, OgVfeTable> tables;
  std::map<const PaSymbol*, std::vector<OgVfeCall>> calls;
  const OgVfeTable* TableOf(const PaSymbol& symbol) const override {
    auto found = tables.find(&symbol);
    return found == tables.end() ? nullptr : &found->second;
  }
  const std::vector<OgVfeCall>* CallsOf(const PaSymbol& symbol) const override {
    auto found = calls.find(&symbol);
    return found == calls.end() ? nullptr : &found->second;
  }
};

struct Description final : OgModuleDescription {
  const Tables* vfe = nullptr;
  const OgVfeClassTables* VfeTables() const override { return vfe; }
};

class OgVfeRecordsTest : public testing::Test {
protected:
  static TestSymbol Symbol(const std::string& name) {
    TestSymbolFacts facts;
    facts.name = name;
    facts.external = true;
    facts.definedHere = true;
    return TestSymbol(facts);
  }

  // Each record part written: its segment line, then the values of its lines.
  std::map<std::string, Lines> Records(const std::string& directive, const std::function<void(OgOutput&)>& fill) {
    settings.SetTextsAndNumbers("P", directive, 2, 4);
    // A module that cannot write its object counts an error, and no later module is written.
    settings.objectPath = folder.path().string() + "/mod.o";
    OgOutputConcrete output(settings, writers);
    auto description = std::make_shared<Description>();
    description->vfe = &tables;
    output.BeginModule(description);
    fill(output);
    output.EndModule(true, true);
    std::map<std::string, Lines> records;
    Lines* current = nullptr;
    for (const std::string& line : writers.log) {
      if (line.rfind("BeginRelocSegment ", 0) == 0) {
        const std::string name = line.substr(18, line.find(' ', 18) - 18);
        current = &records[name];
        current->push_back(line.substr(18 + name.size() + 1));
      } else if (current && line.rfind("Bytes '", 0) == 0) {
        std::istringstream words(line.substr(7, line.rfind('\'') - 7));
        std::string directiveWord, value;
        words >> directiveWord >> value;
        current->push_back(value + " " + line.substr(line.rfind('\'') + 2));
      }
    }
    return records;
  }

  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  LoggingWriters writers;
  TemporaryFolder folder{"ogvfe"};
  Tables tables;
  TestSymbol base = Symbol("Base"), derived = Symbol("Derived"), other = Symbol("Other");
  TestSymbol f = Symbol("f"), g = Symbol("g"), h = Symbol("h");
};

TEST_F(OgVfeRecordsTest, WithoutADataDirectiveThereAreNoRecords) {
  tables.tables[&base] = {1, 4, {{{&f}, 7}}};
  EXPECT_TRUE(Records("", [&](OgOutput& output) { output.VfeClassInfo(base); }).empty());
}

TEST_F(OgVfeRecordsTest, AVirtualTableGivesItsSlotsWithTheirFunctions) {
  tables.tables[&base] = {2, 8, {{{&f}, 7}, {{&g, &h}, 9}}};
  const auto records = Records("DC32", [&](OgOutput& output) { output.VfeClassInfo(base); });
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records.at("P_vfe_header"), (Lines{"align=2 order=2 root=0 noalloc", "0 4"}));
  EXPECT_EQ(records.at("P_vfe_vtableinfoBase"),
            (Lines{"align=2 order=2 root=0 noalloc", "Base 4", "4 4", "2 4",  // label, 8 / 2, two slots
                   "f 4", "1 4", "7 4", "0 4",                                // one function
                   "g 4", "0 4", "1 4", "h 4", "1 4", "9 4", "0 4"}));        // two functions
}

TEST_F(OgVfeRecordsTest, VirtualCallsSetTheBitsOfTheirOffsetsPerClass) {
  // Classes in label name order; without a virtual table the class's calls are described.
  tables.calls[&derived] = {{-4, &other}, {33, &other}, {3, &base}, {-4, &other}};
  const auto records = Records("DC32", [&](OgOutput& output) { output.VfeClassInfo(derived); });
  EXPECT_EQ(records.at("P_vfe_vcallinfoDerived"),
            (Lines{"align=2 order=2 root=0 noalloc", "Derived 4", "0 4", "0 4", "2 4",
                   "Base 4", "1 4", "8 4", "0 4", "0 4",                    // +3: bit 3 of word 0
                   "Other 4", "2 4", "0 4", "2 4", "1 4", "16 4", "0 4"}));  // +33: word 1 bit 1; -4: bit 4
}

}  // namespace
