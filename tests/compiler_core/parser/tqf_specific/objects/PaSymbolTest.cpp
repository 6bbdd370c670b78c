// Symbol objects over front-end records: one object per record for the whole run, the order
// of creation, following a record the front end replaced, the faces each class shows, and
// what a symbol reads from its record's header.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolPragmaIterator.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <iostream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The record makers fill in just enough for a symbol to be made. The fixture owns the labels, so a
// pointer from label() stays good until the test ends.
class Symbols : public ObjectsFixture {
protected:
  // Sets a name and the type int and nothing else, so a test that relies on header flags, parent
  // scope or storage kind must set them itself. The name is kept as a pointer and has to outlive
  // the record, which a literal does.
  static variable_entry* variable(const char* name) {
    variable_entry* record = alloc_variable(1);
    record->header.name = name;
    record->type = cached_integer_type(ik_int);
    return record;
  }
  // Labels live in function scopes; these stand apart from any.
  label_entry* label() { return &labels.emplace_back(); }

  // emplace_back on a deque leaves earlier elements where they are. A vector would move them as it
  // grows, and symbols already made for labels would point at dead records.
  std::deque<label_entry> labels;
};

TEST_F(Symbols, OneSymbolPerRecord) {
  variable_entry* record = variable("v");
  PaVariableSymbolTQF* symbol = VariableSymbolFor(record);
  // Asserted rather than expected, because the lines below dereference the symbol.
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(VariableSymbolFor(record), symbol);
  EXPECT_EQ(symbol->Variable(), record);
  EXPECT_EQ(symbol->Type(), integer(ik_int));
  // A null record gives a null symbol; no object is made for it.
  EXPECT_EQ(VariableSymbolFor(nullptr), nullptr);
  EXPECT_EQ(FunctionSymbolFor(nullptr), nullptr);

  routine_entry* routine = alloc_routine();
  // Whichever of the two calls runs first makes the symbol, and the other has to find it again.
  EXPECT_EQ(FunctionSymbolFor(routine), FunctionSymbolFor(routine));
  label_entry* label_record = label();
  EXPECT_EQ(LabelSymbolFor(label_record), LabelSymbolFor(label_record));
  constant_entry* constant = alloc_constant(1);
  EXPECT_EQ(ConstantSymbolFor(constant), ConstantSymbolFor(constant));
}

// The symbol record of an entity and its IL record answer the same object; symbols of other
// kinds, and type symbols of template parameters, get a symbol of their own.
TEST_F(Symbols, FoundThroughTheFrontEndSymbol) {
  // A deque, so that the pointers symbol_of hands out survive later additions.
  std::deque<symbol_entry> symbols;
  // Sets only the kind. The caller still has to fill the member of value that belongs to that kind
  // before asking for the symbol object.
  auto symbol_of = [&](uint8_t kind) {
    symbol_entry& symbol = symbols.emplace_back();
    symbol.kind = kind;
    return &symbol;
  };
  variable_entry* record = variable("v");
  symbol_entry* variable_symbol = symbol_of(sk_variable);
  variable_symbol->value.variable = record;
  EXPECT_EQ(SymbolForFrontEndSymbol(variable_symbol), VariableSymbolFor(record));

  routine_entry* routine = alloc_routine();
  // For an extern routine the record lies one step further away: symbol entry, then supplement,
  // then routine. The answer must still be the object that the routine record itself gives.
  extern_supplement extern_info{nullptr, routine, 0};
  symbol_entry* extern_routine = symbol_of(sk_extern_routine);
  extern_routine->value.extern_info = &extern_info;
  EXPECT_EQ(SymbolForFrontEndSymbol(extern_routine), FunctionSymbolFor(routine));

  type_entry* typedef_record = typedef_of(cached_integer_type(ik_int), "T");
  symbol_entry* type_symbol = symbol_of(sk_type);
  type_symbol->value.type = typedef_record;
  EXPECT_EQ(SymbolForFrontEndSymbol(type_symbol), TypedefSymbolFor(typedef_record));

  // The entry has the same kind as the typedef's above, so sk_type alone does not decide the case;
  // the type record it points at does.
  symbol_entry* parameter_symbol = symbol_of(sk_type);
  parameter_symbol->value.type = alloc_type(tk_template_param);
  PaSymbolTQF* other = SymbolForFrontEndSymbol(parameter_symbol);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->EntryKind(), pa_entry_other);
  EXPECT_EQ(other->AsTypedefSymbol(), nullptr);
  // These objects are remembered too: a second request with the same front-end symbol returns the
  // first object.
  EXPECT_EQ(SymbolForFrontEndSymbol(parameter_symbol), other);
  EXPECT_EQ(other->FrontEndSymbol(), parameter_symbol);
  EXPECT_EQ(FrontEndSymbolOf(other), parameter_symbol);

  symbol_entry* namespace_symbol = symbol_of(sk_namespace_symbol);
  // No member of value is filled in here, so the answer must not depend on one.
  EXPECT_EQ(SymbolForFrontEndSymbol(namespace_symbol)->EntryKind(), pa_entry_other);
  EXPECT_EQ(SymbolForFrontEndSymbol(nullptr), nullptr);
}

TEST_F(Symbols, OrderedByCreationNotByAddress) {
  std::vector<PaSymbol*> made;
  // Each symbol is made in the turn of its name, so the vector holds the order of creation that
  // the set has to reproduce.
  for (const char* name : {"a", "b", "c", "d"}) made.push_back(VariableSymbolFor(variable(name)));
  // Filled from the back, so the expected sequence is the reverse of the order of insertion and
  // has to come from PaSymbolLess.
  std::set<PaSymbol*, PaSymbolLess> ordered(made.rbegin(), made.rend());
  EXPECT_EQ(std::vector<PaSymbol*>(ordered.begin(), ordered.end()), made);
  EXPECT_TRUE(PaSymbolLess()(made[0], made[3]));
  EXPECT_FALSE(PaSymbolLess()(made[3], made[0]));
}

TEST_F(Symbols, ASymbolFollowsTheRecordItsRecordWasCopiedOver) {
  variable_entry* primary = variable("v");
  variable_entry* copy = variable("v");
  // The symbol is made for the copy alone and before the contents move; the primary record has
  // never been asked for one.
  PaVariableSymbolTQF* symbol = VariableSymbolFor(copy);
  *primary = *copy;  // the front end copies the contents, the symbol word included
  // The surviving record comes first and the one it was copied from second. Afterwards both
  // directions must agree: the symbol names the primary record, and the primary record finds the
  // symbol.
  RebindSymbol(primary, copy, pa_entry_variable);
  EXPECT_EQ(symbol->Variable(), primary);
  EXPECT_EQ(VariableSymbolFor(primary), symbol);

  routine_entry* routine_primary = alloc_routine();
  routine_entry* routine_copy = alloc_routine();
  PaFunctionSymbolTQF* function = FunctionSymbolFor(routine_copy);
  // Unlike the variable above, no contents are copied here, so the rebinding itself has to link
  // the primary routine to the symbol.
  RebindSymbol(routine_primary, routine_copy, pa_entry_routine);
  EXPECT_EQ(function->Routine(), routine_primary);
  EXPECT_EQ(FunctionSymbolFor(routine_primary), function);

  // Other kinds of entries have no symbols to follow.
  RebindSymbol(routine_copy, routine_primary, pa_entry_other);
  // Had the call been obeyed, the symbol would now name routine_copy, since the two records were
  // passed the other way round.
  EXPECT_EQ(function->Routine(), routine_primary);
}

TEST_F(Symbols, FacesOfEachClass) {
  // All five are held as PaSymbol pointers, so every face below is asked for through the base
  // class.
  PaSymbol* variable_symbol = VariableSymbolFor(variable("v"));
  PaSymbol* constant_symbol = ConstantSymbolFor(alloc_constant(1));
  PaSymbol* function_symbol = FunctionSymbolFor(alloc_routine());
  PaSymbol* label_symbol = LabelSymbolFor(label());
  type_entry* typedef_record = typedef_of(cached_integer_type(ik_int), "T");
  PaSymbol* typedef_symbol = TypedefSymbolFor(typedef_record);
  for (PaSymbol* symbol : {variable_symbol, constant_symbol, function_symbol, label_symbol, typedef_symbol})
    EXPECT_NE(symbol->AsExpanded(), nullptr);

  EXPECT_NE(variable_symbol->AsVariableSymbol()->AsVariableExpanded(), nullptr);
  // A constant shows the variable face and the data face although it is not an object of the
  // variable class, as AsVariableSymbolTQF shows further down.
  EXPECT_NE(constant_symbol->AsVariableSymbol(), nullptr);
  EXPECT_NE(constant_symbol->AsDataSymbol(), nullptr);
  EXPECT_EQ(function_symbol->AsDataSymbol(), nullptr);
  EXPECT_NE(function_symbol->AsFunctionSymbol()->AsFunctionExpanded(), nullptr);
  EXPECT_NE(label_symbol->AsLabelSymbol(), nullptr);
  EXPECT_EQ(label_symbol->AsFunctionSymbol(), nullptr);
  // The typedef's symbol is also reached from the type object of its record. A typedef record
  // without a name has no such symbol.
  EXPECT_EQ(typedef_symbol->AsTypedefSymbol(), of(typedef_record)->TypedefSymbol());
  EXPECT_EQ(of(typedef_of(cached_integer_type(ik_int), nullptr))->TypedefSymbol(), nullptr);

  // These helpers go by the class of the object, not by the faces it shows, so the constant that
  // answered AsVariableSymbol gets null here.
  EXPECT_EQ(AsVariableSymbolTQF(variable_symbol), variable_symbol);
  EXPECT_EQ(AsVariableSymbolTQF(constant_symbol), nullptr);
  EXPECT_NE(AsConstantSymbolTQF(constant_symbol), nullptr);
  EXPECT_NE(AsFunctionSymbolTQF(function_symbol), nullptr);
  EXPECT_EQ(AsSymbolTQF(label_symbol)->EntryKind(), pa_entry_label);
  EXPECT_EQ(AsSymbolTQF(typedef_symbol)->EntryKind(), pa_entry_type);

  // Forwarders of faces a symbol lacks answer nothing.
  EXPECT_FALSE(label_symbol->HasCLinkage());
  EXPECT_FALSE(function_symbol->IsThisParameter());
}

TEST_F(Symbols, WhatTheHeaderTells) {
  variable_entry* record = variable("v");
  PaVariableSymbolTQF* symbol = VariableSymbolFor(record);
  // Where a variable is declared comes from its header; static and external from its storage.
  struct Case {
    // The three inputs are written into the record as they stand; the bools are the answers
    // expected from the symbol.
    uint8_t flags_a;
    uint8_t flags_b;
    uint8_t storage;
    bool local, global, is_static, external, pragmas;
  };
  const Case cases[] = {
      {0x00, 0x00, 3, false, true, false, true, false},
      {0x80, 0x00, 1, true, false, false, false, false},  // a static declared in a block
      {0x80, 0x00, 2, true, false, false, false, false},  // automatic
      {0x00, 0x02, 3, false, false, false, true, false},  // a class member
      {0x00, 0x02, 1, false, false, false, false, false},
      {0x10, 0x00, 1, false, true, true, false, false},   // internal linkage
      {0x20, 0x00, 0, false, true, false, true, false},   // external linkage, declared only
      {0x70, 0x00, 3, false, true, false, true, true},    // C linkage, with pragmas
  };
  // One record is rewritten for each row while the symbol stays the same, so the symbol must read
  // the header at each call; a value cached at creation would fail from the second row on.
  for (const Case& c : cases) {
    record->header.flags_a = c.flags_a;
    record->header.flags_b = c.flags_b;
    record->storage_kind = c.storage;
    // The flags are cast to int because a uint8_t would be printed as a character.
    EXPECT_EQ(symbol->IsLocal(), c.local) << int(c.flags_a);
    // Asked again through the base class, whose forwarder must give the same answer as the
    // variable class.
    EXPECT_EQ(static_cast<PaSymbol*>(symbol)->IsLocal(), c.local) << int(c.flags_a);
    EXPECT_EQ(symbol->IsGlobal(), c.global) << int(c.flags_a);
    EXPECT_EQ(symbol->IsStatic(), c.is_static) << int(c.flags_a) << " " << int(c.storage);
    EXPECT_EQ(symbol->IsExternal(), c.external) << int(c.flags_a) << " " << int(c.storage);
    EXPECT_EQ(symbol->HasPragmas(), c.pragmas) << int(c.flags_a);
  }
  // A constant is neither, whatever its header says.
  constant_entry* constant = alloc_constant(ck_integer);
  // The same flag byte goes with an external variable in the table above.
  constant->header.flags_a = 0x20;
  EXPECT_FALSE(ConstantSymbolFor(constant)->IsExternal());
  EXPECT_FALSE(ConstantSymbolFor(constant)->IsStatic());
  EXPECT_EQ(symbol->Name(), "v");
  EXPECT_FALSE(symbol->IsUnnamed());
  // The loop leaves 0x70 in flags_a. Its two lowest bits, which hold the access, are zero, so the
  // answer is 0.
  EXPECT_EQ(symbol->Access(), 0);
  EXPECT_FALSE(symbol->IsNamespaceMember());
  EXPECT_EQ(symbol->ClassType(), nullptr);

  record->header.flags_a = 0x02;
  EXPECT_EQ(static_cast<PaSymbol*>(symbol)->Access(), 2);
  // With both access bits set the value would be 3, which is no access specifier: the call stops
  // instead of returning it.
  record->header.flags_a = 0x03;
  EXPECT_STOP(symbol->Access(), InternalErrorReport("Illegal access specifier"));
  // The test ties no front-end symbol to this record. The lookup then stops rather than returning
  // null, so callers cannot use it to find out whether there is one.
  EXPECT_STOP(symbol->FrontEndSymbol(), "[PaSymbolTQF]: Failed to find corresponding a_symbol_ptr");
  EXPECT_STOP(symbol->BlockScope(), InternalErrorReport("not available: PaSymbolExpanded::BlockScope()"));
  EXPECT_EQ(symbol->UniqueName(), "v");
}

// A symbol's pragmas are those that name its entity: first in the scope that holds the entity
// (a block's, a class's), then at file scope, where the lowering moves a class's list; a local
// entity kept in file-scope memory has its pragmas at file scope.
TEST_F(Symbols, PragmasOfTheEntityInItsScopeThenAtFileScope) {
  il_scope file{}, block{}, members{};
  file.kind = sk_file;
  block.kind = sk_block;
  members.kind = sk_class;
  // The file scope is a global that outlives this test, while the scope put in its place lives on
  // the stack. The old pointer has to be put back before the function returns.
  il_scope* saved = il_header.file_scope;
  il_header.file_scope = &file;
  variable_entry* automatic = variable("a");
  automatic->header.parent_scope = &block;
  variable_entry* member = variable("m");
  member->header.parent_scope = &members;
  variable_entry* local_static = variable("s");
  for (variable_entry* record : {automatic, member, local_static}) record->header.flags_a |= 0x40;
  automatic->header.flags_a |= 0x80;
  local_static->header.flags_a |= 0x80;

  // The lists link the entries by address, so the entries must not move as more are added.
  std::deque<pragma_entry> pragmas;
  // tail points at the place for the next link, first the scope's head and then the next field of
  // the last entry, so the list keeps the order of the braces. A second call for the same scope
  // would replace its list, not extend it.
  auto list = [&](il_scope& scope, std::initializer_list<std::pair<variable_entry*, uint8_t>> entries) {
    pragma_entry** tail = &scope.pragmas;
    for (auto [entity, kind] : entries) {
      pragma_entry& pragma = pragmas.emplace_back();
      pragma.kind = kind;
      pragma.entry = entity;
      pragma.entry_kind = iek_variable;
      // The text is the name of the kind, which is why both halves of each expected string below
      // are the same.
      pragma.text = pragma_kind_names[kind];
      *tail = &pragma;
      tail = &pragma.next;
    }
  };
  constexpr uint8_t kRequired = 46, kDataAlignment = 50, kLocation = 40;
  // The middle entry names the class member but sits in the block's list. The automatic variable
  // must skip it, and the member must not find it, since the block is not its scope.
  list(block, {{automatic, kDataAlignment}, {member, kLocation}, {automatic, kRequired}});
  list(members, {{member, kRequired}});
  // Entries of two entities and one without any entity are mixed. The member takes "required" from
  // its class first and then "data_alignment" from here; the static takes the first and the last
  // entry, and nobody gets the one with a null entity.
  list(file, {{local_static, kLocation}, {member, kDataAlignment}, {nullptr, kLocation}, {local_static, kRequired}});

  auto names = [](PaSymbol* symbol) {
    std::vector<std::string> found;
    for (auto it = symbol->Pragmas(); !it->AtEnd(); it->Next()) found.push_back(it->Name() + "/" + it->Content());
    return found;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(VariableSymbolFor(automatic)), (Names{"data_alignment/data_alignment", "required/required"}));
  EXPECT_EQ(names(VariableSymbolFor(member)), (Names{"required/required", "data_alignment/data_alignment"}));
  EXPECT_EQ(names(VariableSymbolFor(local_static)), (Names{"location/location", "required/required"}));

  variable_entry* without = variable("w");
  EXPECT_STOP(VariableSymbolFor(without)->Pragmas(), "Must check if has associated pragmas before calling here");
  // The flag is now set but no entry names the variable. That is allowed and gives an iterator
  // already at its end, not a null pointer.
  without->header.flags_a |= 0x40;
  std::unique_ptr<PaSymbolPragmaIterator> none = VariableSymbolFor(without)->Pragmas();
  EXPECT_TRUE(none->AtEnd());
  EXPECT_STOP(none->Name(), "PaSymbolPragmaIterator - using value beyond end");
  il_header.file_scope = saved;
}

// A target pragma's arguments are constants with their positions; their values are read as
// the kind asked for, with the front end's error when they are not of it.
TEST_F(Symbols, ArgumentsOfATargetPragma) {
  il_scope file{};
  file.kind = sk_file;
  il_scope* saved = il_header.file_scope;
  il_header.file_scope = &file;
  variable_entry* numeric = variable("n");
  variable_entry* text = variable("t");
  numeric->header.flags_a |= 0x40;
  text->header.flags_a |= 0x40;
  // The value is stored as 64 raw bits; the type given by kind decides whether they are read as
  // signed or unsigned.
  auto constant = [](uint64_t value, uint8_t kind, uint16_t column) {
    constant_entry* argument = alloc_constant(ck_integer);
    argument->type = cached_integer_type(kind);
    argument->integer.value = value;
    argument->header.position = {0, column, 0, 0, -1};
    return argument;
  };
  // As raw bits this is 2^64 - 3, and the type int makes it -3 again. It can be read as signed but
  // not as unsigned.
  constant_entry* first = constant(uint64_t(-3), ik_int, 20);
  // This is 2^63, one more than the largest int64_t, so it fits the unsigned reading and fails the
  // signed one.
  first->next = constant(0x8000000000000000u, ik_unsigned_long_long, 24);
  pragma_entry target{}, plain{};
  target.kind = first_target_pragma_kind;
  target.data.constants = first;
  target.entry = numeric;
  target.entry_kind = iek_variable;
  plain.kind = 46;
  plain.text = "required=x";
  plain.entry = text;
  plain.entry_kind = iek_variable;
  target.next = &plain;
  file.pragmas = &target;

  std::ostringstream printed;
  // The console is shared and the string stream is local, so the handler must point elsewhere
  // before the stream is destroyed.
  MsConsole::Instance().SetStandardHandlerStream(printed);
  std::unique_ptr<PaSymbolPragmaIterator> pragmas = VariableSymbolFor(numeric)->Pragmas();
  ASSERT_FALSE(pragmas->AtEnd());
  EXPECT_TRUE(pragmas->IsNumeric());
  EXPECT_EQ(pragmas->ArgumentCount(), 2u);
  int64_t signedValue = 0;
  uint64_t unsignedValue = 0;
  EXPECT_TRUE(pragmas->SignedIntegerValue(0, signedValue, true));
  EXPECT_EQ(signedValue, -3);
  // The last argument decides whether a failure is reported. With false the call only returns
  // false and the stream stays empty; the same call with true prints the error.
  EXPECT_FALSE(pragmas->UnsignedIntegerValue(0, unsignedValue, false));
  EXPECT_EQ(printed.str(), "");
  EXPECT_FALSE(pragmas->UnsignedIntegerValue(0, unsignedValue, true));
  EXPECT_NE(printed.str().find("expected a non-negative integer constant"), std::string::npos) << printed.str();
  EXPECT_TRUE(pragmas->UnsignedIntegerValue(1, unsignedValue, true));
  EXPECT_EQ(unsignedValue, 0x8000000000000000u);
  // The stream is not cleared in between, so the search looks through the earlier message as well;
  // the two texts differ, which keeps the check exact.
  EXPECT_FALSE(pragmas->SignedIntegerValue(1, signedValue, true));
  EXPECT_NE(printed.str().find("integer constant is too large"), std::string::npos) << printed.str();
  MsConsole::Instance().SetStandardHandlerStream(std::cerr);
  EXPECT_STOP(pragmas->Content(), "PaSymbolPragmaIterator - Content() can only be called for text pragmas");
  // Two arguments have the indexes 0 and 1, so 2 is the first index beyond the end.
  EXPECT_STOP(pragmas->ArgumentPosition(2), "PaSymbolPragmaIterator - using value beyond end");

  std::unique_ptr<PaSymbolPragmaIterator> texts = VariableSymbolFor(text)->Pragmas();
  ASSERT_FALSE(texts->AtEnd());
  EXPECT_FALSE(texts->IsNumeric());
  EXPECT_EQ(texts->ArgumentCount(), 0u);
  EXPECT_EQ(texts->Content(), "required=x");
  EXPECT_STOP(texts->UnsignedIntegerValue(0, unsignedValue, true),
              "PaSymbolPragmaIterator - UnsignedIntegerValue() can only be called for numeric pragmas");
  EXPECT_STOP(texts->SignedIntegerValue(0, signedValue, true),
              "PaSymbolPragmaIterator - SignedIntegerValue() can only be called for numeric pragmas");
  il_header.file_scope = saved;
}

TEST_F(Symbols, TargetObjectAttributeNames) {
  // Registered as a function attribute, so only the function name lookup finds it and the data
  // lookup answers null. The number given here is 5 while the name is found at index 0, so the two
  // must not be taken for the same numbering.
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__ramfunc", 5, true, true, nullptr,
                      false, false);
  PaSymbol* function = FunctionSymbolFor(alloc_routine());
  EXPECT_STREQ(function->FunctionAttributeName(0), "__ramfunc");
  EXPECT_EQ(function->DataAttributeName(0), nullptr);
}

}  // namespace
