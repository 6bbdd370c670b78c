// Function bodies read through the declaration spine: missing returns, returns with and without
// values, unreachable code, jumps outside their loops, switches and their case values, nesting,
// declarations after statements and old-style parameters.
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"
#include "tests/compiler_core/parser/tqf/lower_il/IlDump.h"
#include "compiler_core/parser/tqf_specific/constant_pool/PaConstantPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Parses whole functions from text and checks the diagnostics of the statement parser and, in some
// tests, the statement tree it builds. The constructor connects function_definition to the
// declaration parser, so that a function in the text has its body read, and then sets up the
// statement parser and an empty statement stack. Most tests are tables of source text and expected
// messages passed through Unit, whose optional arguments choose the dialect, C99 and GNU C. The
// tests of the tree then look the function up by name and walk from its scope's block down through
// the generic part_a and part_b pointers.
class Statements : public EntityFixture {
protected:
  Statements() {
    declaration_services.function_definition = function_definition;
    statements_one_time_init();
    statements_init_for_compilation();
    reset_structured_statement_stack();
  }
};

struct Case {
  const char* text;
  Strings c89;
  // Compared only by the test of missing returns; the other tables leave it empty because they run
  // one mode.
  Strings c99;
};

// The mode changes severity more than detection. A missing return type is a warning in C89 and an
// error in C99, and falling off the end of such an implicit int function is only a remark. In C99
// main may end without a return, so its remark goes away. A constant condition does not excuse a
// missing return: "if (0) return 1;" is reported, while an if and else that both return are not.
TEST_F(Statements, MissingAndValuelessReturnsByMode) {
  const Case cases[] = {
      {"int f(void) { return 0; }", {}, {}},
      {"int f(void) { }", {"1: Warning[Pe940]"}, {"1: Warning[Pe940]"}},
      {"f(void) { }", {"1: Warning[Pe260]", "1: Remark[Pe940]"}, {"1: Error[Pe260]", "1: Remark[Pe940]"}},
      {"int main(void) { }", {"1: Remark[Pe940]"}, {}},
      {"int f(void) { return; }", {"1: Warning[Pe117]"}, {"1: Error[Pe117]"}},
      {"void f(void) { return; }", {}, {}},
      {"void f(void) { return 1; }", {"1: Error[Pe118]"}, {"1: Error[Pe118]"}},
      {"int f(void) { if (0) return 1; else return 0; }", {}, {}},
      {"int f(void) { if (0) return 1; }", {"1: Warning[Pe940]"}, {"1: Warning[Pe940]"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Unit(c.text, ld_ansi_c, false), c.c89) << c.text;
    EXPECT_EQ(Unit(c.text, ld_ansi_c, true), c.c99) << "C99: " << c.text;
  }
}

TEST_F(Statements, GnuCEvaluatesTheValueOfAVoidReturn) {
  // The same text is error Pe118 without GNU C.
  EXPECT_EQ(Unit("void f(void) { return 1; }", ld_ansi_c, false, true), Strings{"1: Warning[Pe120]"});
}

// A loop with a constant true condition ends the flow unless a break leaves it, which is also why
// the int function ending in "for (;;) { }" gets no missing-return warning. After the first
// return, the empty block draws no message but the loop behind it does, under its own number,
// Pe128. In the goto row only the return before the label is reported, since the label makes the
// code reachable again.
TEST_F(Statements, CodeAfterAnEndlessLoopIsUnreachableUnlessABreakLeavesIt) {
  const Case cases[] = {
      {"void f(void) { while (1) { } return; }", {"1: Warning[Pe111]"}, {}},
      {"void f(void) { while (1) { break; } return; }", {}, {}},
      {"void f(void) { for (;;) ; return; }", {"1: Warning[Pe111]"}, {}},
      {"void f(void) { do { } while (1); return; }", {"1: Warning[Pe111]"}, {}},
      {"int f(void) { for (;;) { } }", {}, {}},
      {"void f(void) { return; return; }", {"1: Warning[Pe111]"}, {}},
      {"void f(void) { return; { } while (0) ; }", {"1: Warning[Pe128]"}, {}},
      {"void f(void) { goto l; return; l: return; }", {"1: Warning[Pe111]"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unit(c.text), c.c89) << c.text;
}

TEST_F(Statements, JumpsOutsideTheirStatementsAreErrors) {
  EXPECT_EQ(Unit("void f(void) { continue; }"), Strings{"1: Error[Pe115]"});
  EXPECT_EQ(Unit("void f(void) { break; }"), Strings{"1: Error[Pe116]"});
  // Both jumps sit inside an if, which is passed over in the search for the enclosing loop.
  EXPECT_EQ(Unit("void f(void) { while (0) { if (1) continue; else break; } }"), Strings{});
  // A switch can be left by break, but continue needs a loop around it. The remark Pe237 comes
  // first and is due to the constant selector, so it shows up in the switch rows below as well.
  EXPECT_EQ(Unit("void f(void) { switch (0) { default: continue; } }"), (Strings{"1: Remark[Pe237]", "1: Error[Pe115]"}));
  EXPECT_EQ(Unit("void f(void) { case 1: ; default: ; }"), (Strings{"1: Error[Pe121]", "1: Error[Pe122]"}));
}

// A repeated value and a second default are errors. The last row gives its values as 2, 1, 3 to
// show that cases need not be in ascending order.
TEST_F(Statements, SwitchSelectorsAndCaseValues) {
  const Case cases[] = {
      {"void f(void) { switch (1) { } }", {"1: Remark[Pe237]"}, {}},
      {"void f(void) { switch (2) { case 1: case 1: ; } }", {"1: Remark[Pe237]", "1: Error[Pe1578]"}, {}},
      {"void f(void) { switch (2) { case 1: break; default: ; default: ; } }",
       {"1: Remark[Pe237]", "1: Error[Pe124]"}, {}},
      {"void f(void) { switch (2) { case 2: case 1: case 3: ; } }", {"1: Remark[Pe237]"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unit(c.text), c.c89) << c.text;
}

TEST_F(Statements, CaseValuesTakeTheSelectorsType) {
  // In C 'a' has type int while the selector 1L is long, so the stored case value must have been
  // converted.
  Unit("void f(void) { switch (1L) { case 'a': ; } }");
  routine_entry* routine = RoutineOf("f");
  ASSERT_NE(routine, nullptr);
  il_scope* body = routine_scope(routine);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->statement, nullptr);
  // The function's block keeps its first statement in part_a; the kind is asserted before part_b
  // is read as a switch_record, because the pointers carry no type.
  auto sw = static_cast<statement_entry*>(body->statement->part_a);
  ASSERT_EQ(sw->kind, stmk_switch);
  case_entry* first = static_cast<switch_record*>(sw->part_b)->cases;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Describe(first->value->type), "long");
  EXPECT_EQ(first->value->integer.value, uint64_t('a'));
}

// A range collides with any value inside it: 3 lies within 1 ... 5 and counts as a duplicate. A
// range whose end is below its start, such as 5 ... 1, gets an error of its own.
TEST_F(Statements, GnuCaseRanges) {
  EXPECT_EQ(Unit("void f(void) { switch (0) { case 1 ... 5: case 3: ; } }", ld_ansi_c, false, true),
            (Strings{"1: Remark[Pe237]", "1: Error[Pe1578]"}));
  EXPECT_EQ(Unit("void f(void) { switch (0) { case 5 ... 1: ; } }", ld_ansi_c, false, true),
            (Strings{"1: Remark[Pe237]", "1: Error[Pe1115]"}));
}

// Pe177 is for the variable i that nothing uses and appears in every mode; only the placement
// error Pe268 depends on C99 or GNU C.
TEST_F(Statements, DeclarationsAfterStatementsNeedC99OrGnuC) {
  const char* text = "void f(void) { ; int i; }";
  EXPECT_EQ(Unit(text), (Strings{"1: Error[Pe268]", "1: Warning[Pe177]"}));
  EXPECT_EQ(Unit(text, ld_ansi_c, true), Strings{"1: Warning[Pe177]"});
  EXPECT_EQ(Unit(text, ld_ansi_c, false, true), Strings{"1: Warning[Pe177]"});
  // A declaration as the direct body of an if is a different error from one that follows a
  // statement in a block.
  EXPECT_EQ(Unit("void f(void) { if (1) int i; }"), (Strings{"1: Error[Pe525]", "1: Warning[Pe177]"}));
}

// Each round opens an if, a block and a while, so 45 rounds nest 135 statements. The closing
// return is reached only if all levels are closed correctly; otherwise messages would appear.
TEST_F(Statements, DeeplyNestedStatementsKeepTheirLevels) {
  std::string text = "int f(void) { ";
  for (int i = 0; i < 45; ++i) text += "if (1) { while (0) ";
  text += ";";
  for (int i = 0; i < 45; ++i) text += " }";
  text += " return 0; }";
  EXPECT_EQ(Unit(text), Strings{});
}

TEST_F(Statements, OldStyleParametersWithoutDeclarationBecomeInt) {
  // Only a is declared, and neither parameter is used, hence one Pe826 for each. C99 adds a
  // warning for the type that b lacks.
  EXPECT_EQ(Unit("int f(a, b) int a; { return 0; }"), (Strings{"1: Remark[Pe826]", "1: Remark[Pe826]"}));
  EXPECT_EQ(Unit("int f(a, b) int a; { return 0; }", ld_ansi_c, true),
            (Strings{"1: Warning[Pe1051]", "1: Remark[Pe826]", "1: Remark[Pe826]"}));
  routine_entry* routine = RoutineOf("f");
  ASSERT_NE(routine, nullptr);
  // Parameters are listed in the order of the names in parentheses, so b is second although it has
  // no declaration.
  variable_entry* b = routine_scope(routine)->parameters->next;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Describe(b->type), "int");
}

/* The for statements of a list in order, those inside blocks too. */
void CollectForStatements(statement_entry* first, std::vector<statement_entry*>* loops) {
  for (statement_entry* statement = first; statement; statement = statement->next) {
    if (statement->kind == stmk_for) loops->push_back(statement);
    // Only blocks are entered. A for inside another loop's body or under an if is not collected,
    // so the counts asserted below cover loops that stand directly in blocks.
    if (statement->kind == stmk_block) CollectForStatements(static_cast<statement_entry*>(statement->part_a), loops);
  }
}

TEST_F(Statements, AForLoopDeclaringItsCounterKeepsItsBodyInTheLoop) {
  // The C99 declaration with its initialization goes to the init part; the body stays the
  // loop's own part (it was added to the init part's block, where it ran once before the loop).
  struct LoopCase {
    const char* text;
    const char* body;
  };
  const LoopCase cases[] = {
      {"int f(int x) { int r = 0; for (int i = 0; i < x; i++) r += i; return r; }", "{ (r += i); }"},
      {"int f(int x) { for (int i = 1, j; x; x--) { x++; } return x; }", "{ x++; }"},
      {"int f(int x) { for (x = 0; x < 2; x++) x++; return x; }", "{ x++; }"},
  };
  // These hooks are needed by this test alone, so it sets them here and clears them at its end
  // instead of leaving that to the fixture.
  pending_ref_hooks.record_symbol_reference_full = [](uint32_t, uint8_t, void*, uint32_t, const source_position*) {};
  fe_adapter_hooks.new_pooled_constant = PaNewPooledConstant;
  fe_adapter_hooks.release_pooled_constant = PaReleasePooledConstant;
  fe_adapter_hooks.pooled_constants_in_use = PaPooledConstantsInUse;
  for (const LoopCase& c : cases) {
    Unit(c.text, ld_ansi_c, true);
    routine_entry* routine = RoutineOf("f");
    ASSERT_NE(routine, nullptr) << c.text;
    std::vector<statement_entry*> loops;
    CollectForStatements(static_cast<statement_entry*>(routine_scope(routine)->statement->part_a), &loops);
    ASSERT_EQ(loops.size(), 1u) << c.text;
    // The loop's part_a is its body. It is printed as a block even where the source has no braces,
    // as in the first and third rows.
    EXPECT_EQ(il_dump::Statement(static_cast<statement_entry*>(loops[0]->part_a)), c.body) << c.text;
    // The init part holds only the declaration and its initialization.
    statement_entry* init = static_cast<for_loop_record*>(loops[0]->part_b)->init_statement;
    // The init part may be absent, a single statement or a block; a block is replaced by its list
    // so that the check below handles all three alike.
    if (init && init->kind == stmk_block) init = static_cast<statement_entry*>(init->part_a);
    // An expression is accepted only as the last entry, which fits "x = 0" in the third row, where
    // it is the whole init part.
    for (; init; init = init->next)
      EXPECT_TRUE(init->kind == stmk_declaration || init->kind == stmk_lowered_init ||
                  (init->kind == stmk_expression && !init->next))
          << c.text;
  }
  // The loop keeps where its condition and step were written (columns counted from 1).
  Unit("int f(int x) { for (;  x > 0 ;  x-- ) ; for (;;) ; }", ld_ansi_c, true);
  std::vector<statement_entry*> loops;
  CollectForStatements(static_cast<statement_entry*>(routine_scope(RoutineOf("f"))->statement->part_a), &loops);
  ASSERT_EQ(loops.size(), 2u);
  auto record = static_cast<for_loop_record*>(loops[0]->part_b);
  // Both ends are inclusive: "x > 0" runs from its x in column 24 to its 0 in column 28, and "x--"
  // from 33 to the second minus in 35. The surrounding spaces are not counted.
  EXPECT_EQ(record->condition_start.column, 24);
  EXPECT_EQ(record->condition_end.column, 28);
  EXPECT_EQ(record->step_start.column, 33);
  EXPECT_EQ(record->step_end.column, 35);
  auto endless = static_cast<for_loop_record*>(loops[1]->part_b);
  // A sequence number of 0 marks a position that was never set, as for the omitted condition and
  // step of "for (;;)".
  EXPECT_EQ(endless->condition_start.seq, 0u);
  EXPECT_EQ(endless->step_start.seq, 0u);
  pending_ref_hooks = {};
  fe_adapter_hooks.new_pooled_constant = nullptr;
  fe_adapter_hooks.release_pooled_constant = nullptr;
  fe_adapter_hooks.pooled_constants_in_use = nullptr;
}

TEST_F(Statements, UnnamedPrototypedParametersNeedNamesInADefinition) {
  // A prototype may leave its parameters unnamed, but here a body follows, which makes the missing
  // name an error.
  EXPECT_EQ(Unit("int f(int) { return 0; }"), Strings{"1: Error[Pe141]"});
}


}  // namespace
