// The linkage directives of whole sources (EXTERN, PUBLIC and their kin) and the declarations
// SYMBOL, BLOCK and OVERLOAD: what they make of a name and what they refuse. Texts open with a
// comment line: their first word is read as an operation.
#include "compiler_core/assembler/AdSymbols.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

namespace {

using Messages = std::vector<std::string>;

class AdSymbolsTest : public AsLineAssembler {
protected:
  explicit AdSymbolsTest(bool elf = false) : AsLineAssembler(elf, true) {}

  SymbolRecord& Record(const std::string& name) {
    SymbolRecord* record = nullptr;
    EXPECT_EQ(symbols.Lookup(name, record), 1) << name;
    static SymbolRecord missing("missing");
    return record ? *record : missing;
  }
};

class AdSymbolsElfTest : public AdSymbolsTest {
protected:
  AdSymbolsElfTest() : AdSymbolsTest(true) {}
};

TEST_F(AdSymbolsTest, ExternsAndPublicsTakeTheirNamesWithTypesAndWeakness) {
  Assemble("; linkage\n EXTERN e:CODE, f\n IMPORT g\n EXTWEAK w\n PUBLIC p\n PUBWEAK q\np: NOP\nq: NOP\n CALL e");
  EXPECT_EQ(recorder.Take(), Messages{});
  for (const char* name : {"e", "f", "g", "w"}) {
    EXPECT_EQ(Record(name).kind, SymbolRecord::kExtern) << name;
    EXPECT_FALSE(Record(name).placeholder) << name;
  }
  EXPECT_EQ(Record("e").externType, "CODE");
  EXPECT_EQ(Record("f").externType, "");
  // Only the weak declarations are weak; only what the code uses is referenced.
  EXPECT_EQ(Record("w").attributes, 1);
  EXPECT_EQ(Record("f").attributes, 0);
  EXPECT_TRUE(Record("e").referenced);
  EXPECT_FALSE(Record("f").referenced);
  EXPECT_TRUE(Record("p").isPublic);
  EXPECT_FALSE(Record("p").pubweak);
  EXPECT_TRUE(Record("q").isPublic);
  EXPECT_TRUE(Record("q").pubweak);
  EXPECT_EQ(Record("p").kind, SymbolRecord::kLabel);
  // A name declared twice the same way is quietly the same symbol.
  Assemble("; again\n EXTERN e\n PUBLIC p");
  EXPECT_EQ(recorder.Take(), Messages{});
}

TEST_F(AdSymbolsTest, ANameCannotBeBothOfferedAndImportedNorRedeclared) {
  const struct {
    const char* text;
    Messages reports;
  } cases[] = {
      {"; public first\n PUBLIC h\n EXTERN h", {"As012 Can't be both PUBLIC and EXTERN"}},
      {"; extern first\n EXTERN b\n PUBLIC b", {"As012 Can't be both PUBLIC and EXTERN"}},
      {"; defined label\nc: NOP\n EXTERN c", {"As007 Duplicate label: c"}},
      {"; defined constant\nd EQU 1\n EXTERN d", {"As007 Duplicate label: d"}},
      {"; set symbol\ne SET 1\n EXTERN e", {"As019 Illegal operation on non-constant label: e"}},
      {"; public set symbol\nf SET 1\n PUBLIC f", {"As019 Illegal operation on non-constant label: f"}},
      // An extern cannot be defined afterwards either.
      {"; label after\n EXTERN g\ng: NOP", {"As007 Duplicate label: g"}},
  };
  for (const auto& c : cases) {
    Assemble(c.text);
    EXPECT_EQ(recorder.Take(), c.reports) << c.text;
  }
  // PUBLIC after EXTERN leaves the extern as it was.
  EXPECT_EQ(Record("b").kind, SymbolRecord::kExtern);
  EXPECT_FALSE(Record("b").isPublic);
}

TEST_F(AdSymbolsTest, PlainPublicLabelsBesideAWeakPublicAreMadeTentative) {
  Core().SetCurrentSegment(1);
  Assemble("; tentative\nweak: NOP\nplain: NOP\n PUBWEAK weak\n PUBLIC plain, weak2\nweak2: NOP");
  for (AcAsmListItem* item : Core().AsmList().Items()) item->ModuleEndChecks();
  // weak2 is public only: its PUBWEAK-less definition lies in the same segment.
  EXPECT_EQ(recorder.Take(), (Messages{"As070 Symbol plain is made tentative (forced pubweak declaration)",
                                       "As070 Symbol weak2 is made tentative (forced pubweak declaration)"}));
  // A weak public declared before its label marks the segment where the label is defined.
  Core().SetCurrentSegment(2);
  Assemble("; before\n PUBWEAK early\n PUBLIC late\nearly: NOP\nlate: NOP");
  for (AcAsmListItem* item : Core().AsmList().Items()) item->ModuleEndChecks();
  EXPECT_EQ(recorder.Take(), Messages{"As070 Symbol late is made tentative (forced pubweak declaration)"});
}

TEST_F(AdSymbolsTest, DeclarationsForOtherToolsDeclareTheirNames) {
  Assemble("; tools\ns SYMBOL \"text\", target\nb BLOCK other, 4\no OVERLOAD other, 2");
  EXPECT_EQ(recorder.Take(), Messages{});
  std::vector<std::string> designators;
  for (AcAsmListItem* item : Core().AsmList().Items())
    if (auto* declaration = dynamic_cast<AdNameDeclaration*>(item)) designators.push_back(declaration->Designator());
  EXPECT_EQ(designators, (std::vector<std::string>{"SYMBOL", "BLOCK", "OVERLOAD"}));
  for (const char* name : {"s", "target", "b", "o"}) EXPECT_TRUE(Record(name).placeholder) << name;
  // BLOCK and OVERLOAD only read the symbol they name.
  SymbolRecord* record = nullptr;
  EXPECT_EQ(symbols.Lookup("other", record), 0);
}

TEST_F(AdSymbolsElfTest, DeclarationsForOtherToolsAreNotCarriedInElf) {
  Parse("; tools\ns SYMBOL \"text\"\nb BLOCK other, 4\no OVERLOAD other, 2\n EXTERN e\n PUBLIC p\np: NOP");
  EXPECT_EQ(recorder.Take(), (Messages{"As078 Directive SYMBOL not supported in ELF mode.",
                                       "As078 Directive BLOCK not supported in ELF mode.",
                                       "As078 Directive OVERLOAD not supported in ELF mode."}));
  // PUBWEAK is weak in ELF through its declaration, not through the KOBIN flag.
  Parse("; weak\n PUBWEAK w\nw: NOP");
  EXPECT_EQ(Record("w").attributes, 1);
  EXPECT_FALSE(Record("w").pubweak);
}

}  // namespace
