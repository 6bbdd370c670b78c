// A variable declared in a C++ condition is initialized where the condition is evaluated: its
// initialization is the condition's (flagged so), no statement of the enclosing block.
#include "tests/compiler_core/parser/tqf/decl_inits/CplusplusObjectFixture.h"

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <gtest/gtest.h>

namespace {

class ConditionDeclaration : public CplusplusObjectFixture {
protected:
  static statement_entry* FirstStatementOfF() {
    symbol_entry* symbol = Visible("f");
    il_scope* scope = symbol ? routine_scope(symbol->value.routine) : nullptr;
    return scope && scope->statement ? static_cast<statement_entry*>(scope->statement->part_a) : nullptr;
  }

  // The statements of f's body by kind, and for each while its condition's node kind.
  static Strings BodyOfF() {
    Strings kinds;
    for (statement_entry* statement = FirstStatementOfF(); statement; statement = statement->next) {
      std::string kind = "kind " + std::to_string(statement->kind);
      if (statement->kind == stmk_while && statement->expr) kind += " condition " + std::to_string(statement->expr->kind);
      kinds.push_back(kind);
    }
    return kinds;
  }
};

TEST_F(ConditionDeclaration, TheVariableIsInitializedInTheCondition) {
  EXPECT_EQ(CplusplusUnit("int *next();\n"
                          "void f() { int n = 0; while (int *p = next()) n += *p; }"),
            Strings{});
  // The declaration and initialization of n, then the loop whose condition declares p.
  EXPECT_EQ(BodyOfF(), (Strings{"kind 14", "kind 11", "kind 2 condition 9", "kind 5"}));
  statement_entry* loop = FirstStatementOfF()->next->next;
  condition_record* condition = loop->expr->condition;
  ASSERT_NE(condition->init, nullptr);
  EXPECT_EQ(std::string(condition->init->variable->header.name), "p");
  EXPECT_TRUE(condition->init->flags[2] & dif2_in_condition);
  EXPECT_EQ(condition->init->statement, nullptr);
  ASSERT_NE(condition->expression, nullptr);
}

}  // namespace
