// Inlined calls in the module's debug information: the writer's numbering of instances, their
// callers and enclosure, and, through the output driver, the inlined instances under their
// functions with their code, call positions and variables, pointing at one abstract instance of
// each inlined function.
#include "compiler_core/output/elf/writer/OgElfInlinedInstances.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"
#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/compiler_core/output/elf/writer/ModuleDebugFixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(OgElfInlinedInstancesTest, NumbersEnclosureAndCallers) {
  DiFunctionBlock g(nullptr, 0, nullptr, nullptr, 0), h(nullptr, 0, nullptr, nullptr, 0);
  DiFunctionBlock f(nullptr, 0, nullptr, nullptr, 0);
  DiInnerBlock inner(nullptr, 1, &f);
  OgElfInlinedInstances instances;
  instances.BeginFunction(g);
  EXPECT_EQ(instances.Number(1, 0), 0u);
  const uint32_t first = instances.Number(1, 3);
  EXPECT_EQ(instances.Number(1, 3), first);
  // The optimizer's numbers count per function: h's 3 is another instance.
  instances.BeginFunction(h);
  const uint32_t second = instances.Number(2, 3);
  EXPECT_NE(second, first);
  const uint32_t nested = instances.Number(2, 5);

  instances.Call(second, {&h, 0}, DiSourcePosition(4, 1, nullptr));
  instances.Call(nested, {&inner, second}, DiSourcePosition(9, 1, nullptr));
  // A call that would put an instance inside itself is refused.
  instances.Call(second, {&inner, nested}, DiSourcePosition(7, 1, nullptr));
  // The instance called in the inner block lies in that block's entry when it has one.
  const auto innerHasEntry = [&](const OgElfBlockKey& key) { return key.block == &inner && key.instance == second; };
  const auto noInnerEntry = [](const OgElfBlockKey&) { return false; };
  struct Case {
    OgElfBlockKey key;
    std::optional<OgElfBlockKey> enclosing, holder, holderWithoutBlocks;
  };
  const Case cases[] = {
      {{&inner, nested}, OgElfBlockKey{&f, nested}, OgElfBlockKey{&f, nested}, OgElfBlockKey{&f, nested}},
      {{&f, nested}, OgElfBlockKey{&inner, second}, OgElfBlockKey{&inner, second}, OgElfBlockKey{&f, second}},
      {{&f, second}, OgElfBlockKey{&h, 0}, OgElfBlockKey{&h, 0}, OgElfBlockKey{&h, 0}},
      // Its call was never seen: it lies in the function whose code holds it.
      {{&f, first}, OgElfBlockKey{&g, 0}, OgElfBlockKey{&g, 0}, OgElfBlockKey{&g, 0}},
      {{&g, 0}, std::nullopt, std::nullopt, std::nullopt},
  };
  const auto same = [](const std::optional<OgElfBlockKey>& a, const std::optional<OgElfBlockKey>& b) {
    return a.has_value() == b.has_value() && (!a || (a->block == b->block && a->instance == b->instance));
  };
  for (const Case& c : cases) {
    const std::string which = std::to_string(c.key.block->Number()) + "/" + std::to_string(c.key.instance);
    EXPECT_TRUE(same(instances.Enclosing(c.key), c.enclosing)) << which;
    EXPECT_TRUE(same(instances.Holder(c.key, innerHasEntry), c.holder)) << which;
    EXPECT_TRUE(same(instances.Holder(c.key, noInnerEntry), c.holderWithoutBlocks)) << which;
  }
  EXPECT_EQ(instances.CallPosition(second).Line(), 4u);
  EXPECT_TRUE(instances.CallPosition(first).IsNone());
}

// f(p) { { int v; ... } } inlined into other functions.
class OgElfInlinedModuleTest : public ModuleDebugFixture {
protected:
  OgElfInlinedModuleTest() {
    f = MakeFunction("f", {&p});
    auto* inner = static_cast<DiInnerBlock*>(debug.AdoptBlock(new DiInnerBlock(nullptr, 1, f.block)));
    inner->AddSymbol(&v);
    fStatement = new DiSimpleStatement(di_expression, DiSourceRange(Line(12)));
    inner->AddStatement(fStatement);
  }

  // A statement of `caller` at `line` that calls `callee`; the call has the statement's range
  // or, as a call the source does not spell, none.
  const DiCallPoint* CallIn(const Function& caller, const Function& callee, uint32_t line, bool spelled = true) {
    auto* statement = new DiSimpleStatement(di_expression, DiSourceRange(Line(line)));
    caller.block->AddStatement(statement);
    DiCallPointConcrete* point = DiCallPointConcrete::Create(spelled ? DiSourceRange(Line(line)) : DiSourceRange(),
                                                             di_call_direct, callee.symbol);
    point->SetStatement(statement);
    return point;
  }
  template <typename Step>
  const Step* Own(const Step* step) {
    steps.emplace_back(step);
    return step;
  }
  const DiStatement* Copy(const DiStatement* statement, uint32_t instance) {
    return Own(new DiStatementInlineClone(statement, false, instance));
  }
  // The code of `caller` with f pasted at `call` as instance `instance`: the call at `at`, f's
  // inner block from `inner`, back in the caller from `back`.
  std::vector<PlacedStep> PastedF(const Function& caller, const DiCallPoint* call, uint32_t instance, uint32_t at,
                                  uint32_t inner, uint32_t back) {
    return {{0, caller.begin},
            {at, Own(new DiInlinedCallStatement(call, instance, false))},
            {at, Copy(f.begin, instance)},
            {inner, Copy(fStatement, instance)},
            {back, Own(MakeContinuation(call->Statement()))}};
  }

  // Entries of the blocks and variables, one a line, indented by their depth, with their names.
  // An unlinked object's references into other units are read wrongly (the reader cannot apply
  // this target's relocations), so the inlined entries' origins are checked on linked programs.
  static std::string Outline(const std::string& info) {
    static const std::regex tag(R"re(^0x[0-9a-f]+:( +)DW_TAG_(\w+))re"), name(R"re(DW_AT_name\t\("(\w+)"\))re");
    std::istringstream lines(info);
    std::string line, outline;
    bool listed = false;
    for (std::smatch match; std::getline(lines, line);) {
      if (std::regex_search(line, match, tag)) {
        const std::string kind = match[2];
        listed = kind == "subprogram" || kind == "inlined_subroutine" || kind == "lexical_block" ||
                 kind == "formal_parameter" || kind == "variable";
        if (listed) outline += "\n" + std::string(match[1].length() - 3, ' ') + kind;
      } else if (listed && std::regex_search(line, match, name)) {
        outline += " " + match[1].str();
      }
    }
    return outline;
  }
  // The attributes of the first entry of `kind` after `from`.
  static std::string EntryText(const std::string& info, const std::string& kind, size_t from = 0) {
    const size_t start = info.find("DW_TAG_" + kind, from);
    if (start == std::string::npos) return {};
    return info.substr(start, info.find("\n\n", start) - start);
  }

  PaSymbol& p = Variable("p", true);
  PaSymbol& v = Variable("v", false);
  Function f;
  DiSimpleStatement* fStatement = nullptr;
  std::vector<std::unique_ptr<const DiStep>> steps;
  DiResourceTuplePool pool;
  CfiTestTable t;
  const ElfResourceNames columns = CfiTestColumns();
};

TEST_F(OgElfInlinedModuleTest, AnInlinedCallIsAnInstanceOfTheAbstractFunction) {
  if (!HasOutsideReader()) GTEST_SKIP() << "llvm-dwarfdump is not installed";
  // g's code: its own to 2, f's copy to 8 (f's inner block from 4), g's again to 12.
  Function g = MakeFunction("g");
  const DiCallPoint* call = CallIn(g, f, 5);
  CodePart& code = Code(".text", *g.symbol, 12);
  code.steps = PastedF(g, call, 1, 2, 4, 8);
  // p is in A in the copy; from 8 on X holds another copy's p, which is not this instance's.
  history.AddLocation({&p, 0, 0}, OgVariableLocation::FromRegisters(pool.Intern({DiResourceTuple::Element(t.a)})),
                      code.part.get(), 2);
  history.AddLocation({&p, 0, 0}, OgVariableLocation::FromRegisters(pool.Intern({DiResourceTuple::Element(t.x)})),
                      code.part.get(), 8);
  OgCallFrameInfo frames(CfiTestCommon(t, columns), 12, {});
  code.frames = &frames;

  const Reading read = WriteAndRead();
  EXPECT_EQ(Outline(read.info), R"(
subprogram g
  inlined_subroutine
    formal_parameter
    lexical_block
      variable
subprogram f
  formal_parameter p
  lexical_block
    variable v)")
      << read.info;
  const std::string instance = EntryText(read.info, "inlined_subroutine");
  for (const char* text : {"DW_AT_call_file\t(\"m.c\")", "DW_AT_call_line\t(5)", "DW_AT_low_pc\t(0x00000002)",
                           "DW_AT_high_pc\t(0x00000008)"})
    EXPECT_NE(instance.find(text), std::string::npos) << text << "\n" << instance;
  const std::string block = EntryText(read.info, "lexical_block");
  EXPECT_NE(block.find("DW_AT_low_pc\t(0x00000004)"), std::string::npos) << block;
  // The abstract instance has no code of its own.
  const std::string abstract = EntryText(read.info, "subprogram", read.info.find("DW_TAG_subprogram") + 1);
  EXPECT_NE(abstract.find("DW_AT_inline"), std::string::npos) << abstract;
  EXPECT_EQ(abstract.find("DW_AT_low_pc"), std::string::npos) << abstract;
  EXPECT_NE(read.locations.find("DW_OP_reg0"), std::string::npos) << read.locations;
  EXPECT_EQ(read.locations.find("DW_OP_reg1"), std::string::npos) << read.locations;
}

// h inlines g, whose copy inlines f as h's instance 2; k inlines f as its own instance 2, at a
// call without a range of its own, which is placed at its statement.
TEST_F(OgElfInlinedModuleTest, InstancesNestAndKeepApartBetweenFunctions) {
  if (!HasOutsideReader()) GTEST_SKIP() << "llvm-dwarfdump is not installed";
  Function g = MakeFunction("g"), h = MakeFunction("h"), k = MakeFunction("k");
  const DiCallPoint* gCallsF = CallIn(g, f, 20);
  const DiCallPoint* hCallsG = CallIn(h, g, 25);
  const DiCallPoint* kCallsF = CallIn(k, f, 28, false);
  CodePart& inH = Code(".text", *h.symbol, 12);
  inH.steps = {{0, h.begin},
               {2, Own(new DiInlinedCallStatement(hCallsG, 1, false))},
               {2, Copy(g.begin, 1)},
               {4, Copy(Own(new DiInlinedCallStatement(gCallsF, 2, false)), 1)},
               {4, Copy(f.begin, 2)},
               {6, Copy(fStatement, 2)},
               {8, Copy(Own(MakeContinuation(gCallsF->Statement())), 1)},
               {10, Own(MakeContinuation(hCallsG->Statement()))}};
  CodePart& inK = Code(".text", *k.symbol, 8);
  inK.steps = PastedF(k, kCallsF, 2, 2, 4, 6);

  const Reading read = WriteAndRead();
  EXPECT_EQ(Outline(read.info), R"(
subprogram h
  inlined_subroutine
    inlined_subroutine
      formal_parameter
      lexical_block
        variable
subprogram k
  inlined_subroutine
    formal_parameter
    lexical_block
      variable
subprogram g
subprogram f
  formal_parameter p
  lexical_block
    variable v)")
      << read.info;
  const std::string ofK = EntryText(read.info, "inlined_subroutine", read.info.find("\"k\""));
  for (const char* text : {"DW_AT_call_line\t(28)", "DW_AT_low_pc\t(0x00000002)", "DW_AT_high_pc\t(0x00000006)"})
    EXPECT_NE(ofK.find(text), std::string::npos) << text << "\n" << ofK;
}

}  // namespace
