// A static object's destruction is registered with the run time: the destructor, the object and
// the unit's handle, in the order of the registration routine the target asks for.
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/static_destructions.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class StaticDestructions : public LoweringFixture {
protected:
  StaticDestructions() {
    fe_adapter_hooks.check_routine_declaration = [](routine_entry*) { return true; };
    il_lowering_active = true;
  }
  ~StaticDestructions() override {
    il_lowering_active = false;
    lowering_settings.aeabi_atexit = false;
    static_destructions_reset_unit();
  }

  // The registration of a static `D d;` whose destructor takes only `this`: the called routine's
  // name, then its arguments.
  std::string Registration() {
    static_destructions_reset_unit();
    type_entry* type = alloc_type(tk_struct);
    type->header.name = "D";
    il_scope* members = alloc_il_scope(sk_class, 0, nullptr);
    members->assoc = type;
    type->class_type.supplement->scope = members;
    routine_entry* destructor = alloc_routine();
    destructor->special_kind = rsk_destructor;
    destructor->header.flags_b |= header_class_member;
    destructor->header.parent_scope = members;
    destructor->header.name = "~D";
    destructor->type = make_routine_type_with_params(cached_void_type(), make_pointer_type(type, true, false));
    destructor->type->routine.supplement->member_class_type = type;
    destructor->type->routine.supplement->param_types->flags_a |= ptf_hidden;
    variable_entry* object = Variable("d", type);
    dynamic_init record{};
    record.variable = object;
    record.routine = destructor;
    init_target target{};
    target.variable = object;
    statement_entry* block = Block();
    insert_location location;
    set_block_start_insert_location(block, &location);
    register_static_destruction(&record, &target, &location);
    auto* statement = static_cast<statement_entry*>(block->part_a);
    if (!statement || !is_operation(statement->expr, eok_call)) return "no call";
    expr_node* callee = first_operand(statement->expr);
    std::string text = callee->routine->header.name;
    for (expr_node* argument = callee->next; argument; argument = argument->next) {
      const expr_node* value = first_operand(argument);  // behind the argument's cast
      text += value->kind == enk_routine ? std::string(" ") + value->routine->header.name : " " + Text(value);
    }
    return text;
  }
};

TEST_F(StaticDestructions, TheRegistrationFollowsTheTargetsRunTime) {
  EXPECT_EQ(Registration(), "__cxa_atexit ~D &d &__dso_handle");
  lowering_settings.aeabi_atexit = true;
  EXPECT_EQ(Registration(), "__aeabi_atexit &d ~D &__dso_handle");
}

}  // namespace
