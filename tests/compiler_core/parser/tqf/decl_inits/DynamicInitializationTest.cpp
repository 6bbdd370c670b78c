// Automatic variables with initializers inside function bodies: each becomes an initialization
// statement at its place among the block's statements, holding the variable's dynamic
// initialization; one in unreachable code is reported once per unreachable stretch.
#include "tests/compiler_core/parser/tqf/decl_inits/InitializerFixture.h"

#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class DynamicInitialization : public InitializerFixture {
protected:
  DynamicInitialization() {
    declaration_services.function_definition = function_definition;
    statements_one_time_init();
    statements_init_for_compilation();
    reset_structured_statement_stack();
  }

  // The kinds of the statements of f's body, initializations as "init NAME".
  static Strings BodyOfF() {
    routine_entry* routine = RoutineOf("f");
    if (!routine || !routine_scope(routine) || !routine_scope(routine)->statement) return {"no body"};
    Strings kinds;
    auto first = static_cast<statement_entry*>(routine_scope(routine)->statement->part_a);
    for (statement_entry* statement = first; statement; statement = statement->next) {
      if (statement->kind != stmk_lowered_init) {
        kinds.push_back("kind " + std::to_string(statement->kind));
        continue;
      }
      auto record = static_cast<dynamic_init*>(statement->part_a);
      variable_entry* variable = record->variable;
      bool consistent = record->statement == statement && variable->initializer == record && variable->init_kind == 2 &&
                        (variable->flags[2] & vf2_dynamically_initialized);
      kinds.push_back(std::string("init ") + variable->header.name + (consistent ? "" : " (inconsistent)"));
    }
    return kinds;
  }
};

TEST_F(DynamicInitialization, EachInitializedAutomaticVariableIsAStatementInPlace) {
  EXPECT_EQ(Unit("void f(void) { int a = 1, u; int b = 2 + 3; 4; int c = 5; }", ld_ansi_c, true),
            (Strings{"1: Warning[Pe174]", "1: Warning[Pe177]"}));  // "4;" has no effect, u is unused
  EXPECT_EQ(BodyOfF(), (Strings{"kind 14", "init a", "kind 14", "init b", "kind 0", "kind 14", "init c", "kind 5"}));
}

TEST_F(DynamicInitialization, ARegisterVariableIsInitializedInPlaceLikeAnAutomaticOne) {
  // A register variable lives in the frame (it was taken for a static object: an internal error).
  EXPECT_EQ(Unit("void f(void) { register int r = 1; static int s = 2; }"),
            Strings{"1: Remark[Pe177]"});
  EXPECT_EQ(BodyOfF(), (Strings{"kind 14", "init r", "kind 14", "kind 5"}));
}

TEST_F(DynamicInitialization, StaticLocalsStayConstantsAndMakeNoStatement) {
  EXPECT_EQ(Unit("void f(void) { static int s = 3; }"), Strings{"1: Remark[Pe177]"});
  EXPECT_EQ(BodyOfF(), (Strings{"kind 14", "kind 5"}));
}

TEST_F(DynamicInitialization, OneInUnreachableCodeIsReportedOncePerStretch) {
  EXPECT_EQ(Unit("void f(void) { return; int a = 1; int b = 2; }", ld_ansi_c, true), Strings{"1: Warning[Pe185]"});
  EXPECT_EQ(BodyOfF(), (Strings{"kind 5", "kind 14", "init a", "kind 14", "init b"}));
}

}  // namespace
