// Entries of variables and functions as the output driver hands them to the module writer:
// the blocks and parameters the lowering's temporaries leave, a variable placed in a named
// section (its symbol counts no size there, and a section the settings give a place of its own
// places its variables there), the front end's marks of functions, and what statement
// information names under the vendor line switch: the types of indirect calls, and the
// declarations of called members.
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/compiler_core/output/elf/writer/ModuleDebugFixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

class OgElfModuleEntriesTest : public ModuleDebugFixture {
protected:
  // A public int, placed in `section` when one is given.
  PaSymbol& Global(const char* name, const char* section = nullptr) {
    variable_entry* variable = alloc_variable(0);
    variable->header.name = name;
    variable->type = cached_integer_type(ik_int);
    if (section) {
      variable->location.kind = elk_section;
      variable->location.name = section;
    }
    return *VariableSymbolFor(variable);
  }
  // An unnamed int the lowering made, which the debug information leaves out.
  PaSymbol& Temporary(bool parameter) {
    variable_entry* variable = alloc_variable(2);
    variable->type = cached_integer_type(ik_int);
    variable->flags[3] |= vf3_compiler_generated;
    if (parameter) variable->param = alloc_param_type(variable->type);
    return *VariableSymbolFor(variable);
  }
  // The size llvm-readelf gives the symbol.
  static std::string SymbolSize(const std::string& symbols, const std::string& name) {
    const std::regex line(R"re(\d+: [0-9a-f]+ +(\d+) .* )re" + name + "$");
    std::istringstream lines(symbols);
    std::smatch match;
    for (std::string text; std::getline(lines, text);)
      if (std::regex_search(text, match, line)) return match[1];
    return "none";
  }
  static std::string EntryOf(const std::string& info, const std::string& name) {
    const size_t at = info.find("DW_AT_name\t(\"" + name + "\")");
    if (at == std::string::npos) return {};
    const size_t start = info.rfind("DW_TAG_", at);
    return info.substr(start, info.find("\n\n", at) - start);
  }

  CfiTestTable t;
  const ElfResourceNames columns = CfiTestColumns();
  DiResourceTuplePool pool;
};

// A block is described for what it declares: one holding only temporaries gets no lexical block
// entry, one that declares a variable beside them gets one with that variable alone; a
// parameter has its entry whatever it is.
TEST_F(OgElfModuleEntriesTest, TemporariesAloneMakeNoBlockAndParametersAlwaysHaveEntries) {
  if (!HasOutsideReader()) GTEST_SKIP() << "llvm-dwarfdump is not installed";
  Function f = MakeFunction("f", {&Temporary(true)});
  uint32_t scope = 0;
  auto inner = [&](uint32_t line, std::initializer_list<PaSymbol*> symbols) {
    auto* block = static_cast<DiInnerBlock*>(debug.AdoptBlock(new DiInnerBlock(nullptr, ++scope, f.block)));
    for (PaSymbol* symbol : symbols) block->AddSymbol(symbol);
    auto* statement = new DiSimpleStatement(di_expression, DiSourceRange(Line(line)));
    block->AddStatement(statement);
    return statement;
  };
  const DiStatement* bare = inner(3, {&Temporary(false)});
  const DiStatement* declaring = inner(5, {&Temporary(false), &Variable("kept", false)});
  CodePart& code = Code(".text", *f.symbol, 6);
  code.steps = {{0, f.begin}, {2, bare}, {4, declaring}};

  const std::string info = WriteAndRead().info;
  auto count = [&](const std::string& text, size_t from = 0) {
    size_t n = 0;
    for (size_t at = info.find(text, from); at != std::string::npos; at = info.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("DW_TAG_formal_parameter"), 1u) << info;
  ASSERT_EQ(count("DW_TAG_lexical_block"), 1u) << info;
  const size_t block = info.find("DW_TAG_lexical_block");
  EXPECT_NE(info.find("DW_AT_low_pc\t(0x00000004)", block), std::string::npos) << info;
  EXPECT_EQ(count("DW_TAG_variable", block), 1u) << info;
  EXPECT_EQ(count("DW_TAG_variable"), 1u) << info;
  EXPECT_NE(info.find("DW_AT_name\t(\"kept\")", block), std::string::npos) << info;
}

// The settings name the registers without DWARF numbers, so the section's place reads as not
// known; the module's registers still come from the first call frame information, which gives
// the frame base.
TEST_F(OgElfModuleEntriesTest, AVariableInANamedSectionHasNoSymbolSizeAndTheSectionsPlace) {
  if (!HasOutsideReader()) GTEST_SKIP() << "llvm-dwarfdump is not installed";
  settings.SetCallFrameReference(t.names, 0);
  settings.SetNamedLocation("REGVARS", pool.Intern({DiResourceTuple::Element(t.x)}));
  Data("REGVARS", Global("inX", "REGVARS"), 2);
  Data("MYSEG", Global("placed", "MYSEG"), 2);
  Data(".data", Global("plain"), 2);
  Function f = MakeFunction("f");
  CodePart& code = Code(".text", *f.symbol, 4);
  code.steps = {{0, f.begin}};
  OgCallFrameInfo frames(CfiTestCommon(t, columns), 4, {});
  code.frames = &frames;

  const Reading read = WriteAndRead();
  EXPECT_EQ(SymbolSize(read.symbols, "inX"), "0") << read.symbols;
  EXPECT_EQ(SymbolSize(read.symbols, "placed"), "0") << read.symbols;
  EXPECT_EQ(SymbolSize(read.symbols, "plain"), "2") << read.symbols;
  const std::string inX = EntryOf(read.info, "inX");
  EXPECT_NE(inX.find("DW_AT_location\t(<empty>)"), std::string::npos) << inX;
  EXPECT_EQ(inX.find("DW_OP_addr"), std::string::npos) << inX;
  EXPECT_NE(EntryOf(read.info, "placed").find("DW_AT_location\t(DW_OP_addr"), std::string::npos) << read.info;
  EXPECT_NE(EntryOf(read.info, "plain").find("DW_AT_location\t(DW_OP_addr"), std::string::npos) << read.info;
  EXPECT_NE(read.locations.find("DW_OP_breg2 +3"), std::string::npos) << read.locations;
}

// A member the class declarations made (R6) is artificial; one declared for the compiler's own
// calls (R8) explicit; a plain function neither.
TEST_F(OgElfModuleEntriesTest, TheFrontEndsMarksOfFunctions) {
  if (!HasOutsideReader()) GTEST_SKIP() << "llvm-dwarfdump is not installed";
  Function made = MakeFunction("made"), helper = MakeFunction("helper"), plain = MakeFunction("plain");
  made.routine->flags[3] |= routine_compiler_declared;
  helper.routine->symbol_marks |= rmk_declared_for_back_end;
  for (const Function* function : {&made, &helper, &plain})
    Code(".text", *function->symbol, 2).steps = {{0, function->begin}};

  const Reading read = WriteAndRead();
  struct Case {
    const char* name;
    bool artificial, explicitMark;
  };
  for (const Case& c : {Case{"made", true, false}, Case{"helper", false, true}, Case{"plain", false, false}}) {
    const std::string entry = EntryOf(read.info, c.name);
    ASSERT_FALSE(entry.empty()) << c.name << "\n" << read.info;
    EXPECT_EQ(entry.find("DW_AT_artificial") != std::string::npos, c.artificial) << entry;
    EXPECT_EQ(entry.find("DW_AT_explicit") != std::string::npos, c.explicitMark) << entry;
    EXPECT_EQ(entry.find("DW_AT_virtuality"), std::string::npos) << entry;
  }
}

// Under the vendor line switch the type of an indirect call is described even when nothing
// else refers to it; without the switch it is not.
TEST_F(OgElfModuleEntriesTest, TheVendorLineSwitchDescribesTheTypesOfIndirectCalls) {
  if (!HasOutsideReader()) GTEST_SKIP() << "llvm-dwarfdump is not installed";
  PaType* called = pa_type_for(pointer(cached_integer_type(ik_unsigned_long)));
  for (bool vendorLines : {false, true}) {
    parts.clear();
    settings.vendorLineInformation = vendorLines;
    Function f = MakeFunction(vendorLines ? "withVendorLines" : "withoutVendorLines");
    CodePart& code = Code(".text", *f.symbol, 4);
    code.steps = {{0, f.begin}};
    OgStatementInfo information = OgStatementInfo::Create(4, 1, f.symbol, false, true, 0);
    information.AddStep(0, OgStatementInfo::Step(OgStatementInfo::Step::FuncBegin, DiSourceRange(Line(2))));
    information.AddStep(2, OgStatementInfo::Step(OgStatementInfo::Step::IndirectCall, DiSourceRange(Line(3)), called));
    code.statementInfo.push_back(information);

    const Reading read = WriteAndRead();
    EXPECT_EQ(read.info.find("\"unsigned long\"") != std::string::npos, vendorLines) << read.info;
  }
}

// Under the vendor line switch a called member function is declared in its class; without debug
// records of the function its parameters are those of its type, unnamed.
TEST_F(OgElfModuleEntriesTest, ACalledMemberWithoutDebugRecordsIsDeclaredWithItsTypesParameters) {
  if (!HasOutsideReader()) GTEST_SKIP() << "llvm-dwarfdump is not installed";
  settings.vendorLineInformation = true;
  type_entry* port = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  port->header.name = "port";
  il_scope members{};
  members.kind = sk_class;
  members.assoc = port;
  routine_entry* reset = alloc_routine();
  reset->header.name = "reset";
  reset->header.parent_scope = &members;
  reset->header.flags_b |= header_class_member;
  reset->type = routine_type();
  param_type_entry** tail = &reset->type->routine.supplement->param_types;
  for (uint8_t kind : {ik_char, ik_long}) {
    *tail = alloc_param_type(cached_integer_type(kind));
    tail = &(*tail)->next;
  }
  Function f = MakeFunction("caller");
  CodePart& code = Code(".text", *f.symbol, 4);
  code.steps = {{0, f.begin}};
  OgStatementInfo information = OgStatementInfo::Create(4, 1, f.symbol, false, true, 0);
  information.AddStep(0, OgStatementInfo::Step(OgStatementInfo::Step::FuncBegin, DiSourceRange(Line(2))));
  information.AddStep(2, OgStatementInfo::Step(OgStatementInfo::Step::DirectCall, DiSourceRange(Line(3)),
                                               static_cast<const PaSymbol*>(FunctionSymbolFor(reset))));
  code.statementInfo.push_back(information);

  const std::string info = WriteAndRead().info;
  const std::string declaration = EntryOf(info, "reset");
  EXPECT_NE(declaration.find("DW_AT_declaration\t(0x01)"), std::string::npos) << info;
  const size_t first = info.find("DW_TAG_formal_parameter", info.find("DW_AT_name\t(\"reset\")"));
  ASSERT_NE(first, std::string::npos) << info;
  const std::string parameters = info.substr(first, info.find("NULL", first) - first);
  const size_t byte = parameters.find("\"char\")");
  EXPECT_NE(byte, std::string::npos) << parameters;
  EXPECT_NE(parameters.find("\"long\")", byte), std::string::npos) << parameters;
  EXPECT_EQ(parameters.find("DW_AT_name"), std::string::npos) << parameters;
}

}  // namespace
