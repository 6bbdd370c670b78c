// Constructor and destructor variants of a class without virtual bases: the user routine is
// its own complete-object variant; the base-object variant is made once, right after it, with
// `this` and the routine's declared parameters; with a virtual base the user routine is the
// base-object variant and takes a VTT pointer; misuse is an internal error, what is not built
// yet stops by name. A construction calls the complete-object constructor with the object's
// address first; a base subobject's construction calls the base-object variant.
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/construction_tables.h"
#include "compiler_core/parser/tqf/lower_il/constructor_calls.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CtorDtorVariants : public LoweringFixture {
protected:
  CtorDtorVariants() {
    fe_adapter_hooks.check_routine_declaration = [](routine_entry*) { return true; };
    il_lowering_active = true;
  }
  ~CtorDtorVariants() override { il_lowering_active = false; }

  // A constructor of struct P, taking an int (with a default argument) and a long, with its
  // `this` in front as the lowering puts it; the next routine of the list follows it.
  static routine_entry* Constructor() {
    type_entry* point = alloc_type(tk_struct);
    point->header.name = "P";
    il_scope* members = alloc_il_scope(sk_class, 0, nullptr);
    members->assoc = point;
    point->class_type.supplement->scope = members;
    routine_entry* constructor = alloc_routine();
    constructor->special_kind = rsk_constructor;
    constructor->header.flags_b |= header_class_member;
    constructor->header.parent_scope = members;
    constructor->type = make_routine_type_with_params(cached_void_type(), make_pointer_type(point, true, false), Int(),
                                                      Long());
    routine_supplement* supplement = constructor->type->routine.supplement;
    supplement->member_class_type = point;
    supplement->param_types->flags_a |= ptf_hidden;
    supplement->param_types->next->default_arg = Value("d");
    constructor->next = alloc_routine();
    return constructor;
  }
};

TEST_F(CtorDtorVariants, TheBaseObjectVariantIsMadeOnceAfterTheRoutine) {
  routine_entry* constructor = Constructor();
  routine_entry* following = constructor->next;
  EXPECT_EQ(get_ctor_dtor_variant(constructor, rvk_complete_object, false), constructor);
  EXPECT_EQ(constructor->variant_kind, rvk_complete_object);

  routine_entry* base = get_ctor_dtor_variant(constructor, rvk_base_object, false);
  ASSERT_NE(base, constructor);
  EXPECT_EQ(constructor->next, base);
  EXPECT_EQ(base->next, following);
  EXPECT_EQ(base->related[3], constructor);
  EXPECT_EQ(base->variant_kind, rvk_base_object);
  EXPECT_TRUE(base->same_as_complete);
  EXPECT_EQ(base->special_kind, rsk_constructor);
  // Its external name is the constructor's with "C2"; its own name says what it is.
  EXPECT_EQ(std::string(base->header.name), "_ZN1PC2Eil");
  EXPECT_EQ(std::string(base->header.second_name), "subobject P");
  // `this` (hidden), then the declared int and long without their defaults.
  param_type_entry* param = base->type->routine.supplement->param_types;
  ASSERT_NE(param, nullptr);
  EXPECT_TRUE(param->flags_a & ptf_hidden);
  ASSERT_NE(param->next, nullptr);
  EXPECT_EQ(param->next->type, Int());
  EXPECT_EQ(param->next->default_arg, nullptr);
  ASSERT_NE(param->next->next, nullptr);
  EXPECT_EQ(param->next->next->type, Long());
  EXPECT_EQ(param->next->next->next, nullptr);
  EXPECT_EQ(base->type->routine.supplement->member_class_type, constructor->type->routine.supplement->member_class_type);

  EXPECT_EQ(get_ctor_dtor_variant(constructor, rvk_base_object, false), base);
  EXPECT_EQ(base->next, following);
}

TEST_F(CtorDtorVariants, TheRoutineOfAClassWithAVirtualBaseIsItsBaseObjectVariantWithAVttParameter) {
  routine_entry* constructor = Constructor();
  auto* base = static_cast<base_class_entry*>(alloc_il(sizeof(base_class_entry)));
  base->base_flags = bcf_virtual;
  constructor->type->routine.supplement->member_class_type->class_type.supplement->base_classes = base;
  EXPECT_EQ(get_ctor_dtor_variant(constructor, rvk_base_object, false), constructor);
  EXPECT_EQ(constructor->variant_kind, rvk_base_object);
  // this, the VTT pointer (hidden too), then the declared int and long.
  param_type_entry* param = constructor->type->routine.supplement->param_types;
  ASSERT_NE(param->next, nullptr);
  EXPECT_EQ(param->next->type, vtt_parameter_type());
  EXPECT_TRUE(param->next->flags_a & ptf_hidden);
  EXPECT_EQ(param->next->next->type, Int());
  // Asked again, the routine keeps its one VTT parameter.
  set_ctor_dtor_variant_kind(constructor);
  EXPECT_EQ(param->next->next->type, Int());

  // The complete-object variant passes the VTT itself: it takes none, and is not the same as
  // the base-object one.
  routine_entry* complete = get_ctor_dtor_variant(constructor, rvk_complete_object, false);
  ASSERT_NE(complete, constructor);
  param_type_entry* own = complete->type->routine.supplement->param_types;
  EXPECT_TRUE(own->flags_a & ptf_hidden);
  EXPECT_EQ(own->next->type, Int());
  EXPECT_EQ(own->next->next->type, Long());
  EXPECT_FALSE(constructor->same_as_complete);
}

TEST_F(CtorDtorVariants, MisuseIsAnInternalErrorAndWhatIsMissingStops) {
  struct Case {
    const char* what;
    void (*shape)(routine_entry*);
    uint8_t kind;
    const char* report;
  };
  const Case cases[] = {
      {"an ordinary member", [](routine_entry* routine) { routine->special_kind = rsk_ordinary; }, rvk_base_object,
       "get_ctor_dtor_variant: not a constructor or destructor"},
      {"a variant", [](routine_entry* routine) { routine->related[3] = alloc_routine(); }, rvk_base_object,
       "get_ctor_dtor_variant: routine is a variant"},
      {"no such kind", [](routine_entry*) {}, 4, "get_ctor_dtor_variant: bad variant kind"},
      {"a deleting constructor", [](routine_entry*) {}, rvk_deleting,
       "get_ctor_dtor_variant: deleting variant of a constructor"},
  };
  for (const Case& test : cases) {
    routine_entry* constructor = Constructor();
    test.shape(constructor);
    std::string report = StopReport([&] { get_ctor_dtor_variant(constructor, test.kind, false); });
    EXPECT_NE(report.find(test.report), std::string::npos) << test.what << ": " << report;
  }
}

// `P p(a, b);`: the constructor with &p, a and b, inserted where the declaration was.
TEST_F(CtorDtorVariants, AConstructionCallsTheConstructorWithTheObjectFirst) {
  struct Case {
    const char* what;
    void (*shape)(dynamic_init*);
    const char* report;  // null: the call is made
  };
  const Case cases[] = {
      {"a user constructor", [](dynamic_init*) {}, nullptr},
      // Only a constructor the compiler defines leaves members for value initialization to zero.
      {"value initialization by a user constructor", [](dynamic_init* record) { record->payload_flags |= 0x04; },
       nullptr},
      {"a constructor the compiler defines",
       [](dynamic_init* record) {
         record->constructor.constructor->flags[3] |= routine_compiler_declared;
         record->constructor.constructor->body_region = 0;  // no body generated yet
       },
       "add_constructor_call: constructors the compiler defines: not built yet"},
      {"no constructor", [](dynamic_init* record) { record->constructor.constructor = nullptr; },
       "add_constructor_call: no constructor"},
  };
  install_type_identity_answers();
  for (const Case& test : cases) {
    lowering_context context;
    push_lowering_context(&context, il_header.file_scope, nullptr);
    routine_entry* constructor = Constructor();
    constructor->body_region = 1;
    variable_entry* object = Variable("p", constructor->type->routine.supplement->member_class_type);
    dynamic_init* record = alloc_dynamic_init(dik_constructor);
    record->constructor.constructor = constructor;
    record->constructor.arguments = Value("a");
    record->constructor.arguments->next = Value("b");
    test.shape(record);
    statement_entry* block = Block();
    insert_location location;
    set_block_start_insert_location(block, &location);
    auto construct = [&] { add_constructor_call(record, address_of_variable_expr(object), nullptr, &location); };
    if (test.report) {
      std::string report = StopReport(construct);
      reset_lowering_contexts();
      EXPECT_NE(report.find(test.report), std::string::npos) << test.what << ": " << report;
      continue;
    }
    construct();
    reset_lowering_contexts();
    auto first = static_cast<statement_entry*>(block->part_a);
    ASSERT_NE(first, nullptr) << test.what;
    ASSERT_TRUE(is_operation(first->expr, eok_call)) << test.what;
    expr_node* callee = first_operand(first->expr);
    EXPECT_EQ(callee->routine, constructor) << test.what;
    EXPECT_EQ(Text(callee->next), "&p") << test.what;
    EXPECT_EQ(Text(callee->next->next), "a") << test.what;
    EXPECT_EQ(Text(callee->next->next->next), "b") << test.what;
  }
  fe_unit_hooks.identical_types = nullptr;
}

// `D() : P(a) {}`: the base subobject is built by P's base-object variant, a member by the
// complete-object one.
TEST_F(CtorDtorVariants, ABaseInitializerCallsTheBaseObjectVariant) {
  install_type_identity_answers();
  for (uint8_t kind : {uint8_t(1), uint8_t(2)}) {
    lowering_context context;
    push_lowering_context(&context, il_header.file_scope, nullptr);
    routine_entry* constructor = Constructor();
    constructor->body_region = 1;
    variable_entry* object = Variable("d", constructor->type->routine.supplement->member_class_type);
    dynamic_init* record = alloc_dynamic_init(dik_constructor);
    record->constructor.constructor = constructor;
    record->constructor.arguments = Value("a");
    ctor_init* initializer = alloc_ctor_init(kind);
    copy_source_descr source = {initializer, nullptr, false};
    statement_entry* block = Block();
    insert_location location;
    set_block_start_insert_location(block, &location);
    add_constructor_call(record, address_of_variable_expr(object), &source, &location);
    reset_lowering_contexts();
    auto first = static_cast<statement_entry*>(block->part_a);
    ASSERT_NE(first, nullptr);
    routine_entry* called = first_operand(first->expr)->routine;
    if (kind == 1) {
      EXPECT_EQ(called->variant_kind, rvk_base_object);
      EXPECT_EQ(called->related[3], constructor);
    } else {
      EXPECT_EQ(called, constructor);
    }
  }
  fe_unit_hooks.identical_types = nullptr;
}

}  // namespace
