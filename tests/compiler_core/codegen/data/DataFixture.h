// Variables of a fresh type system for the data-generation tests: static variables with or
// without initializer, with the built-in data-object attributes, located or named into a
// segment, written through a recording output generator; the console's messages go to
// `printed`. The target gives every storage kind a segment of its own.
#pragma once

#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/codegen/data/BeVariables.h"
#include "compiler_core/codegen/data/BeVariablesTargetDependent.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/codegen/RecordingOutput.h"
#include "tests/compiler_core/codegen/CodegenConsoleFixture.h"

#include <deque>

// The fixture gives a test static variables built by hand as front-end records, and a BeVariables
// that asks the target for their segments. Variable links a record, a symbol and an identifier,
// obtains the back-end symbol for the record and files the record under it. Initialized, NoInit
// and Locate then change that same record through the map, so they work only with symbols that
// Variable returned.
class SegmentsTarget : public BeVariablesTargetDependent {
 public:
  // Each hook ignores its variable and returns the address of a member, so comparing pointers
  // tells which kind was chosen. The pointers are valid only while this target lives.
  const BeSegment* UninitializedSegment(PaVariableSymbol&) override { return &noInit; }
  const BeSegment* ZeroedSegment(PaVariableSymbol&) override { return &zeroed; }
  const BeSegment* InitializedSegment(PaVariableSymbol&) override { return &initialized; }
  const BeSegment* ConstantSegment(PaVariableSymbol&) override { return &constant; }
  const BeSegment* AbsoluteUninitializedSegment(PaVariableSymbol&) override { return &absoluteNoInit; }
  const BeSegment* AbsoluteConstantSegment(PaVariableSymbol&) override { return &absoluteConstant; }

  BeSegment zeroed{"ZEROED", 1, 0, 2, 1};
  BeSegment initialized{"INITIALIZED", 1, 1, 2, 1};
  BeSegment noInit{"NOINIT", 1, 3, 2, 1};
  BeSegment constant{"CONSTANT", 1, 4, 2, 1};
  BeSegment absoluteConstant{"ABSCONSTANT", 1, 5, 2, 1};
  BeSegment absoluteNoInit{"ABSNOINIT", 1, 6, 2, 1};
};

class DataFixture : public CodegenConsoleFixture {
 protected:
  // A derived fixture can pass a target of its own; the default makes a new SegmentsTarget for
  // each fixture object.
  explicit DataFixture(std::unique_ptr<BeVariablesTargetDependent> target = std::make_unique<SegmentsTarget>())
      : variables(std::move(target)) {
    // The 0 paired with `__no_init` is the number NoInit sets, so the two must change together.
    for (auto [text, number] : {std::pair{"__no_init", 0u}, {"__persistent", 3u}, {"__ro_placement", 4u}})
      pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, text, number, true, true, nullptr, false,
                          false);
    // Initial values are walked in the target's bytes of their type.
    PaTypeToOther::Instance().RegisterInteger(integer(ik_int), 3, &int16);
    variables.SetOutputGenerator(&output);
    // The most significant byte comes first: a 16-bit 0x1234 is the bytes 0x12, 0x34.
    variables.SetLittleEndian(false);
  }

  // A static variable of the type named `name`, its label too.
  PaVariableSymbol& Variable(const char* name, type_entry* type = cached_integer_type(ik_int)) {
    variable_entry* record = alloc_variable(1);
    record->type = type;
    // A deque keeps references to its elements valid when it grows at the end, so pointers taken
    // for earlier variables survive later calls.
    identifier_entry& identifier = identifiers.emplace_back();
    identifier.spelling = name;
    symbol_entry& frontEndSymbol = symbols.emplace_back();
    frontEndSymbol.identifier = &identifier;
    frontEndSymbol.kind = sk_variable;
    frontEndSymbol.value.variable = record;
    record->header.symbol = &frontEndSymbol;
    PaVariableSymbol& symbol = *VariableSymbolFor(record);
    output.Name(symbol, name);
    records[&symbol] = record;
    return symbol;
  }
  // There is no type parameter: Variable's default, ik_int, is also the kind the constant is made
  // in.
  PaVariableSymbol& Initialized(const char* name, uint64_t value) {
    PaVariableSymbol& symbol = Variable(name);
    constant_entry* constant = alloc_constant(ck_integer);
    integer_constant_of_kind(constant, value, ik_int);
    records[&symbol]->init_kind = 1;
    records[&symbol]->initializer = constant;
    return symbol;
  }
  PaVariableSymbol& NoInit(const char* name, type_entry* type = cached_integer_type(ik_int)) {
    PaVariableSymbol& symbol = Variable(name, type);
    pa_set_object_attribute(records[&symbol]->object_attributes, PaAttributeKind::Data, 0);
    return symbol;
  }
  // Replaces the whole location but leaves initializer and attributes alone, so it combines with
  // Initialized or NoInit.
  void Locate(PaVariableSymbol& symbol, uint64_t address) {
    records[&symbol]->location = {elk_absolute, address, nullptr};
  }

  SsIntegralType int16{16, true};
  std::deque<identifier_entry> identifiers;
  std::deque<symbol_entry> symbols;
  // Declared before `variables`, which holds its address, and therefore destroyed after it.
  RecordingOutput output;
  BeVariables variables;
  // Looking up an unknown symbol with [] would insert a null record, which the helpers would then
  // dereference.
  std::map<PaSymbol*, variable_entry*> records;
};
