// What the symbols of a unit the front end has read answer when the output generator names
// their labels: external and internal linkage, definitions here, local statics, built-ins,
// special routines and the names the object writers print.
#include "compiler_core/parser/tqf/sys_predef/builtin_kinds.h"
#include "compiler_core/parser/tqf_specific/constant_pool/PaConstantPool.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/parser/tqf/expr/FunctionBodyFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class SymbolLinkage : public FunctionBodyFixture {
protected:
  SymbolLinkage() {
    fe_adapter_hooks.new_pooled_constant = PaNewPooledConstant;
    fe_adapter_hooks.release_pooled_constant = PaReleasePooledConstant;
    fe_adapter_hooks.pooled_constants_in_use = PaPooledConstantsInUse;
  }

  // The last variable of the name that the declarations checked (those of blocks included).
  static PaSymbol* Declared(const char* name) {
    PaSymbol* found = nullptr;
    for (variable_entry* variable : checked_variables())
      if (variable->header.name && std::strcmp(variable->header.name, name) == 0) found = VariableSymbolFor(variable);
    return found;
  }
};

struct Facts {
  const char* name;
  bool external;
  bool internal;
  bool definedHere;
  bool localStatic;
};

void ExpectFacts(PaSymbol* symbol, const Facts& facts) {
  ASSERT_NE(symbol, nullptr) << facts.name;
  EXPECT_EQ(symbol->HasExternalLinkage(), facts.external) << facts.name;
  EXPECT_EQ(symbol->HasInternalLinkage(), facts.internal) << facts.name;
  EXPECT_EQ(symbol->IsDefinedHere(), facts.definedHere) << facts.name;
  EXPECT_EQ(symbol->IsLocalStatic(), facts.localStatic) << facts.name;
  EXPECT_EQ(symbol->DisplayName(), facts.name);
}

TEST_F(SymbolLinkage, CEntitiesOfTheFileScopeAndOfABlock) {
  EXPECT_EQ(Unit("int defined = 1; extern int declared; static int file_static; int tentative;"
                 " void declared_f(void); static void static_f(void) { file_static = 1; }"
                 " int defined_f(void) { static int local_static; int automatic = 2; extern int block_extern;"
                 " local_static = automatic + block_extern; return local_static; }"),
            std::vector<std::string>{});
  const Facts fileScope[] = {
      // name           external internal here   local static
      {"defined",       true,    false,   true,  false},
      {"declared",      true,    false,   false, false},
      {"file_static",   false,   true,    true,  false},
      {"tentative",     true,    false,   true,  false},
      {"declared_f",    true,    false,   false, false},
      {"static_f",      false,   true,    true,  false},
      {"defined_f",     true,    false,   true,  false},
  };
  for (const Facts& facts : fileScope) ExpectFacts(SymbolForName(facts.name), facts);
  const Facts block[] = {
      {"local_static",  false,   false,   true,  true},
      {"automatic",     false,   false,   true,  false},
      {"block_extern",  true,    false,   false, false},
  };
  for (const Facts& facts : block) ExpectFacts(Declared(facts.name), facts);
  EXPECT_FALSE(PaIsMultiUnitModule());
}

// Equal literals are separate constants that share a name: only a local answer lets the label
// naming tell their labels apart.
TEST_F(SymbolLinkage, ALiteralIsLocalToTheUnit) {
  for (int i = 0; i < 2; ++i) {
    constant_entry* literal = alloc_constant(ck_string);
    literal->type = cached_integer_type(ik_char);
    PaSymbol* symbol = ConstantSymbolFor(literal);
    EXPECT_TRUE(symbol->HasInternalLinkage());
    EXPECT_FALSE(symbol->HasExternalLinkage());
    EXPECT_TRUE(symbol->IsDefinedHere());
    EXPECT_FALSE(symbol->IsLocalStatic());
  }
}

// GNU built-ins keep the label prefix; so do the routines C++ names by what they are.
TEST_F(SymbolLinkage, BuiltinsAndSpecialRoutines) {
  struct Case {
    uint8_t specialKind;
    uint16_t builtinKind;
    bool builtin;
    bool special;
  };
  const Case cases[] = {
      {rsk_ordinary, bk_none, false, false},   {rsk_ordinary, bk_abs, true, false},
      {rsk_ordinary, bk_strlen, true, false},  {rsk_constructor, 0, false, true},
      {rsk_destructor, 0, false, true},        {rsk_conversion, 0, false, true},
      // An operator function's kind lies where a built-in keeps its number.
      {rsk_operator, 1, false, true},
  };
  for (const Case& c : cases) {
    routine_entry* routine = alloc_routine();
    routine->special_kind = c.specialKind;
    routine->special.ordinary = c.builtinKind;
    EXPECT_EQ(FunctionSymbolFor(routine)->IsBuiltin(), c.builtin) << int(c.specialKind) << " " << c.builtinKind;
    EXPECT_EQ(FunctionSymbolFor(routine)->IsSpecialRoutine(), c.special) << int(c.specialKind);
  }
}

}  // namespace
