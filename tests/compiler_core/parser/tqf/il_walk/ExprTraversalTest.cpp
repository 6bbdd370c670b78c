// The expression traversal on small trees: the order of callbacks, skip_children and stop,
// constants entered only on request, folded constants expanded, statements inside
// expressions, and the object mode that follows only the operands designating an object.
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// What the callbacks saw, as "pre:a post:a ..." with each node's name.
std::string trace;
// Keyed by address, so nodes, constants and statements share one map. record looks names up with
// operator[], so an entry nobody named shows in the trace with an empty name, as in "pre: ".
std::map<const void*, std::string> names;
// The entry whose pre callback asks for its children to be skipped; null matches no entry. stop_at
// works the same way for ending the traversal.
const void* skip_at = nullptr;
const void* stop_at = nullptr;

// The suffix test covers "pre", "cpre" and "spre" alike but not "post" or "cpost", so a flag is
// raised before the children of the chosen entry are due, whatever its sort.
void record(const char* what, const void* entry, traversal_block* block) {
  trace += std::string(what) + ":" + names[entry] + " ";
  if (entry == skip_at && std::string(what).ends_with("pre")) block->skip_children = true;
  if (entry == stop_at && std::string(what).ends_with("pre")) block->stop = true;
}

// The callbacks capture nothing and leave their results in the file's globals, so the constructor
// has to reset those before each test; otherwise names and flags of an earlier tree would carry
// over to reused addresses.
class ExprTraversal : public TypeSystemFixture {
protected:
  ExprTraversal() {
    install_type_identity_answers();
    trace.clear();
    names.clear();
    skip_at = stop_at = nullptr;
    // Clearing comes before the assignments below, which it would otherwise undo.
    clear_walk_callbacks(&block);
    block.expr_pre = [](expr_node* node, traversal_block* b) { record("pre", node, b); };
    block.expr_post = [](expr_node* node, traversal_block* b) { record("post", node, b); };
    block.constant_pre = [](constant_entry* constant, traversal_block* b) { record("cpre", constant, b); };
    block.constant_post = [](constant_entry* constant, traversal_block* b) { record("cpost", constant, b); };
    // There is no matching post callback for statements, so a statement leaves a single "spre" in
    // the trace.
    block.statement_pre = [](statement_entry* statement, traversal_block* b) { record("spre", statement, b); };
  }

  expr_node* Named(expr_node* node, const char* name) {
    names[node] = name;
    return node;
  }
  // Each call makes a new variable, so two leaves share nothing and are told apart by address as
  // well as by name.
  expr_node* Leaf(const char* name) {
    variable_entry* variable = alloc_variable(1);
    variable->type = cached_integer_type(ik_int);
    return Named(make_variable_lvalue_node(variable), name);
  }
  // Chains the operands through next and hands the head of the chain to the operator. This changes
  // left, so a node can be an operand of one tree at a time.
  expr_node* Add(const char* name, expr_node* left, expr_node* right) {
    left->next = right;
    return Named(make_operator_node(eok_add, cached_integer_type(ik_int), left), name);
  }
  // The constant gets the node's name plus an apostrophe, so "k" in a trace is the node and "k'"
  // the constant it holds.
  expr_node* ConstantNode(const char* name, constant_entry* constant) {
    names[constant] = std::string(name) + "'";
    return Named(make_unshared_constant_node(constant), name);
  }

  traversal_block block;
};

TEST_F(ExprTraversal, VisitsOperandsInOrderBetweenPreAndPost) {
  // C++ leaves the order in which these arguments are built open. The names are given explicitly,
  // so the expected trace does not depend on it.
  expr_node* tree = Add("sum", Leaf("a"), Add("inner", Leaf("b"), Leaf("c")));
  traverse_expr(tree, &block);
  EXPECT_EQ(trace, "pre:sum pre:a post:a pre:inner pre:b post:b pre:c post:c post:inner post:sum ");
}

TEST_F(ExprTraversal, SkipChildrenStillRunsThePostCallback) {
  expr_node* inner = Add("inner", Leaf("b"), Leaf("c"));
  expr_node* tree = Add("sum", Leaf("a"), inner);
  skip_at = inner;
  traverse_expr(tree, &block);
  EXPECT_EQ(trace, "pre:sum pre:a post:a pre:inner post:inner post:sum ");
  // The traversal has taken the request back by itself; left set, it would also cut off the
  // children of nodes visited later.
  EXPECT_FALSE(block.skip_children);
}

TEST_F(ExprTraversal, StopEndsTheWholeTraversal) {
  expr_node* first = Leaf("a");
  expr_node* tree = Add("sum", first, Leaf("b"));
  stop_at = first;
  traverse_expr(tree, &block);
  // Not even the post callbacks of "a" and of the enclosing "sum" run once stop is set.
  EXPECT_EQ(trace, "pre:sum pre:a ");
  // A stopped block runs nothing more, even for a further tree.
  traverse_expr(Leaf("c"), &block);
  EXPECT_EQ(trace, "pre:sum pre:a ");
}

TEST_F(ExprTraversal, ConstantsAreEnteredOnlyOnRequest) {
  constant_entry* value = alloc_constant(ck_integer);
  set_integer_constant_of_kind(value, 3, ik_int);
  constant_entry* dependent = alloc_constant(ck_template_param);
  expr_node* plain = ConstantNode("k", value);
  expr_node* parameter = ConstantNode("t", dependent);
  int types_seen = 0;
  // A callback without captures cannot see the local counter, so its address travels in the block
  // as an integer and is cast back on use.
  block.caller_word = reinterpret_cast<intptr_t>(&types_seen);
  block.type_callback = [](type_entry*, traversal_block* b) { ++*reinterpret_cast<int*>(b->caller_word); };

  traverse_expr(plain, &block);
  EXPECT_EQ(trace, "pre:k post:k ");
  // The type callback runs once for "k" even though its constant is not entered.
  EXPECT_EQ(types_seen, 1);
  trace.clear();
  block.walk_template_param_constants = true;
  traverse_expr(plain, &block);
  traverse_expr(parameter, &block);
  // This request opens the template parameter constant of "t" but leaves the integer constant of
  // "k" closed.
  EXPECT_EQ(trace, "pre:k post:k pre:t cpre:t' cpost:t' post:t ");
  trace.clear();
  block.walk_constant_values = true;
  traverse_expr(plain, &block);
  EXPECT_EQ(trace, "pre:k cpre:k' cpost:k' post:k ");
}

TEST_F(ExprTraversal, AFoldedConstantIsVisitedAsItsExpression) {
  constant_entry* folded = alloc_constant(ck_integer);
  set_integer_constant_of_kind(folded, 5, ik_int);
  folded->expr = Add("origin", Leaf("a"), Leaf("b"));
  // Named so that a visit to the constant itself would show up as "cpre:folded"; the expected
  // trace has the expression in its place.
  names[folded] = "folded";
  block.expand_constant_expressions = true;
  traverse_constant(folded, &block);
  EXPECT_EQ(trace, "pre:origin pre:a post:a pre:b post:b post:origin ");
}

TEST_F(ExprTraversal, StatementExpressionsAreTraversedThroughTheirStatements) {
  statement_entry* statement = make_expr_statement(Leaf("inside"));
  names[statement] = "s";
  expr_node* node = Named(alloc_expr_node(enk_statement), "stmt");
  node->statement = statement;
  traverse_expr(node, &block);
  EXPECT_EQ(trace, "pre:stmt spre:s pre:inside post:inside post:stmt ");
}

TEST_F(ExprTraversal, ObjectModeFollowsOnlyTheDesignatedObject) {
  block.object_mode = true;
  expr_node* left = Leaf("left");
  expr_node* right = Leaf("right");
  // The left operand heads the list although the value of a comma expression is its right operand,
  // so object mode has to step past the head to find the object.
  left->next = right;
  expr_node* comma = Named(make_lvalue_operator_node(eok_comma, right->type, left), "comma");
  traverse_expr(comma, &block);
  EXPECT_EQ(trace, "pre:comma pre:right post:right post:comma ");

  // An array decays to a pointer to its object only when it is an lvalue.
  type_entry* array = array_of(cached_integer_type(ik_int), 4);
  variable_entry* variable = alloc_variable(1);
  variable->type = array;
  trace.clear();
  expr_node* decayed = Named(make_operator_node(eok_array_to_pointer, pointer_type_to(array_element_type(array)),
                                                Named(make_variable_lvalue_node(variable), "array")),
                             "decay");
  traverse_expr(decayed, &block);
  EXPECT_EQ(trace, "pre:decay pre:array post:array post:decay ");
  trace.clear();
  // Same variable and same array type as before, but built as a value instead of an lvalue. It is
  // named so that a visit would be seen.
  expr_node* rvalue = Named(make_variable_node(variable), "value");
  traverse_expr(Named(make_operator_node(eok_array_to_pointer, pointer_type_to(array_element_type(array)), rvalue),
                      "decay2"),
                &block);
  EXPECT_EQ(trace, "pre:decay2 post:decay2 ");
}

TEST_F(ExprTraversal, BadKindsStop) {
  expr_node* node = Leaf("x");
  // The kind is overwritten after construction, because the builder is given valid kinds.
  // StopReport hands back the text of the internal error for the comparison.
  node->kind = 24;
  EXPECT_NE(StopReport([&] { traverse_expr(node, &block); }).find("traverse_expr: bad expr kind"), std::string::npos);
  statement_entry* statement = alloc_statement(stmk_expression);
  statement->kind = 19;
  EXPECT_NE(StopReport([&] { traverse_statement(statement, &block); }).find("traverse_statement: bad statement kind"),
            std::string::npos);
}

}  // namespace
