// Local names of C++ routines read by the front end: each body is handed to the naming of its
// locals when it closes, as the lowering does, and the names of its local classes and statics
// are collected. The expected names are written from the local-name rules: "Z", the routine's
// encoding, "E", the entity's name and, from the second like-named local on, its discriminator.
#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/local_promotion.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf_specific/constant_pool/PaConstantPool.h"
#include "tests/compiler_core/parser/tqf/class_decl/ClassFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

Strings& CollectedNames() {
  static Strings names;
  return names;
}

// The collected variables the lowering marks as its own statics.
Strings& LoweringStatics() {
  static Strings names;
  return names;
}

void CollectNames(il_scope* scope) {
  for (type_entry* type = scope->types; type; type = type->next)
    if (type->header.name) CollectedNames().push_back(type->header.name);
  for (variable_entry* variable = scope->variables; variable; variable = variable->next) {
    if (!variable->header.name) continue;
    if (variable->storage_kind != 2) CollectedNames().push_back(variable->header.name);
    if (has_origin_mark(variable, vom_lowering_static)) LoweringStatics().push_back(variable->header.name);
  }
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next) CollectNames(nested);
}

class LocalNamesFromSource : public ClassFixture {
protected:
  LocalNamesFromSource() : savedLowering_(lower_routine_body_region) {
    declaration_services.function_definition = function_definition;
    statements_one_time_init();
    statements_init_for_compilation();
    reset_structured_statement_stack();
    skip_back_end = false;
    install_type_identity_answers();
    fe_adapter_hooks.new_pooled_constant = PaNewPooledConstant;
    fe_adapter_hooks.release_pooled_constant = PaReleasePooledConstant;
    fe_adapter_hooks.pooled_constants_in_use = PaPooledConstantsInUse;
    pending_ref_hooks.record_symbol_reference_full = [](uint32_t, uint8_t, void*, uint32_t, const source_position*) {};
    fe_adapter_hooks.entity_has_current_pragma_attribute = [](routine_entry*) { return false; };
    name_encoding_hooks.memory_is_default_of_its_kind = [](uint32_t memory) { return memory == near_memory; };
    // Classes get the copy assignment of their own memory only.
    implicit_member_hooks.assignment_memory = [](size_t index, bool) { return uint8_t(index == 0 ? near_memory : 255); };
    // The closed body's locals are named as the lowering names them, then collected.
    lower_routine_body_region = [](int32_t region) {
      il_scope* body = il_header.region_scope[region];
      promote_routine_locals(body);
      CollectNames(body);
    };
  }
  ~LocalNamesFromSource() override {
    lower_routine_body_region = savedLowering_;
    pending_ref_hooks = {};
    implicit_member_hooks = {};
    name_encoding_hooks = {};
  }

  Strings LocalNames(const std::string& text) {
    CollectedNames().clear();
    LoweringStatics().clear();
    language_dialect = ld_cplusplus;
    scope_stack_one_time_init();
    push_file_scope(false);
    for (const std::string& message : Unit(text, ld_cplusplus))
      EXPECT_EQ(message.find("Error"), std::string::npos) << message;
    return CollectedNames();
  }

private:
  void (*savedLowering_)(int32_t);
};

TEST_F(LocalNamesFromSource, StaticsAreNamedInsideTheirRoutine) {
  struct Case {
    const char* unit;
    Strings names;
  };
  const Case cases[] = {
      {"int f(int x) { { static int c = 0; } { static int c = 1; } return x; }", {"_ZZ1fiE1c", "_ZZ1fiE1c_0"}},
      {"namespace n { int g() { static int c = 2; return c; } }", {"_ZZN1n1gEvE1c"}},
      // A block-scope extern declaration is no local of the routine.
      {"int f() { extern int x; static int y = 1; return x + y; }", {"_ZZ1fvE1y"}},
      {"extern \"C\" int h() { static int y = 1; return y; }", {"_ZZ1hE1y"}},
      {"int main() { static int y; return y; }", {"_ZZ4mainE1y"}},
  };
  for (const Case& test : cases) EXPECT_EQ(LocalNames(test.unit), test.names) << test.unit;
}

// A static moved out of its routine is the compiler's to name and to drop when unused.
TEST_F(LocalNamesFromSource, MovedStaticsAreMarkedAsTheLowerings) {
  EXPECT_EQ(LocalNames("int f() { static int y = 1; { static int z = 2; } return y; }"),
            (Strings{"_ZZ1fvE1y", "_ZZ1fvE1z"}));
  EXPECT_EQ(LoweringStatics(), (Strings{"_ZZ1fvE1y", "_ZZ1fvE1z"}));
}

}  // namespace
