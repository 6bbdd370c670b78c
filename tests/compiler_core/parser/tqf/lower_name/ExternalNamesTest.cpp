// External names of a unit's entities, built over hand-made IL: what keeps its source name,
// nested names of namespace members with their substitutions, routine encodings with
// parameter types, memory attributes and operators, and made-up names of unnamed types.
#include "compiler_core/parser/tqf/lower_name/external_names.h"

#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t far_memory = 6;

class ExternalNames : public IlMemoryFixture {
protected:
  ExternalNames() {
    PrepareTypeSystem();
    language_dialect = ld_cplusplus;
    name_encoding_hooks.memory_is_default_of_its_kind = [](uint32_t memory) { return memory == near_memory; };
    fe_adapter_hooks.memory_attribute_keyword = [](uint32_t) { return "__far"; };
    unit.file_scope = il_header.file_scope;
    curr_translation_unit = &unit;
  }
  ~ExternalNames() override {
    curr_translation_unit = nullptr;
    name_encoding_hooks = {};
    ForgetTypeSystem();
  }

  namespace_entry* Namespace(const char* name, il_scope* parent) {
    namespace_entry* space = alloc_namespace(0);
    space->header.name = name;
    space->header.parent_scope = parent;
    space->scope = alloc_il_scope(sk_namespace, 7, nullptr);
    space->scope->assoc = space;
    space->scope->parent = parent;
    space->next = parent->namespaces;
    parent->namespaces = space;
    return space;
  }
  variable_entry* Variable(const char* name, il_scope* scope) {
    variable_entry* variable = alloc_variable(3);
    variable->header.name = name;
    variable->header.parent_scope = scope;
    variable->type = cached_integer_type(ik_int);
    variable->next = scope->variables;
    scope->variables = variable;
    return variable;
  }
  routine_entry* Routine(const char* name, type_entry* type, il_scope* scope) {
    routine_entry* routine = alloc_routine();
    routine->header.name = name;
    routine->header.parent_scope = scope;
    routine->type = type;
    routine->next = scope->routines;
    scope->routines = routine;
    return routine;
  }
  routine_entry* Operator(uint8_t operator_kind, type_entry* type) {
    routine_entry* routine = Routine("operator", type, file());
    routine->special_kind = rsk_operator;
    routine->special.operator_kind = operator_kind;
    return routine;
  }
  type_entry* Struct(const char* name, il_scope* scope) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    type->header.parent_scope = scope;
    type->type_flags &= ~tf_incomplete;
    type->next = scope->types;
    scope->types = type;
    return type;
  }
  type_entry* Pointer(type_entry* type) { return make_pointer_type(type, true, false); }
  type_entry* Const(type_entry* type) { return qualified_type(type, tq_const, 0); }

  il_scope* file() { return il_header.file_scope; }
  translation_unit unit{};
};

TEST_F(ExternalNames, NamesOfTheGlobalNamespaceKeepTheirSourceNamesAndNamespaceMembersAreNested) {
  variable_entry* global = Variable("g", file());
  namespace_entry* n = Namespace("n", file());
  variable_entry* member = Variable("g", n->scope);
  variable_entry* c_member = Variable("h", n->scope);
  set_entity_language_linkage(&c_member->header, llc_c);
  variable_entry* nested = Variable("v", Namespace("inner", n->scope)->scope);
  assign_external_names();
  EXPECT_STREQ(global->header.name, "g");
  EXPECT_STREQ(member->header.name, "_ZN1n1gE");
  EXPECT_STREQ(member->header.second_name, "g");
  EXPECT_STREQ(c_member->header.name, "h");
  EXPECT_STREQ(nested->header.name, "_ZN1n5inner1vE");
}

TEST_F(ExternalNames, RoutinesAreEncodedWithTheirParameterTypes) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* char_type = cached_integer_type(ik_char);
  type_entry* const_char_pointer = Pointer(Const(char_type));
  struct Case {
    const char* name;
    type_entry* type;
    const char* expected;
  };
  for (const Case& test : {
           Case{"main", make_routine_type_with_params(int_type), "main"},
           Case{"f", make_routine_type_with_params(cached_void_type(), int_type), "_Z1fi"},
           Case{"none", make_routine_type_with_params(cached_void_type()), "_Z4nonev"},
           Case{"s", make_routine_type_with_params(cached_void_type(), const_char_pointer, const_char_pointer),
                "_Z1sPKcS0_"},
           Case{"far", make_routine_type_with_params(cached_void_type(), Pointer(qualified_type(
                                                         char_type, with_memory_attribute(empty_qualifier_set, far_memory).qualifiers, 0))),
                "_Z3farPU5__farc"},
           Case{"u", make_routine_type_with_params(cached_integer_type(ik_unsigned_long), cached_integer_type(ik_unsigned_char),
                                                   cached_integer_type(ik_long_long)),
                "_Z1uhx"},
       }) {
    routine_entry* routine = Routine(test.name, test.type, file());
    assign_external_names();
    EXPECT_STREQ(routine->header.name, test.expected);
  }
}

TEST_F(ExternalNames, RepeatedNamespacesAndClassesAreSubstituted) {
  namespace_entry* n = Namespace("N", file());
  type_entry* a = Struct("A", n->scope);
  routine_entry* routine = Routine("f", make_routine_type_with_params(cached_void_type(), a, a), file());
  routine_entry* member_of_n = Routine("g", make_routine_type_with_params(cached_void_type(), a), n->scope);
  assign_external_names();
  EXPECT_STREQ(routine->header.name, "_Z1fN1N1AES0_");
  EXPECT_STREQ(member_of_n->header.name, "_ZN1N1gENS_1AE");
  EXPECT_STREQ(a->header.name, "_ZN1N1AE");
  EXPECT_STREQ(a->header.second_name, "A");
}

TEST_F(ExternalNames, MemberFunctionsAreNestedInTheirClass) {
  namespace_entry* n = Namespace("N", file());
  type_entry* s = Struct("S", n->scope);
  il_scope* members = alloc_il_scope(sk_class, 8, nullptr);
  members->assoc = s;
  s->class_type.supplement->scope = members;
  auto member = [&](const char* name, type_entry* type) {
    routine_entry* routine = Routine(name, type, members);
    routine->header.flags_b |= header_class_member;
    type->routine.supplement->member_class_type = s;
    return routine;
  };
  routine_entry* f = member("f", make_routine_type_with_params(cached_void_type()));
  type_entry* reference = make_lvalue_reference_type(s);
  routine_entry* assign = member("operator=", make_routine_type_with_params(reference, make_lvalue_reference_type(Const(s))));
  assign->special_kind = rsk_operator;
  assign->special.operator_kind = 15;
  assign_external_names();
  EXPECT_STREQ(f->header.name, "_ZN1N1S1fEv");
  EXPECT_STREQ(assign->header.name, "_ZN1N1SaSERKS0_");
}

TEST_F(ExternalNames, OperatorsAndCLinkageRoutines) {
  type_entry* int_type = cached_integer_type(ik_int);
  routine_entry* plus = Operator(5, make_routine_type_with_params(cached_void_type(), int_type));
  routine_entry* minus = Operator(6, make_routine_type_with_params(cached_void_type(), int_type, int_type));
  routine_entry* c_routine = Routine("c_function", make_routine_type_with_params(cached_void_type()), file());
  set_entity_language_linkage(&c_routine->header, llc_c);
  routine_entry* c_operator =
      Operator(aok_new, make_routine_type_with_params(cached_void_type(), cached_integer_type(ik_unsigned_int)));
  set_entity_language_linkage(&c_operator->header, llc_c);
  assign_external_names();
  EXPECT_STREQ(plus->header.name, "_Zpsi");
  EXPECT_STREQ(minus->header.name, "_Zmiii");
  EXPECT_STREQ(c_routine->header.name, "c_function");
  EXPECT_STREQ(c_operator->header.name, "_Znw");
}

TEST_F(ExternalNames, UnnamedClassesAndEnumerationsShareOneCount) {
  type_entry* first = Struct(nullptr, file());
  type_entry* enumeration = alloc_type(tk_integer);
  enumeration->integer.int_flags = if_enum;
  enumeration->next = file()->types;
  file()->types = enumeration;
  type_entry* second = Struct(nullptr, file());
  type_entry* named = Struct("S", file());
  assign_external_names();
  EXPECT_STREQ(second->header.name, "__C1");
  EXPECT_STREQ(enumeration->header.name, "__E2");
  EXPECT_STREQ(first->header.name, "__C3");
  EXPECT_STREQ(named->header.name, "S");
  EXPECT_EQ(named->header.second_name, nullptr);
}

}  // namespace
