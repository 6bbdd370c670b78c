// Translation units: the per-unit variable registry, saving and restoring a unit's values
// when the current unit changes, the switch stack, and the shared list nodes.
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A stand-in of a record field: the translation unit has no field for test variables, so
// the test borrows the instantiation-request field, which nothing else sets here.
constexpr size_t borrowed_field = offsetof(translation_unit, instantiation_request);

// The registered variables and the units are state of the module, so it is initialised before each
// test and again afterwards to keep one test's registrations out of the next.
class TransUnits : public IlMemoryFixture {
protected:
  TransUnits() {
    init_trans_unit_module();
    entity_numbers_one_time_init();
    scope_stack_reset();
  }
  ~TransUnits() override { init_trans_unit_module(); }

  // The first unit: current, primary and on the switch stack, as the driver leaves it.
  translation_unit* StartPrimary() {
    translation_unit* unit = alloc_trans_unit();
    primary_translation_unit = unit;
    // Has to precede the push, because push_trans_unit stops when there is no current unit.
    curr_translation_unit = unit;
    push_trans_unit(unit);
    append_trans_unit(unit);
    return unit;
  }
};

TEST_F(TransUnits, RegisteredVariablesTakeWholeMultiplesOfEight) {
  // The variables are static because their addresses stay registered until the fixture's
  // destructor runs, after the test body has returned.
  static char three[3];
  static int64_t eight;
  static int32_t four;
  f_register_trans_unit_variable(three, sizeof three, 0);
  // Three bytes take up 8. The eight-byte variable then brings the block to 16, and the four-byte
  // one, rounded up to 8, brings it to 24.
  EXPECT_EQ(trans_unit_block_size(), 8u);
  f_register_trans_unit_variable(&eight, sizeof eight, 0);
  EXPECT_EQ(trans_unit_block_size(), 16u);
  f_register_trans_unit_variable(&four, sizeof four, 0);
  EXPECT_EQ(trans_unit_block_size(), 24u);

  EXPECT_NE(StopReport([] { f_register_trans_unit_variable(nullptr, 4, 0); }).find("NULL variable pointer"),
            std::string::npos);
  // The first unit fixes the layout of the block, so registering after this point stops.
  alloc_trans_unit();
  EXPECT_NE(StopReport([] { f_register_trans_unit_variable(&four, 4, 0); }).find("registration too late"),
            std::string::npos);
}

TEST_F(TransUnits, EachUnitKeepsItsOwnValues) {
  static char name[3];
  static int32_t counter;
  f_register_trans_unit_variable(name, sizeof name, 0);
  // The last argument is the offset of the unit's field that is to point at this unit's value of
  // counter, whether live or saved.
  f_register_trans_unit_variable(&counter, sizeof counter, borrowed_field);

  translation_unit* primary = StartPrimary();
  // Three bytes copy the terminator as well, which the string comparisons below rely on.
  std::memcpy(name, "pr", 3);
  counter = 1;
  // The field of the current unit points at the live variable.
  EXPECT_EQ(primary->instantiation_request, &counter);

  translation_unit* secondary = alloc_trans_unit();
  append_trans_unit(secondary);
  EXPECT_EQ(primary->next, secondary);
  // The switch is done by hand here, so the save must come first: the next writes go to the same
  // live variables and would otherwise destroy "pr" and 1.
  save_trans_unit_state(primary);
  curr_translation_unit = secondary;
  std::memcpy(name, "se", 3);
  counter = 2;
  // Away from the current unit, the field points at the saved copy.
  EXPECT_EQ(*static_cast<int32_t*>(primary->instantiation_request), 1);
  EXPECT_EQ(secondary->instantiation_request, &counter);

  // Saves "se" and 2 for the secondary unit and loads the primary's values. The stack now holds
  // the primary twice, yet the depth stays 0; pushing the secondary raises it to 1.
  push_trans_unit(primary);
  EXPECT_STREQ(name, "pr");
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(trans_unit_switch_depth, 0);
  EXPECT_EQ(*static_cast<int32_t*>(secondary->instantiation_request), 2);
  push_trans_unit(secondary);
  EXPECT_EQ(trans_unit_switch_depth, 1);
  EXPECT_STREQ(name, "se");
  // Changed while the secondary is current, so the restore has to save it. The 3 comes back when
  // the secondary is made current again at the end.
  counter = 3;
  restore_previous_trans_unit();
  EXPECT_EQ(trans_unit_switch_depth, 0);
  EXPECT_EQ(curr_translation_unit, primary);
  EXPECT_EQ(counter, 1);
  set_current_trans_unit(secondary);
  EXPECT_EQ(counter, 3);
}

TEST_F(TransUnits, OneUnitNeverSwitches) {
  translation_unit* primary = StartPrimary();
  EXPECT_EQ(trans_unit_switch_stack_size(), 1);
  set_current_trans_unit(primary);
  push_trans_unit(primary);
  EXPECT_EQ(trans_unit_switch_depth, 0);
  // Two restores undo two pushes, the one above and the one in StartPrimary.
  restore_previous_trans_unit();
  restore_previous_trans_unit();
  EXPECT_EQ(trans_unit_switch_stack_size(), 0);
  // The last unit stays current when the stack empties.
  EXPECT_EQ(curr_translation_unit, primary);
}

TEST_F(TransUnits, SwitchingChecksItsInvariants) {
  // Allocating a unit does not make it current, so both calls below find no current unit and stop.
  translation_unit* unit = alloc_trans_unit();
  EXPECT_NE(StopReport([&] { set_current_trans_unit(unit); }).find("set_current_trans_unit: no current translation unit"),
            std::string::npos);
  EXPECT_NE(StopReport([&] { push_trans_unit(unit); }).find("push_trans_unit: no current translation unit"),
            std::string::npos);
  reset_trans_unit_list();
  StartPrimary();
  translation_unit* other = alloc_trans_unit();
  // Assigning the pointer directly leaves the primary on top of the stack, and the restore stops
  // on that mismatch.
  curr_translation_unit = other;
  EXPECT_NE(StopReport([] { restore_previous_trans_unit(); }).find("top of the switch stack is not the current unit"),
            std::string::npos);
}

TEST_F(TransUnits, SymbolsSwitchToTheirOwnUnit) {
  translation_unit* primary = StartPrimary();
  symbol_entry here{};
  // A number belongs to the unit that is current when it is drawn, and the symbol's unit is found
  // through it. The secondary must therefore be current before the second number is drawn.
  here.scope_number = new_entity_number();
  translation_unit* secondary = alloc_trans_unit();
  set_current_trans_unit(secondary);
  symbol_entry there{};
  there.scope_number = new_entity_number();
  set_current_trans_unit(primary);

  // False means that nothing was pushed, so a caller may restore the previous unit only after a
  // true result.
  EXPECT_FALSE(switch_to_symbol_trans_unit(&here));
  EXPECT_EQ(trans_unit_switch_stack_size(), 1);
  // With this flag the symbol causes no switch, even though its number belongs to the other unit.
  there.flags_a = sfa_not_entered;
  EXPECT_FALSE(switch_to_symbol_trans_unit(&there));
  EXPECT_EQ(curr_translation_unit, primary);
  there.flags_a = 0;
  EXPECT_TRUE(switch_to_symbol_trans_unit(&there));
  EXPECT_EQ(curr_translation_unit, secondary);
  EXPECT_EQ(trans_unit_switch_depth, 1);
  restore_previous_trans_unit();
  EXPECT_EQ(curr_translation_unit, primary);
}

TEST_F(TransUnits, ListNodesAreReusedAndCleared) {
  zeroed_list_node* node = alloc_zeroed_list_node();
  // Leaves a non-null word behind, so the null found after reuse shows that the node was cleared.
  node->words[1] = node;
  free_list_node(node);
  zeroed_list_node* again = alloc_zeroed_list_node();
  EXPECT_EQ(again, node);
  EXPECT_EQ(again->words[1], nullptr);
  // The recycled node is in use again, so the next allocation has to return a different one.
  EXPECT_NE(alloc_zeroed_list_node(), node);
}

}  // namespace
