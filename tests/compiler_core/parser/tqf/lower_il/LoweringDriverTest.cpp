// The lowering driver: which steps a region reaches with and without lowering, entities lowered
// once, the kept link variable, flattening of namespace scopes, names, and the per-unit set-up.
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/try_lowering.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_walk/lowering_types.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

namespace {

class LoweringDriver : public LoweringFixture {
protected:
  LoweringDriver() { il_header.region_scope[file_scope_region_number] = il_header.file_scope; }
  ~LoweringDriver() override {
    language_dialect = ld_ansi_c;
    lowering_settings = {};
    lowering_settings.type_info_generated = true;
    front_end_error_count = 0;
    il_lowering_active = false;
    lowering_running = false;
  }
};

// Each run stops at the first step of lowering that a later part of the front end provides,
// having done every step before it.
TEST_F(LoweringDriver, ARegionRunsItsStepsInOrderUpToTheFirstOneNotBuilt) {
  struct Case {
    const char* what;
    bool lower_c;
    void (*fill)();
    const char* stop;
  };
  const Case cases[] = {
      {"a unit reaches the static-initialization routines", true,
       [] { il_header.file_scope->dynamic_inits = alloc_dynamic_init(dik_expression); },
       "make_next_static_init_routine: initialization without variable"},
      {"C without lowering runs only the C99 pass, which leaves types alone", false,
       [] {
         il_header.file_scope->variables = Variable("v");
         il_header.file_scope->dynamic_inits = alloc_dynamic_init(dik_expression);
       },
       "make_next_static_init_routine: initialization without variable"},
      {"a file-scope variable has its type lowered, then its initializer", true,
       [] {
         il_header.file_scope->variables = Variable("v");
         il_header.file_scope->variables->init_kind = 1;
         constant_entry* type_information = alloc_constant(ck_address);
         type_information->address.address_kind = ak_typeid;
         il_header.file_scope->variables->initializer = type_information;
       },
       "lower_constant: type identification addresses: not built yet"},
      {"a constant is lowered first", true,
       [] {
         il_header.file_scope->constants = alloc_constant(ck_imaginary);
         il_header.file_scope->variables = Variable("v");
         il_header.file_scope->variables->init_kind = 5;
       },
       "lower_constant: bad kind"},
  };
  for (const Case& test : cases) {
    il_header.file_scope->variables = nullptr;
    il_header.file_scope->constants = nullptr;
    il_header.file_scope->dynamic_inits = nullptr;
    il_lowering_active = false;  // a stop leaves it on, and entries made then count as lowered
    test.fill();
    lowering_settings.lower_c = test.lower_c;
    front_end_error_count = 0;  // the previous stop counted as an error
    std::string report = StopReport([] { lower_il_region(file_scope_region_number); });
    EXPECT_NE(report.find(test.stop), std::string::npos) << test.what << ": " << report;
  }
  EXPECT_TRUE(is_lowered(il_header.file_scope));
}

TEST_F(LoweringDriver, AnEntityAlreadyLoweredIsLeftAlone) {
  variable_entry* variable = Variable("v");
  routine_entry* routine = alloc_routine();
  mark_lowered(variable);
  mark_lowered(routine);
  lower_variable(variable);  // would stop at the initializer lowering otherwise
  lower_routine(routine);
  EXPECT_TRUE(is_lowered(alloc_lowered_il(8)));
  EXPECT_FALSE(il_lowering_active);
  EXPECT_FALSE(is_lowered(Variable("made before lowering")));
  il_lowering_active = true;
  EXPECT_TRUE(is_lowered(Variable("made while lowering")));
}

TEST_F(LoweringDriver, NamespaceEntitiesMoveToTheEndOfTheFileScopeListsInOrder) {
  il_scope* file_scope = il_header.file_scope;
  il_scope* space = alloc_il_scope(sk_namespace, 5, nullptr);
  variable_entry* declared = Variable("f");
  variable_entry* first = Variable("n1");
  first->next = Variable("n2");
  file_scope->variables = declared;
  space->variables = first;
  hoist_namespace_entities(space);
  EXPECT_EQ(space->variables, nullptr);
  EXPECT_EQ(declared->next, first);
  EXPECT_STREQ(declared->next->next->header.name, "n2");
  EXPECT_NE(StopReport([] { hoist_namespace_entities(alloc_il_scope(sk_block, 6, nullptr)); })
                .find("hoist_namespace_entities: not a namespace scope"),
            std::string::npos);
}

// The kinds of a statement list: "markN" for a lowered exception-handling construct, "{ }" for a
// block, "sN" for any other statement kind.
std::string lowered_kinds(statement_entry* first) {
  std::string kinds;
  for (statement_entry* statement = first; statement; statement = statement->next) {
    if (statement->kind == stmk_expression && statement->expr && statement->expr->kind == enk_lowered_eh_construct)
      kinds += "mark" + std::to_string(statement->expr->lowered_eh.construct_kind) + " ";
    else if (statement->kind == stmk_block)
      kinds += "{ } ";
    else
      kinds += "s" + std::to_string(statement->kind) + " ";
  }
  return kinds;
}

// Only a routine in which an exception passing through must run something has an exception
// region for the back end to mark: objects to destroy somewhere in its lifetime tree, or a try
// statement. A body keeps its tree even when nothing in it is destroyed. The region starts
// first in the body and ends just before each return, however deep; a returned value with side
// effects is computed (and saved) still inside the region, a variable's read is left in place.
TEST_F(LoweringDriver, TheExceptionRegionOfARoutineStartsItsBodyAndEndsBeforeEachReturn) {
  prepare_unit_exception_handling();  // the unit's state is kept per unit: nothing to prepare
  lowering_context context;  // where the saved value's temporary goes
  push_lowering_context(&context, il_header.file_scope, nullptr);
  for (bool by_try : {false, true}) {
    routine_entry* routine = alloc_routine();
    il_scope* body = alloc_il_scope(sk_function_body, 7, nullptr);
    body->assoc = routine;
    statement_entry* inner = alloc_statement(stmk_block);
    statement_entry* early = alloc_statement(stmk_return);
    expr_node* left = make_variable_lvalue_node(Variable("a"));
    left->next = Value("b");
    early->expr = make_operator_node(eok_assign, Int(), left);
    inner->part_a = early;
    statement_entry* last = alloc_statement(stmk_return);
    last->expr = Value("v");
    inner->next = last;
    body->statement = alloc_statement(stmk_block);
    body->statement->part_a = inner;
    object_lifetime lifetime{};
    object_lifetime block{};
    lifetime.first_child = &block;
    body->lifetime = &lifetime;
    finish_routine_exception_handling(body);
    EXPECT_EQ(body->statement->part_a, inner) << "nothing to destroy, no try";
    if (by_try) routine->flags[0] |= rf0_contains_try_blocks;
    else block.destructions = alloc_dynamic_init(dik_constructor);
    finish_routine_exception_handling(body);
    auto first = static_cast<statement_entry*>(body->statement->part_a);
    EXPECT_EQ(lowered_kinds(first), "mark4 { } { } ") << by_try;
    // Each return became a block that marks the region's end and then returns.
    auto computed = static_cast<statement_entry*>(inner->part_a);
    ASSERT_EQ(computed->kind, stmk_block) << by_try;
    auto saved = static_cast<statement_entry*>(computed->part_a);
    EXPECT_EQ(lowered_kinds(saved), "s0 mark5 s5 ") << by_try;
    EXPECT_EQ(Text(saved->expr), "t = a = b") << by_try;
    EXPECT_EQ(Text(saved->next->next->expr), "t") << by_try;
    EXPECT_EQ(saved->next->expr->lowered_eh.word, routine);
    ASSERT_EQ(inner->next->kind, stmk_block) << by_try;
    auto read = static_cast<statement_entry*>(inner->next->part_a);
    EXPECT_EQ(lowered_kinds(read), "mark5 s5 ") << by_try;
    EXPECT_EQ(read->expr->lowered_eh.word, routine);
    EXPECT_EQ(Text(read->next->expr), "v") << by_try;
  }
}

// The linker looks for a variable of internal linkage named "__link": it is kept unreferenced.
TEST_F(LoweringDriver, AnInternalVariableNamedLinkIsKeptAsReferenced) {
  struct Case {
    const char* name;
    uint8_t linkage;
    bool kept;
  };
  for (const Case& test : {Case{"__link", 0x10, true}, Case{"__link", header_linkage_bits, false},
                           Case{"__linker", 0x10, false}, Case{"_link", 0x10, false}}) {
    variable_entry* variable = Variable(test.name);
    variable->header.flags_a = uint8_t((variable->header.flags_a & ~header_linkage_bits) | test.linkage);
    lower_variable(variable);
    EXPECT_EQ((variable_use_marks(variable) & vum_referenced) != 0, test.kept) << test.name << " " << int(test.linkage);
  }
}

TEST_F(LoweringDriver, BackslashesInNamesBecomeUnderscoresOnlyWhenAsked) {
  variable_entry* variable = Variable("dir\\name");
  variable->header.second_name = "x\\y\\z";
  fix_backslash_names(&variable->header);
  EXPECT_STREQ(variable->header.name, "dir\\name");
  lowering_settings.fix_backslash_names = true;
  fix_backslash_names(&variable->header);
  EXPECT_STREQ(variable->header.name, "dir_name");
  EXPECT_STREQ(variable->header.second_name, "x_y_z");
}

TEST_F(LoweringDriver, TheUnitSetUpChecksTheTypeInformationConfiguration) {
  init_trans_unit_module();
  lexical_settings.rtti = true;
  lowering_settings.type_info_generated = false;
  EXPECT_NE(StopReport([] { lowering_register_unit_variables(); })
                .find("Configuration problem: RTTI information must be generated when RTTI is enabled"),
            std::string::npos);
  init_trans_unit_module();
  lowering_settings.type_info_generated = true;
  lowering_register_unit_variables();
  lowered_type_info_variables[3] = Variable("ti");
  lowering_reset_unit();
  EXPECT_EQ(lowered_type_info_variables[3], nullptr);
  init_trans_unit_module();
}

// A return or jump that leaves a try block's body is preceded by the mark that the try region is
// left, and the end of the try statement gets one; a jump to a label inside the body stays.
TEST_F(LoweringDriver, AReturnOrJumpOutOfATryBlockMarksThatItLeavesTheTryRegion) {
  // Only the labels' identities matter here.
  label_entry inside_label{};
  label_entry outside_label{};
  label_entry* inside = &inside_label;
  label_entry* outside = &outside_label;
  auto statement_of = [](uint8_t kind, label_entry* label) {
    statement_entry* statement = alloc_statement(kind);
    statement->part_a = label;
    return statement;
  };
  statement_entry* label = statement_of(stmk_label, inside);
  statement_entry* stay = statement_of(stmk_goto, inside);
  statement_entry* leave = statement_of(stmk_goto, outside);
  statement_entry* give_back = alloc_statement(stmk_return);
  label->next = stay;
  stay->next = leave;
  leave->next = give_back;
  statement_entry* protected_body = alloc_statement(stmk_block);
  protected_body->part_a = label;
  statement_entry* attempt = alloc_statement(stmk_try);
  auto record = static_cast<try_record*>(attempt->part_a);
  record->statement = protected_body;
  attempt->next = statement_of(stmk_label, outside);
  statement_entry* body = alloc_statement(stmk_block);
  body->part_a = attempt;
  // The local destructions place the exits' marks, between the objects built inside and
  // outside the try; the try's lowering the one behind it.
  insert_local_destructions(body);
  lower_exception_constructs(body);
  EXPECT_EQ(lowered_kinds(attempt), "s13 mark7 s4 ");
  EXPECT_EQ(attempt->next->expr->lowered_eh.word, record);
  EXPECT_EQ(lowered_kinds(label), "s4 s3 { } { } ");
  // Each exit stands in a block holding the block that leaves the region (nothing is
  // destroyed before it), which ends in the exit.
  std::vector<statement_entry*> exits{leave, give_back};
  statement_entry* slot = stay->next;
  for (statement_entry* exit : exits) {
    ASSERT_EQ(lowered_kinds(first_in_block(slot)), "{ } ");
    statement_entry* contents = first_in_block(first_in_block(slot));
    EXPECT_EQ(lowered_kinds(contents), exit->kind == stmk_goto ? "mark7 s3 " : "mark7 s5 ");
    EXPECT_EQ(contents->expr->lowered_eh.word, record);
    EXPECT_EQ(contents->next, exit);
    slot = slot->next;
  }
}

}  // namespace
