// Declarations and references of symbols: sequence numbers, the definition position of a C
// variable defined again, and the use of a local variable before its value is set.
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"

#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

class SymbolReferences : public EntityFixture {
protected:
  ~SymbolReferences() override { front_end_settings.no_use_before_set_warnings = 0; }
};

TEST_F(SymbolReferences, DeclarationsAreNumberedInOrder) {
  Mode(ld_ansi_c);
  FileDeclarations("int a; int b; int a;");
  symbol_entry* a = Visible("a");
  symbol_entry* b = Visible("b");
  EXPECT_GT(a->sequence_number, 0);
  EXPECT_GT(b->sequence_number, a->sequence_number);
  int32_t first = a->sequence_number;
  record_symbol_declaration(srk_declaration, a, a->position, 0, false);
  EXPECT_EQ(a->sequence_number, first);
}

TEST_F(SymbolReferences, ACVariableDefinedAgainMovesItsDefinitionPosition) {
  Mode(ld_ansi_c);
  FileDeclarations("int x;");
  symbol_entry* x = Visible("x");
  source_position later = x->position;
  later.column += 20;
  record_symbol_declaration(srk_declaration | srk_definition, x, later, 0, false);
  EXPECT_EQ(x->position.column, later.column);
  // A tentative definition after the first keeps it.
  source_position tentative = later;
  tentative.column += 5;
  record_symbol_declaration(srk_declaration | srk_definition | srk_tentative, x, tentative, 0, false);
  EXPECT_EQ(x->position.column, later.column);
}

TEST_F(SymbolReferences, ALocalReadBeforeAnyAssignmentIsReportedOnce) {
  Mode(ld_ansi_c);
  OpenBody();
  Source("int x; int y; int z;");
  ReadBlockDeclarations();
  symbol_entry* x = Visible("x");
  record_symbol_reference(srk_value_read, x, x->position, true);
  record_symbol_reference(srk_value_read, x, x->position, true);
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Warning[Pe549]"});
  // Taking the address counts as setting it; an assignment sets it.
  symbol_entry* y = Visible("y");
  record_symbol_reference(srk_address_taken, y, y->position, true);
  record_symbol_reference(srk_value_read, y, y->position, true);
  symbol_entry* z = Visible("z");
  record_symbol_reference(srk_value_modified, z, z->position, true);
  record_symbol_reference(srk_value_read, z, z->position, true);
  EXPECT_EQ(Reported(), std::vector<std::string>{});
  pop_scope();
}

TEST_F(SymbolReferences, NoUseBeforeSetWarningWhereTheStatementsCannotProveIt) {
  Mode(ld_ansi_c);
  OpenBody();
  Source("int x;");
  ReadBlockDeclarations();
  symbol_entry* x = Visible("x");
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  scope_stack[scope_depth].flags[3] |= sf3_set_before_use_unprovable;
  record_symbol_reference(srk_value_read, x, x->position, true);
  pop_scope();
  front_end_settings.no_use_before_set_warnings = 1;
  symbol_entry* again = x;
  again->bytes[0] = 0;
  record_symbol_reference(srk_value_read, again, again->position, true);
  pop_scope();
  // Neither read draws 549, and a variable that was read is referenced (no 177).
  EXPECT_EQ(Reported(), std::vector<std::string>{});
}

TEST_F(SymbolReferences, AnExpressionsUseMarksTheVariableReferencedItsDeclarationDoesNot) {
  Mode(ld_ansi_c);
  FileDeclarations("static int read_only; static int declared;");
  variable_entry* read_only = VariableOf("read_only");
  // The use marks have a byte of their own: a companion's flag bit is no reference.
  read_only->flags[2] |= vf2_companion;
  EXPECT_FALSE(variable_use_marks(read_only) & vum_referenced);
  EXPECT_FALSE(variable_use_marks(VariableOf("declared")) & vum_referenced);
  record_symbol_reference(srk_value_read, Visible("read_only"), read_only->header.symbol->position, true);
  EXPECT_TRUE(variable_use_marks(read_only) & vum_referenced);
  EXPECT_EQ(read_only->flags[2], vf2_companion);
}

// Written and read in a C++ body with exceptions on: the set is recorded (no try block can hold
// it yet), and a scalar read before it is set still draws 549. The declarations are read as C;
// the references are C++ ones.
TEST_F(SymbolReferences, CplusplusLocalsWithExceptionsOnAreSetAndRead) {
  Mode(ld_ansi_c);
  OpenBody();
  Source("int n; int m;");
  ReadBlockDeclarations();
  language_dialect = ld_cplusplus;
  type_language.exceptions_enabled = true;
  symbol_entry* n = Visible("n");
  record_symbol_reference(srk_value_modified, n, n->position, true);
  EXPECT_TRUE(n->bytes[0] & svu_value_set);
  record_symbol_reference(srk_value_read, n, n->position, true);
  symbol_entry* m = Visible("m");
  record_symbol_reference(srk_value_read, m, m->position, true);
  type_language.exceptions_enabled = false;
  language_dialect = ld_ansi_c;
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Warning[Pe549]"});
  pop_scope();
}

}  // namespace
