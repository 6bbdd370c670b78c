// The module side of the conversion: a unit of declarations only, and literals handed on once
// per module however often initializers use them.
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/optimizer/il2cvm/Il2cvmFixture.h"

namespace {

using Il2cvmModule = Il2cvmFixture;

TEST_F(Il2cvmModule, DeclarationsOnlyMakeAModuleWithNothingToHandOnThatStillRuns) {
  set_current_il_region(file_scope_region_number);
  routine_entry* declared = alloc_routine();
  variable_entry* external = alloc_variable(0);
  il_header.file_scope->routines = declared;
  il_header.file_scope->variables = external;
  RecordingInput declarations;
  Il2cvm::GenerateModuleFor(declarations);
  EXPECT_EQ(declarations.calls, (std::vector<std::string>{"module 0", "run"}));
  il_header.file_scope->routines = nullptr;
  il_header.file_scope->variables = nullptr;
}

TEST_F(Il2cvmModule, AStringUsedByTwoInitializersIsHandedOnOnce) {
  constant_entry* text = alloc_constant(ck_string);
  text->type = intType();
  il_scope scope{};
  for (const char* name : {"b", "a"}) {
    constant_entry* address = alloc_constant(ck_address);
    address->type = intType();
    address->address.address_kind = ak_constant;
    address->address.entity = text;
    variable_entry* variable = alloc_variable(1);
    variable->header.name = name;
    variable->type = intType();
    variable->init_kind = 1;
    variable->initializer = address;
    variable->next = scope.variables;
    scope.variables = variable;
  }
  Il2cvmLiteralList literals;
  Il2cvm::RegisterDataObjects(&scope, module, literals);
  PaSymbol* literal = ConstantSymbolFor(text);
  EXPECT_EQ(literals, (Il2cvmLiteralList{literal, literal}));
  Il2cvmSymbolSet emitted;
  Il2cvm::EmitLiterals(literals, emitted, module);
  Il2cvm::EmitLiterals(literals, emitted, module);
  EXPECT_EQ(emitted, (Il2cvmSymbolSet{literal}));
}

}  // namespace
