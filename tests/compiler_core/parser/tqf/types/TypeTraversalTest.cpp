// The type walker and the queries on it: which components each flag word reaches, the
// variable-length-array and error-type questions of C, template dependence in C++, the
// rebuilt types, messages 1404 and 1262, and the type-information slots of the lowering.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/decls/default_arguments.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il_walk/lowering_types.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"
#include "tests/compiler_core/parser/tqf/types/ClassHierarchy.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

class TypeTraversal : public TypeSystemFixture {
protected:
  TypeTraversal() {
    diag_pre_init();
    diag_init_for_compilation();
    MsConsole::Instance().SetStandardHandlerStream(printed_);
    MsConsole::Instance().SetErrorLimit(0);
    type_language.vla_enabled = true;
  }
  ~TypeTraversal() override {
    MsConsole::Instance().SetStandardHandlerStream(std::cerr);
    type_query_settings = {};
    fe_console_hooks.type_for = nullptr;
    fe_console_hooks.symbol_for = nullptr;
  }

  static type_entry* Int() { return cached_integer_type(ik_int); }
  static type_entry* Routine(type_entry* result, std::initializer_list<type_entry*> params) {
    type_entry* routine = alloc_type(tk_routine);
    routine->routine.return_type = result;
    routine->routine.supplement->routine_flags |= rf_prototyped;
    param_type_entry** link = &routine->routine.supplement->param_types;
    for (type_entry* param : params) {
      *link = alloc_param_type(param);
      link = &(*link)->next;
    }
    return routine;
  }
  static type_entry* Vla(type_entry* element) {
    type_entry* array = alloc_type(tk_array);
    array->array.element_type = element;
    array->array.array_flags |= af_variable_length;
    return array;
  }
  static type_entry* TemplateParam() {
    type_entry* param = alloc_type(tk_template_param);
    param->template_param.template_param_kind = 0;
    return param;
  }
  // A VLA whose dimension `size` is recorded in `body`.
  static type_entry* RecordedVla(il_scope* body, expr_node* size) {
    type_entry* array = Vla(Int());
    vla_dimension_entry* dimension = alloc_vla_dimension();
    dimension->array_type = array;
    dimension->size = size;
    body->vla_dimensions = dimension;
    array->array.vla_scope = body;
    array->array.array_flags |= af_vla_dimension_recorded;
    return array;
  }
  static int Hit(type_entry* type, bool*) { return type->kind == tk_template_param; }

  // The report of a stop, which the console prints on its standard stream.
  std::string Stop(const std::function<void()>& action) {
    MsConsole::Instance().SetStandardHandlerStream(std::cerr);
    std::string report = StopReport(action);
    MsConsole::Instance().SetStandardHandlerStream(printed_);
    return report;
  }
  bool Printed(const char* id) const { return printed_.str().find(id) != std::string::npos; }
  size_t Count(const char* id) const {
    size_t count = 0;
    for (size_t at = printed_.str().find(id); at != std::string::npos; at = printed_.str().find(id, at + 1)) ++count;
    return count;
  }

  std::ostringstream printed_;
  source_position position_{1, 1, 1, 1, -1};
};

TEST_F(TypeTraversal, TheFlagWordDecidesWhichRoutineComponentsAreVisited) {
  language_dialect = ld_cplusplus;
  type_entry* returns_param = Routine(pointer_type_to(TemplateParam()), {Int()});
  EXPECT_EQ(traverse_type_tree(returns_param, Hit, ttf_param_types), 0);
  EXPECT_EQ(traverse_type_tree(returns_param, Hit, ttf_return_type), 1);
  EXPECT_TRUE(type_uses_template_param(returns_param));
  EXPECT_FALSE(type_uses_template_param(Routine(Int(), {Int()})));
  EXPECT_EQ(traverse_type_tree(nullptr, Hit, 0x7FF), 0);

  // The visitor's stop keeps the walker out of the components.
  auto stop_at_pointers = [](type_entry* type, bool* stop) {
    *stop = type->kind == tk_pointer;
    return type->kind == tk_template_param ? 1 : 0;
  };
  EXPECT_EQ(traverse_type_tree(pointer_type_to(TemplateParam()), stop_at_pointers, 0), 0);
}

TEST_F(TypeTraversal, TheErrorTypeIsFoundAmongTheParametersInBothLanguages) {
  type_entry* routine = Routine(Int(), {Int(), Int(), cached_error_type()});
  type_entry* pointer = pointer_type_to(routine);
  for (language_dialect_kind dialect : {ld_ansi_c, ld_cplusplus}) {
    language_dialect = dialect;
    EXPECT_TRUE(type_contains_error_type(pointer)) << int(dialect);
    EXPECT_FALSE(type_contains_error_type(pointer_type_to(Routine(Int(), {Int()})))) << int(dialect);
  }
}

TEST_F(TypeTraversal, VariableLengthArraysAreFoundThroughTypedefsAsEachQueryEntersThem) {
  type_entry* vla_typedef = typedef_of(Int(), "row_t");
  vla_typedef->typeref.typeref_flags |= trf_vla;
  type_entry* pointer = pointer_type_to(vla_typedef);
  EXPECT_TRUE(type_contains_vla(pointer));
  EXPECT_FALSE(type_contains_vla_with_return(pointer));  // named typedefs are not entered
  EXPECT_TRUE(type_contains_vla_with_return(pointer_type_to(Vla(Int()))));

  // Only the return type of a routine is looked into.
  EXPECT_TRUE(type_contains_vla(Routine(pointer_type_to(Vla(Int())), {})));
  EXPECT_FALSE(type_contains_vla(Routine(Int(), {pointer_type_to(Vla(Int()))})));

  type_entry* nested = array_of(Vla(Int()), 3);
  EXPECT_TRUE(is_vla_type(typedef_of(nested, "grid_t")));
  EXPECT_FALSE(is_vla_type(array_of(Int(), 3)));

  type_language.vla_enabled = false;
  EXPECT_FALSE(type_contains_vla(pointer));
  EXPECT_FALSE(type_is_variably_modified(pointer_type_to(Vla(Int()))));
}

TEST_F(TypeTraversal, VariablyModifiedTypesCarryTheMarkOrAVariableLengthArray) {
  type_entry* marked = alloc_type(tk_struct);
  marked->header.flags_a |= 0x80;
  EXPECT_TRUE(type_is_variably_modified(pointer_type_to(marked)));
  EXPECT_TRUE(type_is_variably_modified(Routine(pointer_type_to(Vla(Int())), {})));
  EXPECT_FALSE(type_is_variably_modified(array_of(Int(), 4)));
}

TEST_F(TypeTraversal, UnfinishedAndUnrecordedDimensions) {
  il_scope* body = alloc_il_scope(sk_function_body, 2, nullptr);
  static il_scope* current_body;
  current_body = body;
  fe_unit_hooks.current_function_scope = [] { return current_body; };
  type_entry* recorded = RecordedVla(body, make_error_node());
  type_entry* unfinished = Vla(Int());
  EXPECT_FALSE(type_contains_unfinished_vla(recorded));
  EXPECT_TRUE(type_contains_unfinished_vla(pointer_type_to(unfinished)));

  // A copy of a recorded array is finished through the array it was copied from.
  type_entry* copy = Vla(Int());
  copy->array.copied_from_array = recorded;
  EXPECT_FALSE(type_contains_unfinished_vla(copy));

  language_dialect = ld_cplusplus;
  EXPECT_TRUE(type_contains_unrecorded_vla(unfinished));
  EXPECT_FALSE(type_contains_unrecorded_vla(recorded));
}

TEST_F(TypeTraversal, DimensionSideEffectsNeedARecordedDimensionThatMayChangeState) {
  il_scope* body = alloc_il_scope(sk_function_body, 2, nullptr);
  static il_scope* current_body;
  current_body = nullptr;
  fe_unit_hooks.current_function_scope = [] { return current_body; };
  constant_entry* three = alloc_constant(ck_integer);
  set_integer_constant_of_kind(three, 3, ik_int);
  type_entry* calm = RecordedVla(body, make_unshared_constant_node(three));
  type_entry* busy = RecordedVla(body, make_error_node());

  EXPECT_FALSE(vla_dimension_has_side_effects(busy));  // no function is current
  current_body = body;
  EXPECT_TRUE(vla_dimension_has_side_effects(pointer_type_to(busy)));
  body->vla_dimensions = nullptr;
  calm = RecordedVla(body, make_unshared_constant_node(three));
  EXPECT_FALSE(vla_dimension_has_side_effects(calm));
}

TEST_F(TypeTraversal, PointerToMemberOfAVariableLengthArrayIsError1404) {
  language_dialect = ld_cplusplus;
  // The type reaches the console as the adapter's object; the recorded text is enough here.
  fe_console_hooks.type_for = [](const type_entry* type) { return reinterpret_cast<const PaType*>(type); };
  RecordingApplication application;
  type_entry* owner = alloc_type(tk_struct);
  type_entry* member = alloc_type(tk_ptr_to_member);
  member->ptr_to_member.member_class_type = owner;
  member->ptr_to_member.member_type = Vla(Int());
  type_entry* pointer = pointer_type_to(member);
  EXPECT_TRUE(reject_ptr_to_member_of_vla(pointer, &position_));
  EXPECT_TRUE(Printed("Pe1404")) << printed_.str();
  ASSERT_EQ(application.composed.size(), 1u);
  EXPECT_EQ(application.composed[0], "variable-length array type is not allowed in pointer to member of type %t");
  EXPECT_EQ(member->kind, tk_error);

  type_entry* plain = alloc_type(tk_ptr_to_member);
  plain->ptr_to_member.member_class_type = owner;
  plain->ptr_to_member.member_type = Int();
  EXPECT_FALSE(reject_ptr_to_member_of_vla(plain, &position_));
  EXPECT_EQ(plain->kind, tk_ptr_to_member);
}

TEST_F(TypeTraversal, ASecondExplicitAlignmentWarns1262AndReplacesTheFirst) {
  type_entry* type = typedef_of(Int(), "aligned_t");
  set_explicit_alignment(type, 4, &position_);
  EXPECT_FALSE(Printed("Pe1262"));
  set_explicit_alignment(type, 8, &position_);
  EXPECT_EQ(Count("Pe1262"), 1u) << printed_.str();
  EXPECT_EQ(type->alignment, 8);
  EXPECT_TRUE(type->type_flags & tf_explicit_alignment);
}

TEST_F(TypeTraversal, LocalTypesHaveNoLinkageAndReportWhetherTheyAreUnnamed) {
  type_entry* local = alloc_type(tk_struct);
  type_entry* named = alloc_type(tk_struct);
  named->header.name = "S";
  type_entry* external = alloc_type(tk_struct);
  external->header.flags_a |= 0x10;
  EXPECT_TRUE(type_involves_local_type(pointer_type_to(local)));
  EXPECT_TRUE(type_walk.unnamed_local_type_found);
  EXPECT_TRUE(type_involves_local_type(named));
  EXPECT_FALSE(type_walk.unnamed_local_type_found);
  EXPECT_FALSE(type_involves_local_type(pointer_type_to(external)));

  bool unnamed = false, variably_modified = false, vla = false;
  EXPECT_TRUE(template_arg_type_check(Vla(Int()), &unnamed, &variably_modified, &vla));
  EXPECT_TRUE(vla);
  type_query_settings.local_types_as_template_args = true;
  EXPECT_FALSE(template_arg_type_check(local, &unnamed, &variably_modified, &vla));
}

TEST_F(TypeTraversal, StrippingTypedefsSharesWhatDidNotChange) {
  type_entry* int_t = typedef_of(Int(), "int_t");
  EXPECT_EQ(strip_typedefs_deep(pointer_type_to(int_t)), pointer_type_to(Int()));
  type_entry* plain = pointer_type_to(Int());
  EXPECT_EQ(strip_typedefs_deep(plain), plain);

  // A routine is rebuilt from its first changed parameter; the original stays as it was.
  type_entry* routine = Routine(Int(), {Int(), int_t});
  type_entry* stripped = strip_typedefs_deep(routine);
  ASSERT_NE(stripped, routine);
  param_type_entry* first = stripped->routine.supplement->param_types;
  EXPECT_EQ(first->type, Int());
  EXPECT_EQ(first->next->type, Int());
  EXPECT_EQ(routine->routine.supplement->param_types->next->type, int_t);

  // A qualified typedef keeps its qualifiers on the stripped type.
  type_entry* const_int_t = qualified_type(int_t, tq_const, 0);
  type_entry* const_int = strip_typedefs_deep(const_int_t);
  EXPECT_EQ(f_skip_typerefs(const_int), Int());
  EXPECT_TRUE(cumulative_type_qualifiers(const_int, false).qualifiers & tq_const);
}

// A default argument written in a function body goes with each copy of its routine type as
// an expression of its own in file-scope memory, whichever way the type is copied.
TEST_F(TypeTraversal, ARebuiltRoutineTypeCarriesACopyOfEachDefaultArgument) {
  type_entry* int_t = typedef_of(Int(), "int_t");
  type_entry* routine = Routine(Int(), {int_t, Int()});
  param_type_entry* second = routine->routine.supplement->param_types->next;
  set_current_il_region(new_region_number());
  constant_entry* three = alloc_constant(ck_integer);
  integer_constant_of_kind(three, 3, ik_int);
  second->default_arg = make_unshared_constant_node(three);
  second->flags_a |= ptf_has_default_argument;
  set_current_il_region(file_scope_region_number);

  type_entry* stripped = strip_typedefs_deep(routine);
  type_entry* copied = copy_routine_type(routine, true);
  for (type_entry* copy : {stripped, copied}) {
    ASSERT_NE(copy, routine);
    param_type_entry* copied_second = copy->routine.supplement->param_types->next;
    EXPECT_TRUE(copied_second->flags_a & ptf_has_default_argument);
    ASSERT_NE(copied_second->default_arg, nullptr);
    EXPECT_NE(copied_second->default_arg, second->default_arg);
    constant_entry* moved = copied_second->default_arg->constant;
    EXPECT_NE(moved, three);
    EXPECT_TRUE(in_file_scope_memory(moved));
    EXPECT_EQ(moved->integer.value, 3u);
  }
  EXPECT_EQ(second->default_arg->constant, three);
  // Without its default arguments a copy keeps none of them.
  EXPECT_EQ(copy_routine_type(routine, false)->routine.supplement->param_types->next->default_arg, nullptr);
}

TEST_F(TypeTraversal, RecordedDimensionsBecomeExpressionBounds) {
  il_scope* body = alloc_il_scope(sk_function_body, 2, nullptr);
  expr_node* size = make_error_node();
  type_entry* recorded = RecordedVla(body, size);
  type_entry* pointer = alloc_type(tk_pointer);
  pointer->pointer.pointed_to_type = recorded;
  type_entry* marked = mark_vla_arrays_deep(pointer);
  ASSERT_EQ(marked->kind, tk_pointer);
  type_entry* array = marked->pointer.pointed_to_type;
  ASSERT_NE(array, recorded);
  EXPECT_EQ(array->array.array_flags & (af_dependent_expression_bound | af_variable_length),
            af_dependent_expression_bound | af_variable_length);
  EXPECT_EQ(array->array.bound_expression, size);
  type_entry* fixed = pointer_type_to(array_of(Int(), 2));
  EXPECT_EQ(mark_vla_arrays_deep(fixed), fixed);
}

TEST_F(TypeTraversal, DeclaratorLevelsEndAtTheBaseTypeWithItsTypedef) {
  type_entry* base = typedef_of(Int(), "base_t");
  type_entry* type = pointer_type_to(array_of(pointer_type_to(Routine(base, {})), 2));
  EXPECT_EQ(innermost_declarator_base_type(type), base->typeref.referenced_type);
  EXPECT_TRUE(type_is_pointer_to_void(pointer_type_to(cached_void_type())));
  EXPECT_FALSE(type_is_pointer_to_void(make_lvalue_reference_type(cached_void_type())));
  EXPECT_FALSE(type_is_pointer_to_void(pointer_type_to(Int())));
}

TEST_F(TypeTraversal, DeducedTemplateParametersAreAQuestionOfCPlusPlusOnly) {
  EXPECT_NE(Stop([&] { is_or_contains_deduced_template_param(Int()); }).find("not callable in C mode"),
            std::string::npos);
  language_dialect = ld_cplusplus;
  EXPECT_TRUE(is_or_contains_deduced_template_param(pointer_type_to(TemplateParam())));
  EXPECT_FALSE(is_or_contains_deduced_template_param(pointer_type_to(Int())));
  type_entry* param = TemplateParam();
  EXPECT_TRUE(type_uses_specific_template_param(Routine(Int(), {param}), param));
  EXPECT_FALSE(type_uses_specific_template_param(Routine(Int(), {TemplateParam()}), param));
}

TEST_F(TypeTraversal, TypeInformationSlotsAnswerElevenForStrangers) {
  type_entry* type_info = alloc_type(tk_class);
  type_info_class_types[0] = type_info;
  type_entry* pointer_info = alloc_type(tk_class);
  type_info_class_types[9] = pointer_info;
  EXPECT_EQ(cached_type_index(type_info), 0);
  EXPECT_EQ(cached_type_index(pointer_info), 9);
  EXPECT_EQ(cached_type_index(alloc_type(tk_class)), type_info_class_count);
  EXPECT_EQ(cached_type_index(nullptr), type_info_class_count);
  EXPECT_EQ(lowered_type_index(nullptr), type_info_class_count);
  std::fill(std::begin(type_info_class_types), std::end(type_info_class_types), nullptr);

  type_entry* unbounded = make_unbounded_array_type(Int());
  EXPECT_EQ(unbounded->kind, tk_array);
  EXPECT_EQ(unbounded->array.element_type, Int());
  EXPECT_EQ(unbounded->array.element_count, 0u);
  EXPECT_TRUE(type_is_array_without_bound(unbounded));
}

TEST_F(TypeTraversal, TheCompleteObjectIsKnownOnlyWhereNoSubobjectCanBeMeant) {
  type_entry* record = alloc_type(tk_struct);
  variable_entry* object = alloc_variable(2);
  object->type = record;
  variable_entry* table = alloc_variable(2);
  table->type = array_of(array_of(record, 2), 3);
  EXPECT_EQ(complete_object_type_of_lvalue(make_variable_lvalue_node(object), false), record);
  EXPECT_EQ(complete_object_type_of_lvalue(make_variable_lvalue_node(table), false), record);

  // Either side of a conditional may be meant.
  expr_node* either = make_variable_lvalue_node(object);
  either->next = make_variable_lvalue_node(object);
  expr_node* condition = make_error_node();
  condition->next = either;
  EXPECT_EQ(complete_object_type_of_lvalue(make_lvalue_operator_node(eok_question, record, condition), false), nullptr);

  // An indirection designates what its pointer points to: any object through a pointer
  // variable (never the pointer's own type), the variable through its address.
  variable_entry* pointer = alloc_variable(2);
  pointer->type = pointer_type_to(record);
  expr_node* value = make_variable_lvalue_node(pointer);
  value->flags &= uint8_t(~enf_lvalue);
  EXPECT_EQ(complete_object_type_of_lvalue(indirection_of_pointer_expr(value), false), nullptr);
  constant_entry* named = alloc_constant(ck_address);
  named->address.address_kind = ak_variable;
  named->address.entity = object;
  named->type = pointer_type_to(record);
  EXPECT_EQ(complete_object_type_of_lvalue(indirection_of_pointer_expr(make_unshared_constant_node(named)), false),
            record);

  // Through a pointer: the address of a variable, or an array decayed to its first element.
  constant_entry* address = alloc_constant(ck_address);
  address->address.address_kind = ak_variable;
  address->address.entity = object;
  address->type = pointer_type_to(record);
  EXPECT_EQ(complete_object_type_of_pointer(make_unshared_constant_node(address), false), record);
  expr_node* decayed = make_operator_node(eok_array_to_pointer, pointer_type_to(record), make_variable_lvalue_node(table));
  EXPECT_EQ(complete_object_type_of_pointer(decayed, false), record);
  EXPECT_EQ(complete_object_type_of_pointer(make_variable_lvalue_node(object), false), nullptr);
}

TEST_F(TypeTraversal, AClassMemberInATemplateArgumentIsJudgedByItsClass) {
  type_entry* owner = alloc_type(tk_struct);
  owner->header.flags_a |= 0x80;  // a local class
  il_scope* scope = alloc_il_scope(sk_class, 3, nullptr);
  scope->assoc = owner;
  variable_entry* member = alloc_variable(2);
  member->header.flags_b |= 0x02;
  member->header.parent_scope = scope;
  constant_entry* address = alloc_constant(ck_address);
  address->address.address_kind = ak_variable;
  address->address.entity = member;
  EXPECT_TRUE(nontype_templ_arg_constant_references_non_external_entity(address));

  // A class with external linkage: the member may be referenced; in the compatibility modes
  // the class is recorded for its linkage name.
  owner->header.flags_a = 0x10;
  symbol_entry owner_symbol{};
  owner->header.symbol = &owner_symbol;
  type_query_settings.linkage_compatibility_mode = true;
  EXPECT_FALSE(nontype_templ_arg_constant_references_non_external_entity(address));
  EXPECT_TRUE(owner_symbol.flags_a & 0x02);
}

// A template template argument names the IL template entry; a member template of a class
// template instance leads to that instance, and only when enclosing classes are asked for.
TEST_F(TypeTraversal, AMemberTemplateAsTemplateArgumentLeadsToItsInstanceClass) {
  language_dialect = ld_cplusplus;
  static type_entry* instance;
  instance = alloc_type(tk_struct);
  symbol_entry primary{};
  class_symbol_supplement instance_info{};
  instance_info.template_class = &primary;
  symbol_entry instance_symbol{};
  instance_symbol.kind = sk_class_or_struct;
  instance_symbol.word2.class_info = &instance_info;
  instance->header.symbol = &instance_symbol;
  symbol_entry member{};
  member.flags_a |= sfa_class_member;
  member.parent = instance;
  template_entry* member_template = alloc_template();
  member_template->header.symbol = &member;

  type_entry* user = alloc_type(tk_struct);
  template_arg_entry* argument = alloc_template_arg(tak_template);
  argument->value[0] = member_template;
  user->class_type.supplement->template_args = argument;
  auto is_instance = [](type_entry* type, bool*) { return type == instance ? 1 : 0; };
  EXPECT_EQ(traverse_type_tree(user, is_instance, ttf_template_args | ttf_enclosing_classes), 1);
  EXPECT_EQ(traverse_type_tree(user, is_instance, ttf_template_args), 0);
  member.flags_a = 0;
  EXPECT_EQ(traverse_type_tree(user, is_instance, ttf_template_args | ttf_enclosing_classes), 0);
}

}  // namespace

// A: B1 and B2 derive from it virtually and D from both (the diamond); E derives from A
// directly and F from E, so F reaches A without a virtual step.
struct Hierarchy {
  static type_entry* WithBody() {
    type_entry* type = alloc_type(tk_struct);
    type->class_type.supplement->members = type;
    return type;
  }
  type_entry* a = WithBody();
  type_entry* b1 = WithBody();
  type_entry* b2 = WithBody();
  type_entry* d = WithBody();
  type_entry* e = WithBody();
  type_entry* f = WithBody();
  base_class_entry* a_in_d;
  base_class_entry* b1_in_d;
  base_class_entry* a_in_f;
  Hierarchy() {
    base_class_entry* a_in_b1 = AddBase(b1, a, bcf_direct | bcf_virtual);
    AddBase(b2, a, bcf_direct | bcf_virtual);
    b1_in_d = AddBase(d, b1, bcf_direct);
    base_class_entry* b2_in_d = AddBase(d, b2, bcf_direct);
    a_in_d = AddBase(d, a, bcf_virtual, {b1_in_d, a_in_b1});
    (void)b2_in_d;
    base_class_entry* a_in_e = AddBase(e, a, bcf_direct);
    base_class_entry* e_in_f = AddBase(f, e, bcf_direct);
    a_in_f = AddBase(f, a, 0, {e_in_f, a_in_e});
  }
};

TEST_F(TypeTraversal, VirtualBasesAreFoundDirectlyThroughADiamondAndNotThroughPlainSteps) {
  language_dialect = ld_cplusplus;
  Hierarchy h;
  struct Case {
    type_entry* derived;
    type_entry* base;
    bool is_virtual;
  } cases[] = {
      {h.b1, h.a, true},   // direct virtual base
      {h.d, h.a, true},    // the shared base of the diamond, reached indirectly
      {h.d, h.b1, false},  // a plain direct base
      {h.e, h.a, false},   // a plain direct base
      {h.f, h.a, false},   // indirect through plain steps only
      {h.a, h.a, false},   // a class is not its own base
      {h.e, h.b1, false},  // no base at all
  };
  for (const Case& c : cases) EXPECT_EQ(is_virtual_base_of(c.derived, c.base), c.is_virtual);

  // D's record of A: A is a virtual base of B1, a base of D.
  EXPECT_TRUE(some_base_has_virtual_base(h.a_in_d, h.d));
  // F's record of A: E, F's base, holds A without a virtual step.
  EXPECT_FALSE(some_base_has_virtual_base(h.a_in_f, h.f));
  // D's record of B1: B1 is a virtual base of none of D's bases.
  EXPECT_FALSE(some_base_has_virtual_base(h.b1_in_d, h.d));
  // A class without bases has no base that could hold it.
  EXPECT_FALSE(some_base_has_virtual_base(h.a_in_d, h.a));
}

TEST_F(TypeTraversal, TypeInformationIsMarkedOnceAndUnnamedTypesAreListedOnce) {
  il_header.type_info_types = il_header.routine_type_info_types = nullptr;
  type_entry* record = alloc_type(tk_struct);
  record->header.name = "K";
  type_entry* row = array_of(record, 3);
  // The array's type information names the class only as its element: no class information.
  mark_type_info_needed(row);
  mark_type_info_needed(row);
  EXPECT_TRUE(row->type_flags & tf_rtti_needed);
  type_entry* listed = in_file_scope_memory(row) ? il_header.type_info_types : il_header.routine_type_info_types;
  EXPECT_EQ(listed, row);
  EXPECT_EQ(row->next, nullptr);

  // A reference and its qualifiers do not count; an integer is unnamed and listed beside the array.
  type_entry* ref_to_int = make_lvalue_reference_type(typedef_of(Int(), "I", tq_const));
  mark_type_info_needed(ref_to_int);
  EXPECT_FALSE(ref_to_int->type_flags & tf_rtti_needed);
  EXPECT_TRUE(Int()->type_flags & tf_rtti_needed);

  // Inside a template declaration nothing is recorded unless asked for.
  type_entry* later = array_of(Int(), 2);
  template_decl_scope_depth = 0;
  mark_type_info_needed(later);
  template_decl_scope_depth = -1;
  EXPECT_FALSE(later->type_flags & tf_rtti_needed);

  // A class, and a pointer to it, need the class's information, which is not built yet.
  EXPECT_NE(Stop([&] { mark_type_info_needed(record); }).find("mark_class_info_needed: not built yet"),
            std::string::npos);
  EXPECT_TRUE(record->type_flags & tf_rtti_needed);
  EXPECT_NE(Stop([&] { mark_type_info_needed(pointer_type_to(record)); }).find("mark_class_info_needed: not built yet"),
            std::string::npos);
  il_header.type_info_types = il_header.routine_type_info_types = nullptr;
}

TEST_F(TypeTraversal, DeprecatedTypesNamedByADeclaredTypeWarnUnlessBehindANamedTypedef) {
  // The warnings are counted as the console composes them; their symbols are not printed.
  fe_console_hooks.symbol_for = [](const symbol_entry* symbol) { return reinterpret_cast<const PaSymbol*>(symbol); };
  RecordingApplication application;
  auto warnings = [&] {
    return std::count_if(application.composed.begin(), application.composed.end(),
                         [](const std::string& text) { return text.find("deprecated") != std::string::npos; });
  };
  // Entities marked deprecated, with symbols the console only counts.
  symbol_entry old_symbol{};
  symbol_entry alias_symbol{};
  auto deprecate = [](type_entry* type, symbol_entry* symbol) {
    type->header.symbol = symbol;
    type->header.attribute_marks |= am_deprecated;
  };
  type_entry* old_class = alloc_type(tk_struct);
  old_class->header.name = "Old";
  deprecate(old_class, &old_symbol);

  // Named through a pointer, as a routine's parameter: one warning.
  check_type_references(pointer_type_to(Routine(Int(), {Int(), pointer_type_to(old_class)})), &position_);
  EXPECT_EQ(warnings(), 1);
  // A named typedef hides what it stands for; a deprecated typedef warns itself.
  type_entry* alias = typedef_of(old_class, "Alias");
  check_type_references(pointer_type_to(alias), &position_);
  EXPECT_EQ(warnings(), 1);
  deprecate(alias, &alias_symbol);
  check_type_references(alias, &position_);
  EXPECT_EQ(warnings(), 2);
}
