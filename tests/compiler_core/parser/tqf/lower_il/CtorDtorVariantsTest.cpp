// Constructor and destructor variants of a class without virtual bases: the user routine is
// its own complete-object variant; the base-object variant is made once, right after it, with
// `this` and the routine's declared parameters; misuse is an internal error, what is not built
// yet stops by name.
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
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
       "get_ctor_dtor_variant: deleting destructors: not built yet"},
      {"a class with a virtual base",
       [](routine_entry* routine) {
         auto* base = static_cast<base_class_entry*>(alloc_il(sizeof(base_class_entry)));
         base->base_flags = bcf_virtual;
         routine->type->routine.supplement->member_class_type->class_type.supplement->base_classes = base;
       },
       rvk_base_object, "set_ctor_dtor_variant_kind: classes with virtual bases: not built yet"},
  };
  for (const Case& test : cases) {
    routine_entry* constructor = Constructor();
    test.shape(constructor);
    std::string report = StopReport([&] { get_ctor_dtor_variant(constructor, test.kind, false); });
    EXPECT_NE(report.find(test.report), std::string::npos) << test.what << ": " << report;
  }
}

}  // namespace
