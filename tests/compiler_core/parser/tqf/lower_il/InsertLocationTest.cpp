// Insert locations: the order of several insertions at one location, the value an expression
// keeps when code is inserted after it, statement lists, blocks and assignments, the source
// positions of generated statements, and the invariants.
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test builds a small expression or statement list, points an insert_location at it with one
// of the set functions, inserts through that location and compares the printed result. The
// location carries state between calls: an insertion moves it on, so a later one lands behind the
// earlier one and not back at the starting point. Expression locations are realised with comma
// operators and statement locations by linking through next. The fixture keeps a file-scope
// lowering context current throughout, and the last test runs the calls that must stop with an
// internal error.
class InsertLocation : public LoweringFixture {
protected:
  InsertLocation() { push_lowering_context(&context, il_header.file_scope, nullptr); }
  // The pushed context is a member of this fixture, so the global pointer has to be cleared before
  // that storage disappears; otherwise the next push would find a dangling pointer.
  ~InsertLocation() override { curr_context = nullptr; }

  // Inserts the expressions named, one after the other, at `location`.
  static void InsertAll(insert_location* location, std::initializer_list<const char*> names) {
    // The same location object goes into every call, which is what lets the tests observe how it
    // advances.
    for (const char* name : names) insert_expr(Value(name), location);
  }

  lowering_context context{};
};

TEST_F(InsertLocation, ExpressionsInsertedBeforeAnExpressionKeepTheirOrderAndPrecedeIt) {
  statement_entry* statement = ExprStatement("x");
  expr_node* original = statement->expr;
  insert_location location;
  // Code before x must leave x as the value of the whole, so x ends up as the innermost right
  // operand: a, b and c run first and the outermost comma still yields x.
  set_before_expr_insert_location(original, &location);
  InsertAll(&location, {"a", "b", "c"});
  EXPECT_EQ(statement->expr, original);  // rewritten in place: the statement keeps its node
  EXPECT_EQ(Text(statement->expr), "(a, (b, (c, x)))");
  EXPECT_TRUE(location.inserted);
}

TEST_F(InsertLocation, ExpressionsInsertedAfterAnExpressionKeepTheirOrderAndFollowIt) {
  statement_entry* statement = ExprStatement("x");  // its value is not used: nothing to save
  insert_location location;
  set_after_expr_insert_location(statement->expr, &location);
  InsertAll(&location, {"a", "b", "c"});
  // The commas nest to the left here, so the value of the whole is that of c. That is acceptable
  // only because an expression statement discards its value.
  EXPECT_EQ(Text(statement->expr), "(((x, a), b), c)");
}

TEST_F(InsertLocation, AnExpressionWhoseValueIsUsedIsSavedBeforeCodeIsInsertedAfterIt) {
  expr_node* left = Value("x");
  // Operands are chained through next and the operator node receives the first one, so y has to be
  // linked before the node is made.
  left->next = Value("y");
  expr_node* sum = make_operator_node(eok_add, Int(), left);
  insert_location location;
  // No expression statement discards the value of sum, so it counts as used, unlike x in the
  // previous test.
  set_after_expr_insert_location(sum, &location);
  InsertAll(&location, {"a"});
  // The sum is stored in t, then a runs, then t is read again, so whoever holds the node still
  // gets x + y although a was evaluated last.
  EXPECT_EQ(Text(sum), "((t = x + y, a), t)");

  // A comparison with a constant needs only its other operand saved.
  expr_node* operand = Value("z");
  constant_entry* zero = alloc_constant(ck_integer);
  integer_constant_of_kind(zero, 0, ik_int);
  operand->next = make_unshared_constant_node(zero);
  expr_node* test = make_operator_node(eok_ne, Int(), operand);
  // Setting the location again replaces its former target, so b goes to the comparison and not
  // behind a.
  set_after_expr_insert_location(test, &location);
  InsertAll(&location, {"b"});
  // The comparison stays the outermost node and only z is saved: t = z, then b, then t is compared
  // with the constant, printed as k. The constant cannot be changed by b, so it needs no
  // temporary.
  EXPECT_EQ(Text(test), "((t = z, b), t) != k");
}

TEST_F(InsertLocation, AnEmptyExpressionLocationStartsWithItsFirstInsertion) {
  insert_location location;
  set_empty_expr_insert_location(&location);
  InsertAll(&location, {"a", "b"});
  // With nothing to insert after, the first expression becomes the target itself and the location
  // turns into an ordinary after-expression one, so b is joined to a by a comma.
  EXPECT_EQ(location.kind, ilk_after_expr);
  EXPECT_EQ(Text(static_cast<expr_node*>(location.target)), "(a, b)");
}

TEST_F(InsertLocation, StatementsFollowTheAnchorInTheOrderOfInsertion) {
  statement_entry* first = ExprStatement("s1");
  first->next = ExprStatement("s2");
  statement_entry* block = Block(first);
  insert_location location;
  // With s1 as the anchor, a goes between s1 and s2. The second insertion must then follow a;
  // going back to s1 would give s1; b; a; s2.
  set_insert_location(first, &location);
  insert_statement_full(ExprStatement("a"), &location, false);
  insert_statement_full(ExprStatement("b"), &location, false);
  EXPECT_EQ(ListText(first), "s1; a; b; s2");

  // Only c goes to the very start. The location must then continue behind c, or d would come out
  // in front of it.
  set_block_start_insert_location(block, &location);
  insert_statement_full(ExprStatement("c"), &location, false);
  insert_statement_full(ExprStatement("d"), &location, false);
  // The list is read from the block because s1 is no longer its head once c has been inserted.
  EXPECT_EQ(ListText(static_cast<statement_entry*>(block->part_a)), "c; d; s1; a; b; s2");
}

TEST_F(InsertLocation, ADetachedLocationMakesItsFirstStatementTheAnchor) {
  insert_location location;
  set_detached_insert_location(&location);
  statement_entry* anchor = ExprStatement("a");
  insert_statement_full(anchor, &location, false);
  // The first statement has nothing to be linked to, so it becomes the target and the location
  // changes to the after-statement kind, from which b is linked normally.
  EXPECT_EQ(location.kind, ilk_after_statement);
  EXPECT_EQ(location.target, anchor);
  insert_statement_full(ExprStatement("b"), &location, false);
  EXPECT_EQ(ListText(anchor), "a; b");
}

TEST_F(InsertLocation, InitializationsRightAfterAnInsertionLearnThatCodeRunsBeforeThem) {
  // The flag under test lives in the dynamic_init record and not in the statement, so each
  // initialization needs a record of its own.
  auto initialization = [] {
    statement_entry* statement = alloc_statement(stmk_lowered_init);
    statement->part_a = alloc_dynamic_init(dik_zero);
    return statement;
  };
  statement_entry* first = ExprStatement("s1");
  statement_entry* init1 = initialization();
  statement_entry* marker = alloc_statement(stmk_declaration);
  statement_entry* init2 = initialization();
  statement_entry* after = ExprStatement("s2");
  statement_entry* init3 = initialization();
  // The list becomes s1; init1; declaration; init2; s2; init3. The declaration shows that it does
  // not end the run of initializations, while s2 does.
  first->next = init1;
  init1->next = marker;
  marker->next = init2;
  init2->next = after;
  after->next = init3;
  insert_location location;
  set_insert_location(first, &location);
  // Placing a behind s1 makes it run before init1 and init2, which follow with only a declaration
  // between them.
  insert_statement_full(ExprStatement("a"), &location, false);
  auto flagged = [](statement_entry* statement) {
    return (static_cast<dynamic_init*>(statement->part_a)->flags[0] & dif0_code_inserted_before) != 0;
  };
  EXPECT_TRUE(flagged(init1));
  EXPECT_TRUE(flagged(init2));
  EXPECT_FALSE(flagged(init3));  // an ordinary statement ends the run
}

TEST_F(InsertLocation, AStatementListIsInsertedWithoutItsEmptyBlocks) {
  statement_entry* a = ExprStatement("a");
  a->next = Block();  // empty and without a position
  a->next->next = ExprStatement("b");
  statement_entry* anchor = ExprStatement("s");
  insert_location location;
  set_insert_location(anchor, &location);
  // The list is handed over wrapped in a block, but only its contents are linked in: neither the
  // wrapper nor the empty block between a and b shows up behind s.
  insert_statement_list(Block(a), &location);
  EXPECT_EQ(ListText(anchor), "s; a; b");
}

TEST_F(InsertLocation, TheLastStatementOfABlock) {
  // An empty block has no last statement, so the result is null and a caller has to allow for
  // that.
  EXPECT_EQ(last_statement_in_block(Block()), nullptr);
  statement_entry* first = ExprStatement("a");
  first->next = ExprStatement("b");
  EXPECT_EQ(last_statement_in_block(Block(first)), first->next);
}

TEST_F(InsertLocation, AnAssignmentIsInsertedAsAStatementAndAnAssignedParameterIsMarked) {
  statement_entry* anchor = ExprStatement("s");
  insert_location location;
  set_insert_location(anchor, &location);
  variable_entry* parameter = Variable("p");
  // The mark must be set before the assignment is made, because it decides whether the variable is
  // recorded as an assigned parameter.
  parameter->flags[3] |= vf3_lowering_parameter;
  insert_variable_assignment(parameter, Value("a"), &location);
  insert_assignment(make_variable_lvalue_node(Variable("v")), eok_assign, Value("b"), &location);
  // The assignment that copies arrays takes its source as an lvalue.
  insert_assignment(make_variable_lvalue_node(Variable("w")), eok_array_assign,
                    make_variable_lvalue_node(Variable("c")), &location);
  // The array assignment prints only as an operator number, so this line checks its place in the
  // order and not its operands.
  EXPECT_EQ(ListText(anchor), "s; p = a; v = b; op72");
  EXPECT_TRUE(parameter->flags[3] & vf3_assigned_parameter);
  variable_entry* local = Variable("l");
  // A variable without the lowering-parameter mark goes through an assignment too and must stay
  // unmarked.
  make_variable_assignment(local, Value("d"));
  EXPECT_FALSE(local->flags[3] & vf3_assigned_parameter);
}

// Where a generated statement's source positions come from: nowhere, the block's first
// statement (which then has none), the current position, or positions the location carries for
// one statement only.
TEST_F(InsertLocation, APositionedStatementTakesThePositionsItsLocationAsksFor) {
  // Every position gets a different sequence number, so the number found in a generated statement
  // tells which source it was taken from.
  auto at = [](uint32_t seq) { return source_position{seq, 1, seq, 1, -1}; };
  // The current positions are globals shared with other tests, so they are saved here and put back
  // at the end.
  const source_position saved_start = curr_source_position, saved_end = curr_end_source_position;
  curr_source_position = at(70);
  curr_end_source_position = at(71);
  statement_entry* first = ExprStatement("s");
  first->start_position = at(10);
  first->end_position = at(11);
  first->third_position = at(12);
  struct Case {
    const char* what;
    bool at_block_start;
    uint8_t options;
    uint32_t start, end, third;
    bool position_less;
    bool first_position_less;
  };
  // Without options the current positions 70 and 71 are used, and the third position repeats the
  // end. At a block start the first statement gives up 10, 11 and 12 and becomes position-less
  // itself. The position-less option wins over taking block positions, and away from a block start
  // there is no first statement to take from, so both of those cases yield zeros.
  for (const Case& test : {
           Case{"no options", false, 0, 70, 71, 71, false, false},
           Case{"position-less", true, ilo_position_less | ilo_take_block_positions, 0, 0, 0, true, false},
           Case{"the block's first statement", true, ilo_take_block_positions, 10, 11, 12, false, true},
           Case{"block positions away from a block start", false, ilo_take_block_positions, 0, 0, 0, true, false},
       }) {
    // The case that takes the block's positions leaves this flag on the shared statement; without
    // the reset it would show up in the following case.
    first->flags &= uint8_t(~stmf_position_less);
    statement_entry* block = Block(first);
    insert_location location;
    if (test.at_block_start)
      set_block_start_insert_location(block, &location);
    else
      set_insert_location(first, &location);
    location.options = test.options;
    statement_entry* made = insert_positioned_expr_statement(Value("a"), &location);
    EXPECT_EQ(made->start_position.seq, test.start) << test.what;
    EXPECT_EQ(made->end_position.seq, test.end) << test.what;
    EXPECT_EQ(made->third_position.seq, test.third) << test.what;
    EXPECT_EQ((made->flags & stmf_position_less) != 0, test.position_less) << test.what;
    EXPECT_EQ((first->flags & stmf_position_less) != 0, test.first_position_less) << test.what;
    // This unlinks a statement inserted behind s, so the next case starts again from s alone.
    first->next = nullptr;
  }

  insert_location carrying;
  set_insert_location(first, &carrying);
  carrying.options = ilo_carries_positions;
  carrying.start_position = at(40);
  carrying.end_position = at(41);
  // The carried positions 40 and 41 win over the current 70 and 71, and the third position again
  // repeats the end.
  statement_entry* carried = insert_positioned_expr_statement(Value("b"), &carrying);
  EXPECT_EQ(carried->start_position.seq, 40u);
  EXPECT_EQ(carried->end_position.seq, 41u);
  EXPECT_EQ(carried->third_position.seq, 41u);
  EXPECT_FALSE(carried->flags & stmf_position_less);
  // Carried positions serve one statement only: c goes through the same location and comes out
  // position-less instead of repeating 40 and 41.
  statement_entry* next = insert_positioned_expr_statement(Value("c"), &carrying);
  EXPECT_TRUE(next->flags & stmf_position_less);
  EXPECT_EQ(ListText(first), "s; b; c");
  // EXPECT failures do not leave the function, so the globals are restored even when a check above
  // fails.
  curr_source_position = saved_start;
  curr_end_source_position = saved_end;
}

TEST_F(InsertLocation, BrokenInvariantsAreInternalErrors) {
  struct Case {
    // A plain function pointer allows only lambdas without captures, so each action builds its own
    // location and nodes.
    void (*action)();
    const char* report;
  };
  const Case cases[] = {
      {[] {
         insert_location location;
         // The target is an expression, and a return statement cannot be made an operand of a
         // comma.
         set_before_expr_insert_location(Value("x"), &location);
         insert_statement_full(alloc_statement(stmk_return), &location, false);
       },
       "insert_statement_full: cannot insert non-expr statement"},
      {[] {
         insert_location location;
         set_insert_location(ExprStatement("s"), &location);
         insert_expr(Value("x"), &location);
       },
       "insert_expr: insert location is not expr insert"},
      {[] {
         insert_location location;
         set_insert_location(ExprStatement("s"), &location);
         // The location is set up properly first and only its kind is spoiled, so the report
         // concerns the kind and not a missing target.
         location.kind = 7;
         insert_statement_full(ExprStatement("a"), &location, false);
       },
       "insert_statement_full: bad insert location kind"},
      {[] {
         insert_location location;
         set_insert_location(nullptr, &location);
       },
       "set_insert_location: NULL stmt"},
      {[] {
         insert_location location;
         set_block_start_insert_location(ExprStatement("s"), &location);
       },
       "set_block_start_insert_location: stmt not block"},
      {[] { last_statement_in_block(ExprStatement("s")); }, "last_statement_in_block: statement not block"},
      {[] {
         insert_location location;
         set_insert_location(ExprStatement("s"), &location);
         // Value builds an rvalue node, which cannot be assigned to; the last case below reverses
         // this with an lvalue as the source of a plain assignment.
         insert_assignment(Value("v"), eok_assign, Value("a"), &location);
       },
       "insert_assignment: left operand is not an lvalue"},
      {[] {
         insert_location location;
         set_insert_location(ExprStatement("s"), &location);
         insert_assignment(make_variable_lvalue_node(Variable("v")), eok_assign, make_variable_lvalue_node(Variable("a")),
                           &location);
       },
       "insert_assignment: right operand is an lvalue"},
  };
  // The expected text is searched for within the report, so whatever surrounds it does not matter,
  // and it also names the failing case.
  for (const Case& test : cases) EXPECT_NE(StopReport(test.action).find(test.report), std::string::npos) << test.report;
}

}  // namespace
