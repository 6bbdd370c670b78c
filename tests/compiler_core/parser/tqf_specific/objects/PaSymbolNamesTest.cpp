// The names a symbol gives itself where the front end gave it none, the block that qualifies
// the name of an entity declared in a block, the text of a declaration, and the range in which
// a name is visible.
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaBlockScopes.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <tuple>

namespace {

class SymbolNames : public ObjectsFixture {
protected:
  SymbolNames() {
    // The built-in routine attributes, and two of the target's: one shown in declarations.
    for (auto [text, number, shown] : {std::tuple{"__intrinsic", 0u, false}, {"__noreturn", 2u, false},
                                       {"__nounwind", 4u, false}, {"__ramfunc", 5u, true}, {"__quiet", 6u, false}})
      pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, text, number, true, true, nullptr,
                          false, shown);
  }
  ~SymbolNames() override { PaBlockScopes::Reset(); }

  static routine_entry* routine(const char* name, uint8_t special = rsk_ordinary, uint8_t variant = 0) {
    routine_entry* record = alloc_routine();
    record->header.name = name;
    record->type = routine_type();
    record->special_kind = special;
    record->variant_kind = variant;
    return record;
  }
  static variable_entry* variable(const char* name) {
    variable_entry* record = alloc_variable(1);
    record->header.name = name;
    record->type = cached_integer_type(ik_int);
    return record;
  }
  static std::string Declaration(const PaSymbol* symbol) {
    std::ostringstream text;
    symbol->PrintDeclaration(text);
    return text.str();
  }
  static DiSourcePosition At(uint32_t line, uint32_t column) {
    return DiSourcePosition(line, column, &source_line_sequence());
  }
  static source_position FrontEndAt(uint32_t line, uint16_t column) { return {line, column, line, column, -1}; }

  // A function block of `function` and, inside it, a block of scope number 7 over lines 3 to 9.
  DiInnerBlock* BlockIn(PaSymbol* function) {
    auto* outer = new DiFunctionBlock(new DiBlockStatement(DiSourceRange(At(1, 1), At(20, 1))), 0, function,
                                      &maps, 0);
    blocks.emplace_back(outer);
    auto* inner = new DiInnerBlock(new DiBlockStatement(DiSourceRange(At(3, 5), At(9, 2))), 7, outer);
    blocks.emplace_back(inner);
    return inner;
  }

  // A routine the front end knows by a symbol.
  routine_entry* declared(const char* name) {
    routine_entry* record = routine(name);
    symbol_entry& symbol = symbols.emplace_back();
    symbol.kind = sk_routine;
    symbol.value.routine = record;
    record->header.symbol = &symbol;
    return record;
  }

  std::deque<label_entry> labels;
  std::deque<symbol_entry> symbols;
  DiBlockMaps maps;
  std::deque<std::unique_ptr<DiBlock>> blocks;
};

// Special member functions are named by what they are, an operator function by its operator;
// any other unnamed routine, label or typedef by its number, an unnamed variable not at all.
TEST_F(SymbolNames, UnnamedSymbolsAreNamedByWhatTheyAre) {
  struct Case {
    uint8_t special, variant;
    const char* name;
  };
  const Case cases[] = {
      {rsk_constructor, 0, "<Constructor>"},          {rsk_constructor, 1, "<Constructor (complete)>"},
      {rsk_constructor, 2, "<Constructor (subobject)>"}, {rsk_destructor, 0, "<Destructor>"},
      {rsk_destructor, 1, "<Destructor (complete)>"},  {rsk_destructor, 2, "<Destructor (subobject)>"},
      {rsk_destructor, 3, "<Destructor (deleting)>"},  {rsk_conversion, 0, "<Conversion>"},
  };
  for (const Case& c : cases) EXPECT_EQ(FunctionSymbolFor(routine(nullptr, c.special, c.variant))->Name(), c.name);
  routine_entry* plus = routine(nullptr, rsk_operator);
  plus->special.operator_kind = 5;
  EXPECT_EQ(FunctionSymbolFor(plus)->Name(), "+");
  EXPECT_EQ(FunctionSymbolFor(routine("S", rsk_constructor, 1))->Name(), "S");

  PaFunctionSymbolTQF* plain = FunctionSymbolFor(routine(nullptr));
  EXPECT_EQ(plain->Name(), plain->UniqueName());
  EXPECT_EQ(plain->Name().rfind("<Unnamed ", 0), 0u) << plain->Name();
  PaLabelSymbolTQF* label = LabelSymbolFor(&labels.emplace_back());
  EXPECT_EQ(label->Name(), label->UniqueName());
  EXPECT_EQ(VariableSymbolFor(alloc_variable(1))->Name(), "");
}

// An unnamed constant is named by the text of its value, cut to 200 characters; the object
TEST_F(SymbolNames, AnUnnamedConstantIsNamedByItsValue) {
  constant_entry* number = alloc_constant(ck_integer);
  number->type = cached_integer_type(ik_int);
  number->integer.value = 42;
  EXPECT_EQ(ConstantSymbolFor(number)->Name(), "<Constant 42>");
  EXPECT_EQ(ConstantSymbolFor(number)->UniqueName(), "<Constant 42>");

  // "{1000, 1001, ...}": 100 elements of six characters each.
  constant_entry* aggregate = alloc_constant(ck_aggregate);
  constant_entry** tail = &aggregate->aggregate.first;
  for (uint64_t value = 1000; value < 1100; ++value) {
    constant_entry* element = alloc_constant(ck_integer);
    element->type = cached_integer_type(ik_int);
    element->integer.value = value;
    *tail = element;
    tail = &element->next;
  }
  std::string name = ConstantSymbolFor(aggregate)->UniqueName();
  EXPECT_EQ(name.size(), std::string("<Constant >").size() + 200) << name;
  EXPECT_EQ(name.rfind("<Constant {1000, 1001, ", 0), 0u) << name;
  EXPECT_EQ(name.back(), '>');
}

// A symbol of another kind is named by the IL entry it stands for, else by its identifier.
TEST_F(SymbolNames, AnOtherSymbolIsNamedByTheEntryItStandsFor) {
  namespace_entry* space = alloc_namespace(0);
  space->header.name = "tools";
  symbol_entry& named = symbols.emplace_back();
  named.kind = sk_namespace_symbol;
  named.value.namespace_entry_value = space;
  EXPECT_EQ(SymbolForFrontEndSymbol(&named)->UniqueName(), "tools");

  identifier_entry identifier{};
  identifier.spelling = "loose";
  symbol_entry& bare = symbols.emplace_back();
  bare.kind = sk_field;
  bare.identifier = &identifier;
  EXPECT_EQ(SymbolForFrontEndSymbol(&bare)->UniqueName(), "loose");
}

// A routine declared in a block is named after the block: its function, then each inner
// block's scope number, then "::"; so is a member of a class declared in a block.
TEST_F(SymbolNames, AnEntityOfABlockIsQualifiedByTheBlock) {
  PaFunctionSymbolTQF* outer = FunctionSymbolFor(routine("f"));
  DiInnerBlock* block = BlockIn(outer);
  routine_entry* local = declared("g");
  local->flags[1] |= 0x04;  // read in C++
  local->header.flags_a |= 0x80;
  PaFunctionSymbolTQF* inner = FunctionSymbolFor(local);
  EXPECT_EQ(inner->UniqueName(), "g()");
  PaBlockScopes::SetScope(inner, block);
  EXPECT_EQ(inner->UniqueName(), "f{7}::g()");
  EXPECT_EQ(Declaration(inner), "extern void f{7}::g()");
  EXPECT_EQ(PaBlockScopes::Prefix(outer), "");

  type_entry* local_class = structure_of(tk_struct, 2, 1, {});
  PaBlockScopes::Set(pa_type_for(local_class), block);
  il_scope members{};
  members.kind = sk_class;
  members.assoc = local_class;
  routine_entry* member = declared("m");
  member->header.parent_scope = &members;
  member->header.flags_b |= 0x02;
  EXPECT_EQ(PaBlockScopes::Prefix(FunctionSymbolFor(member)), "f{7}::");
}

// A label derived from a base is the front end's: the entity's name nested after "_ZZ" with the
// base after it; without a base a routine's link name, the external name, the name, or an
// unnamed entity's alternative name.
TEST_F(SymbolNames, AssemblerLabelsOfSymbols) {
  PaVariableSymbolTQF* count = VariableSymbolFor(variable("count"));
  EXPECT_EQ(count->LabelName("init$2_"), "_ZZ5countE7init$2_");
  EXPECT_EQ(count->LabelName(""), "count");
  variable_entry* member = variable("_ZN1n5countE");
  member->header.second_name = "count";
  member->header.flags_b |= 0x04;
  EXPECT_EQ(VariableSymbolFor(member)->LabelName(""), "_ZN1n5countE");
  routine_entry* c_routine = routine("f");
  c_routine->header.flags_a = 3 << 4;  // C linkage: the name is not mangled
  EXPECT_EQ(FunctionSymbolFor(c_routine)->LabelName("L"), "_ZZ1fE1L");
  routine_entry* cpp_routine = routine("_Z1gi");
  cpp_routine->header.second_name = "g";
  cpp_routine->header.flags_b |= 0x04;
  EXPECT_EQ(FunctionSymbolFor(cpp_routine)->LabelName("L"), "_ZZ1giE1L");
  EXPECT_EQ(FunctionSymbolFor(cpp_routine)->LabelName(""), "_Z1gi") << "overloads share the source name";
  EXPECT_EQ(FunctionSymbolFor(cpp_routine)->Name(), "g");
  cpp_routine->assembler_name = "g_entry";
  EXPECT_EQ(FunctionSymbolFor(cpp_routine)->LabelName(""), "g_entry");

  label_entry* unnamed = &labels.emplace_back();
  PaLabelSymbolTQF* label = LabelSymbolFor(unnamed);
  EXPECT_EQ(label->LabelName(""), label->UniqueName());
  unnamed->header.second_name = "L7";
  EXPECT_EQ(label->LabelName(""), "L7");

  EXPECT_STOP(count->LabelName("a-b"), InternalErrorReport("Illegal character in symbol based label: '-' in 'a-b'"));
  variable_entry* nameless = alloc_variable(1);
  nameless->number = 3;
  EXPECT_STOP(VariableSymbolFor(nameless)->LabelName("x"),
              InternalErrorReport("Cannot handle based labels on symbol '<Var 3>'"));
}

TEST_F(SymbolNames, DeclarationsShowLinkageAndType) {
  variable_entry* file_static = variable("count");
  file_static->header.flags_a = 1 << 4;
  EXPECT_EQ(Declaration(VariableSymbolFor(file_static)), "static int count");
  routine_entry* external = routine("f");
  external->header.flags_a = 2 << 4;
  EXPECT_EQ(Declaration(FunctionSymbolFor(external)), "extern void f()");
  PaFunctionSymbolTQF* marked = FunctionSymbolFor(external);
  for (uint32_t target : {0u, 1u}) marked->SetTargetAttribute(target);
  marked->SetNoReturn();
  pa_set_object_attribute(external->object_attributes, PaAttributeKind::Function, 4);
  EXPECT_EQ(Declaration(marked), "extern __ramfunc __noreturn __nounwind void f()");
  EXPECT_EQ(Declaration(FunctionSymbolFor(routine("S", rsk_constructor))), "extern S()");
}

// A name declared in a block is visible from its declaration, or from the block's start when
// it was declared before it or nowhere, to the block's end; any other to the end of the unit.
TEST_F(SymbolNames, ANameIsVisibleToTheEndOfItsBlockOrOfTheUnit) {
  PaFunctionSymbolTQF* function = FunctionSymbolFor(routine("f"));
  DiInnerBlock* block = BlockIn(function);
  struct Case {
    uint32_t line;
    uint16_t column;
    DiSourcePosition start;
  } cases[] = {{5, 3, At(5, 3)}, {2, 1, At(3, 5)}, {0, 0, At(3, 5)}};
  for (const Case& c : cases) {
    variable_entry* record = variable("v");
    record->header.flags_a |= 0x80;
    record->header.position = FrontEndAt(c.line, c.column);
    PaVariableSymbolTQF* local = VariableSymbolFor(record);
    PaBlockScopes::SetScope(local, block);
    EXPECT_EQ(local->VisibleRange(), DiSourceRange(c.start, At(9, 2))) << c.line;
  }
  variable_entry* global = variable("g");
  global->header.position = FrontEndAt(4, 1);
  EXPECT_EQ(VariableSymbolFor(global)->VisibleRange(), DiSourceRange(At(4, 1), DiSourcePosition()));
}

}  // namespace
