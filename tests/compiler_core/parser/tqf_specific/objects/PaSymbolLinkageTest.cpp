// What the symbols of a unit the front end has read answer when the output generator names
// their labels: external and internal linkage, definitions here, local statics, built-ins,
// special routines and the names the object writers print, of C and of C++ entities.
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/sys_predef/builtin_kinds.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf_specific/constant_pool/PaConstantPool.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/parser/tqf/class_decl/CplusplusClassFixture.h"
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

// `display` is what the object writers print when it is not the plain name.
void ExpectFacts(PaSymbol* symbol, const Facts& facts, const char* display = nullptr) {
  ASSERT_NE(symbol, nullptr) << facts.name;
  EXPECT_EQ(symbol->HasExternalLinkage(), facts.external) << facts.name;
  EXPECT_EQ(symbol->HasInternalLinkage(), facts.internal) << facts.name;
  EXPECT_EQ(symbol->IsDefinedHere(), facts.definedHere) << facts.name;
  EXPECT_EQ(symbol->IsLocalStatic(), facts.localStatic) << facts.name;
  EXPECT_EQ(symbol->DisplayName(), display ? display : facts.name);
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

class CplusplusSymbolLinkage : public CplusplusClassFixture {
protected:
  // New routine types take C++ linkage, as the front end's set-up gives them in C++.
  CplusplusSymbolLinkage() : saved_linkage(default_routine_linkage) {
    default_routine_linkage = 2;
    install_type_identity_answers();
    fe_adapter_hooks.new_pooled_constant = PaNewPooledConstant;
    fe_adapter_hooks.release_pooled_constant = PaReleasePooledConstant;
    fe_adapter_hooks.pooled_constants_in_use = PaPooledConstantsInUse;
  }
  ~CplusplusSymbolLinkage() override { default_routine_linkage = saved_linkage; }

  uint8_t saved_linkage;
};

// A const object of the file scope is internal in C++ unless it is declared extern; routines
// print with their parameter lists, those of C linkage as in C.
TEST_F(CplusplusSymbolLinkage, CplusplusEntitiesOfTheFileScope) {
  EXPECT_EQ(CplusplusUnit("int defined = 1; const int constant = 2; extern const int shared = 3;"
                          " static int file_static; extern int declared; extern \"C\" int c_object;"
                          " void declared_f(int); extern \"C\" void c_routine(void); static int static_f(char, int);"),
            Strings{});
  struct Case {
    Facts facts;
    const char* display;
  };
  const Case cases[] = {
      // name            external internal here   local static  display
      {{"defined",       true,    false,   true,  false},       nullptr},
      {{"constant",      false,   true,    true,  false},       nullptr},
      {{"shared",        true,    false,   true,  false},       nullptr},
      {{"file_static",   false,   true,    true,  false},       nullptr},
      {{"declared",      true,    false,   false, false},       nullptr},
      {{"c_object",      true,    false,   false, false},       nullptr},
      {{"declared_f",    true,    false,   false, false},       "declared_f(int)"},
      {{"c_routine",     true,    false,   false, false},       nullptr},
      {{"static_f",      false,   true,    false, false},       "static_f(char, int)"},
  };
  for (const Case& c : cases) ExpectFacts(SymbolForName(c.facts.name), c.facts, c.display);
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
