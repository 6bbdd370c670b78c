// The control-flow descriptors of a function body, fed as the statement parser and the
// declarations feed them: a goto into a block past an initialization, a backward goto within
// one block, variable-length arrays, and blocks that record nothing.
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Feeds the control-flow recorder the events of a function body by hand, with no statement parser
// involved. Gotos, labels, initializations and block limits are added in the order in which they
// would appear in the source, and that order alone decides which jumps bypass an initialization.
// The descriptors live in a global list, which the constructor resets before opening the body's
// outermost block and the destructor clears. Each goto and label built here refers to the one
// shared label_, so any jump and label in a test belong together.
class ControlFlow : public EntityFixture {
protected:
  ControlFlow() {
    reset_control_flow_descriptors();
    Read("x");
    OpenBody();
    label_ = alloc_label();
    add_block_start_descr(0, nullptr);
  }
  ~ControlFlow() override { clear_control_flow_lists(); }

  void Jump() { record_goto_or_label(curr_token.start, Statement(stmk_goto)); }
  void Label() { record_goto_or_label(curr_token.start, Statement(stmk_label)); }
  // An automatic variable "i" with a dynamic initialization (or a variable-length array).
  void Initialization(uint8_t flags = 0) {
    identifier_entry* identifier = nullptr;
    find_or_enter_identifier("i", 1, &identifier);
    symbol_entry* symbol = make_symbol(sk_variable, identifier, curr_token.start);
    variable_entry* variable = make_variable(cached_integer_type(ik_int), 2, -1);
    variable->init_kind = 2;
    // Symbol and variable must point at each other, so that either one leads to the other.
    variable->header.symbol = symbol;
    symbol->value.variable = variable;
    add_initialization_descr(nullptr, variable, flags);
  }
  // Counts everything still in the global list, including the outermost block that the constructor
  // started.
  static int DescriptorCount() {
    int count = 0;
    for (control_flow_descr* descr = control_flow_head; descr; descr = descr->next) ++count;
    return count;
  }

private:
  statement_entry* Statement(uint8_t kind) {
    statement_entry* statement = alloc_statement(kind);
    statement->part_a = label_;
    return statement;
  }
  label_entry* label_ = nullptr;
};

// The goto comes before the block and the label after the initialization inside it, so control
// would arrive with "i" in scope but not initialized.
TEST_F(ControlFlow, AForwardGotoIntoABlockBypassesItsInitialization) {
  Jump();
  control_flow_descr* block = add_block_start_descr(0, nullptr);
  Initialization();
  Label();
  add_block_end_descr(block);
  EXPECT_EQ(Reported(), Strings{"1: Warning[Pe546]"});
}

// The events are the same as in the test above; only cif_vla differs. The diagnostic keeps its
// number and rises from warning to error.
TEST_F(ControlFlow, AVariableLengthArrayMakesTheBypassAnError) {
  Jump();
  control_flow_descr* block = add_block_start_descr(0, nullptr);
  Initialization(cif_vla);
  Label();
  add_block_end_descr(block);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe546]"});
}

TEST_F(ControlFlow, JumpsThatEnterNoInitializedScopeBypassNothing) {
  // Backward within one block.
  Label();
  // Label and goto share a block, and the jump goes back to before the initialization, which then
  // runs again, so nothing is skipped.
  Initialization();
  Jump();
  EXPECT_EQ(Reported(), Strings{});
  // Forward out of a block that holds the initialization.
  control_flow_descr* block = add_block_start_descr(0, nullptr);
  // The goto stands before the initialization but its label lies after the block's end, where "i"
  // is out of scope.
  Jump();
  Initialization();
  add_block_end_descr(block);
  Label();
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(ControlFlow, AJumpIntoAStatementExpressionIsAnError) {
  Jump();
  // No initialization is recorded in this block: the flag alone makes entering it from outside an
  // error.
  control_flow_descr* block = add_block_start_descr(cbf_statement_expression, nullptr);
  Label();
  add_block_end_descr(block);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe1227]"});
}

TEST_F(ControlFlow, ABlockThatRecordsNothingLeavesNoDescriptors) {
  control_flow_descr* block = add_block_start_descr(0, nullptr);
  control_flow_descr* inner = add_block_start_descr(0, nullptr);
  Initialization();
  // Blocks must end innermost first. An initialization matters only to jumps, and with no goto or
  // label recorded, both blocks and the initialization are dropped, leaving the constructor's
  // block as the one descriptor.
  add_block_end_descr(inner);
  add_block_end_descr(block);
  EXPECT_EQ(DescriptorCount(), 1);
}

}  // namespace
