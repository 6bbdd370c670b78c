// External names of a unit's entities, built over hand-made IL: what keeps its source name,
// nested names of namespace members with their substitutions, routine encodings with
// parameter types, memory attributes and operators, made-up names of unnamed types, and the
// local names of types and statics declared in routine bodies with their ordinals.
#include "compiler_core/parser/tqf/lower_name/external_names.h"

#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_envir.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"
#include "compiler_core/parser/tqf/lower_name/special_names.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Has to differ from near_memory, since the fixture's hook treats near_memory alone as the
// default. A char qualified with this kind then gets a vendor qualifier in its encoding, as in
// PU5__farc for a pointer to it.
constexpr uint32_t far_memory = 6;

// Tests link entities by hand into the lists of their scopes, run one of the naming functions, and
// compare header.name with the expected text. When a name is replaced, the source name moves to
// header.second_name. The helpers push each new entity at the head of its scope's list, so a list
// runs from the newest entity to the oldest, which matters wherever naming hands out a count.
class ExternalNames : public IlMemoryFixture {
protected:
  ExternalNames() {
    PrepareTypeSystem();
    language_dialect = ld_cplusplus;
    // Both hooks are global and stay set until the destructor clears them. Near memory leaves no
    // trace in a name, while another kind is written as U, the keyword's length and the keyword,
    // so "__far" gives U5__far.
    name_encoding_hooks.memory_is_default_of_its_kind = [](uint32_t memory) { return memory == near_memory; };
    fe_adapter_hooks.memory_attribute_keyword = [](uint32_t) { return "__far"; };
    unit.file_scope = il_header.file_scope;
    curr_translation_unit = &unit;
    // Names are given in a compilation without errors; a test that stops in a name reports one.
    front_end_error_count = 0;
  }
  ~ExternalNames() override {
    // The current unit is a member of this fixture, so the global pointer has to be cleared before
    // the object goes away. The hooks are reset for the same reason of not reaching into later
    // tests.
    curr_translation_unit = nullptr;
    name_encoding_hooks = {};
    ForgetTypeSystem();
  }

  // Links the namespace both ways: the scope leads back to its entry through assoc and outward
  // through parent, and the entry hangs in the parent's list. A null name makes an unnamed
  // namespace.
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
  // Makes an int variable with a source name and no linkage set. The type does not show in a
  // variable's external name, so tests change it only where naming looks into it, as for an
  // anonymous union.
  variable_entry* Variable(const char* name, il_scope* scope) {
    variable_entry* variable = alloc_variable(3);
    variable->header.name = name;
    variable->header.parent_scope = scope;
    variable->type = cached_integer_type(ik_int);
    variable->next = scope->variables;
    scope->variables = variable;
    return variable;
  }
  // Takes a finished routine type, whose parameters supply the tail of the encoding. The routine
  // is linked into the given scope, which may also be a class or a block scope.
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
    // The text "operator" is only a placeholder that never appears in an expected name. The two
    // letters in the encoding follow from operator_kind and, for signs such as plus, from the
    // number of operands.
    routine_entry* routine = Routine("operator", type, file());
    routine->special_kind = rsk_operator;
    routine->special.operator_kind = operator_kind;
    return routine;
  }
  type_entry* Struct(const char* name, il_scope* scope) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    type->header.parent_scope = scope;
    // Clears the incomplete flag so that the struct counts as defined. A null name is allowed and
    // makes an unnamed class.
    type->type_flags &= ~tf_incomplete;
    type->next = scope->types;
    scope->types = type;
    return type;
  }
  type_entry* Pointer(type_entry* type) { return make_pointer_type(type, true, false); }
  // Has to be called before Member, or before a variable is put in the class, because both need
  // this scope to exist. The scope finds its class through assoc, which is how a member's name
  // gets the class as a prefix; no parent scope is set.
  il_scope* MemberScope(type_entry* class_type) {
    il_scope* members = alloc_il_scope(sk_class, 8, nullptr);
    members->assoc = class_type;
    class_type->class_type.supplement->scope = members;
    return members;
  }
  routine_entry* Member(const char* name, type_entry* type, type_entry* class_type) {
    routine_entry* routine = Routine(name, type, class_type->class_type.supplement->scope);
    routine->header.flags_b |= header_class_member;
    // Writes the class into the routine type itself, so each member should get a routine type of
    // its own rather than one shared with a plain function.
    type->routine.supplement->member_class_type = class_type;
    return routine;
  }
  // A routine's body and a block nested in it; entities declared there name the routine as
  // their enclosing one.
  il_scope* Body(routine_entry* routine) {
    // MakeLocal climbs to a scope of this kind and reads the routine from assoc, so both have to
    // be set. The body is not linked into the routine; tests hand it to the naming function
    // themselves.
    il_scope* body = alloc_il_scope(sk_function_body, 9, routine);
    body->assoc = routine;
    return body;
  }
  il_scope* Block(il_scope* parent) {
    il_scope* block = alloc_il_scope(sk_block, 10, nullptr);
    // The link to the parent serves the climb in MakeLocal, and the entry in nested_scopes lets
    // naming that starts at the body come down to the block.
    block->parent = parent;
    block->next = parent->nested_scopes;
    parent->nested_scopes = block;
    return block;
  }
  // The symbol through which a local entity carries its ordinal among like-named locals.
  void Ordinal(source_corresp* entity, uint8_t symbol_kind, int32_t ordinal) {
    // The entity keeps a plain pointer to this symbol, so the symbol must not move when later ones
    // are added; the deque that holds it guarantees that.
    symbol_entry& symbol = symbols_.emplace_back();
    symbol.kind = symbol_kind;
    // A variable's symbol stores the ordinal directly, whereas a class symbol stores it in a
    // separate supplement, which therefore has to be allocated first.
    if (symbol_kind == sk_variable) {
      symbol.word3.discriminator = ordinal;
    } else {
      symbol.word2.class_info = &class_infos_.emplace_back();
      symbol.word2.class_info->discriminator = ordinal;
    }
    entity->symbol = &symbol;
  }
  void MakeLocal(source_corresp* entity, il_scope* scope) {
    while (scope->kind != sk_function_body) scope = scope->parent;
    // Expects a scope that is a body or lies inside one, because the climb has no other end.
    // However deep the block is, the entity records the routine and not the block, so blocks leave
    // no trace in the name.
    entity->enclosing_routine = static_cast<routine_entry*>(scope->assoc);
    entity->flags_a |= scfa_local;
  }
  type_entry* LocalStruct(const char* name, il_scope* scope, int32_t ordinal) {
    type_entry* type = Struct(name, scope);
    MakeLocal(&type->header, scope);
    // An unnamed local type gets no symbol, and the ordinal passed for it is ignored, because its
    // made-up name is already distinct.
    if (name) Ordinal(&type->header, sk_class_or_struct, ordinal);
    return type;
  }
  // Unlike LocalStruct, this attaches an ordinal even when the name is null, since an unnamed
  // static may still get a name from a member of its union.
  variable_entry* LocalStatic(const char* name, il_scope* scope, int32_t ordinal) {
    variable_entry* variable = Variable(name, scope);
    MakeLocal(&variable->header, scope);
    Ordinal(&variable->header, sk_variable, ordinal);
    return variable;
  }
  type_entry* Const(type_entry* type) { return qualified_type(type, tq_const, 0); }

  il_scope* file() { return il_header.file_scope; }
  translation_unit unit{};
  // A deque keeps the addresses of its elements when it grows at the end, which the pointers
  // stored by Ordinal depend on; a vector would leave them dangling after it reallocates.
  std::deque<symbol_entry> symbols_;
  std::deque<class_symbol_supplement> class_infos_;
};

// A nested name is N, then each part as its length and text, then E: inner::v in n becomes N, 1n,
// 5inner, 1v, E after the _Z prefix. C linkage overrides the nesting, so h keeps its plain name
// although it is a member of n.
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

// The first argument of each routine type is the return type, which is not part of a plain
// function's encoding: "u" returns unsigned long but shows only h and x for its parameters. An
// empty parameter list is written as v, and main is not encoded.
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
    // Runs again in each round while the routines of earlier rounds are still in the file scope;
    // only the routine just added is compared.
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
  // The first parameter spells out N::A and makes N the candidate S_ and N::A the candidate S0_,
  // so the second parameter is S0_. In g the prefix N is already S_ when the parameter is reached,
  // hence NS_1AE.
  EXPECT_STREQ(routine->header.name, "_Z1fN1N1AES0_");
  EXPECT_STREQ(member_of_n->header.name, "_ZN1N1gENS_1AE");
  // The class gets an external name in the same run, yet the encodings above still contain 1A.
  // Types are thus written from their source name, even when header.name has been replaced.
  EXPECT_STREQ(a->header.name, "_ZN1N1AE");
  EXPECT_STREQ(a->header.second_name, "A");
}

TEST_F(ExternalNames, MemberFunctionsAreNestedInTheirClass) {
  namespace_entry* n = Namespace("N", file());
  type_entry* s = Struct("S", n->scope);
  MemberScope(s);
  routine_entry* f = Member("f", make_routine_type_with_params(cached_void_type()), s);
  type_entry* reference = make_lvalue_reference_type(s);
  routine_entry* assign =
      Member("operator=", make_routine_type_with_params(reference, make_lvalue_reference_type(Const(s))), s);
  // The kind is what puts aS in the name instead of the text "operator=". The prefix makes N the
  // candidate S_ and N::S the candidate S0_, so the const reference parameter becomes RKS0_; the
  // returned reference is not written.
  assign->special_kind = rsk_operator;
  assign->special.operator_kind = 15;
  assign_external_names();
  EXPECT_STREQ(f->header.name, "_ZN1N1S1fEv");
  EXPECT_STREQ(assign->header.name, "_ZN1N1SaSERKS0_");
}

// The number of parameters picks between the unary and the binary code: one int with kind 5 gives
// ps followed by i, and two ints with kind 6 give mi followed by ii.
TEST_F(ExternalNames, OperatorsAndCLinkageRoutines) {
  type_entry* int_type = cached_integer_type(ik_int);
  routine_entry* plus = Operator(5, make_routine_type_with_params(cached_void_type(), int_type));
  routine_entry* minus = Operator(6, make_routine_type_with_params(cached_void_type(), int_type, int_type));
  routine_entry* c_routine = Routine("c_function", make_routine_type_with_params(cached_void_type()), file());
  set_entity_language_linkage(&c_routine->header, llc_c);
  // An operator has no identifier to keep, so C linkage cannot leave its name plain. It still gets
  // its code, nw, but without the unsigned int parameter that would follow under C++ linkage.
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
  // Numbers follow the list order, which is the reverse of creation: S, second, enumeration,
  // first. The named struct takes no number, so second gets 1, the enumeration 2 and first 3, with
  // the letter showing the kind.
  EXPECT_STREQ(second->header.name, "__C1");
  EXPECT_STREQ(enumeration->header.name, "__E2");
  EXPECT_STREQ(first->header.name, "__C3");
  EXPECT_STREQ(named->header.name, "S");
  // A name that is kept leaves second_name null; it is filled when a replaced source name has to
  // be remembered.
  EXPECT_EQ(named->header.second_name, nullptr);
}

// A local name is Z, the routine's encoding, E and the entity's own name, so S in f(int) becomes
// _ZZ1fiE1S. Ordinal 1 adds nothing, ordinal 2 adds _0, and ordinal 12 adds __10_ because the
// written number is the ordinal minus two.
TEST_F(ExternalNames, LocalTypesAreNamedInsideTheirRoutineWithTheirOrdinals) {
  type_entry* int_type = cached_integer_type(ik_int);
  routine_entry* f = Routine("f", make_routine_type_with_params(cached_void_type(), int_type), file());
  il_scope* body = Body(f);
  il_scope* inner = Block(body);
  il_scope* innermost = Block(inner);
  type_entry* first = LocalStruct("S", body, 1);
  type_entry* second = LocalStruct("S", inner, 2);
  type_entry* twelfth = LocalStruct("S", innermost, 12);
  type_entry* unnamed = LocalStruct(nullptr, inner, 0);
  MemberScope(first);
  MemberScope(second);
  routine_entry* first_member = Member("g", make_routine_type_with_params(cached_void_type()), first);
  routine_entry* second_member = Member("g", make_routine_type_with_params(cached_void_type(), second), second);
  // A block-scope declaration of a routine names the namespace-scope routine.
  routine_entry* declared = Routine("h", make_routine_type_with_params(int_type, int_type), inner);
  // Only the body is passed in, so the types in the blocks and the members of the local classes
  // have to be reached from it through nested_scopes and the member scopes.
  name_local_types_and_scopes(body);
  EXPECT_STREQ(first->header.name, "_ZZ1fiE1S");
  EXPECT_STREQ(first->header.second_name, "S");
  EXPECT_STREQ(second->header.name, "_ZZ1fiE1S_0");
  EXPECT_STREQ(twelfth->header.name, "_ZZ1fiE1S__10_");
  // Made up, without ordinal (the unit's count goes on from earlier tests).
  EXPECT_EQ(std::string(unnamed->header.name).substr(0, 3), "__C");
  // The member's class sits inside the routine, so the nested name N1S1gE follows the encoding of
  // f. The class has ordinal 1, which adds nothing before the v of the empty parameter list.
  EXPECT_STREQ(first_member->header.name, "_ZZ1fiEN1S1gEv");
  // The ordinal follows the nested name; the class repeated as parameter is its substitution.
  EXPECT_STREQ(second_member->header.name, "_ZZ1fiEN1S1gE_0S_");
  EXPECT_STREQ(declared->header.name, "_Z1hi");
  // The routine itself is named with the unit.
  EXPECT_STREQ(f->header.name, "f");
}

TEST_F(ExternalNames, ALocalClassNestedInALocalClassTakesTheOuterClassOrdinal) {
  routine_entry* f = Routine("f", make_routine_type_with_params(cached_void_type()), file());
  il_scope* body = Body(f);
  type_entry* outer = LocalStruct("A", body, 2);
  // The nested class gets neither a symbol nor the local flag. Both its place in f and its ordinal
  // come from the outer class: A has ordinal 2, so B ends in _0 after the E that closes its nested
  // name.
  type_entry* nested = Struct("B", MemberScope(outer));
  nested->header.flags_b |= header_class_member;
  name_local_types_and_scopes(body);
  EXPECT_STREQ(outer->header.name, "_ZZ1fvE1A_0");
  EXPECT_STREQ(nested->header.name, "_ZZ1fvEN1A1BE_0");
}

// The part between Z and E is the routine's encoding, which for main and for a C routine is only
// the length and name, so the int parameter of h does not show. The member function brings its
// whole nested name, giving _ZZNK1N1S1fEvE1c.
TEST_F(ExternalNames, StaticsOfARoutineAreNamedAfterItsEncoding) {
  type_entry* void_type = cached_void_type();
  namespace_entry* n = Namespace("N", file());
  type_entry* s = Struct("S", n->scope);
  MemberScope(s);
  routine_entry* member = Member("f", make_routine_type_with_params(void_type), s);
  // Makes the member function const, which adds the K right after the N of its nested name.
  member->type->routine.supplement->this_qualifiers.qualifiers = tq_const;
  routine_entry* c_routine = Routine("h", make_routine_type_with_params(void_type, cached_integer_type(ik_int)), file());
  set_entity_language_linkage(&c_routine->header, llc_c);
  struct Case {
    routine_entry* routine;
    int32_t ordinal;
    const char* expected;
  };
  for (const Case& test : {
           Case{Routine("f", make_routine_type_with_params(void_type), file()), 1, "_ZZ1fvE1c"},
           Case{Routine("f", make_routine_type_with_params(void_type), file()), 2, "_ZZ1fvE1c_0"},
           Case{Routine("main", make_routine_type_with_params(cached_integer_type(ik_int)), file()), 1, "_ZZ4mainE1c"},
           Case{c_routine, 1, "_ZZ1hE1c"},
           Case{member, 1, "_ZZNK1N1S1fEvE1c"},
       }) {
    variable_entry* variable = LocalStatic("c", Body(test.routine), test.ordinal);
    assign_promoted_static_name(variable, test.routine);
    EXPECT_STREQ(variable->header.name, test.expected);
    EXPECT_STREQ(variable->header.second_name, "c");
  }
  routine_entry* f = Routine("f", make_routine_type_with_params(void_type), file());
  variable_entry* declared = LocalStatic("x", Body(f), 1);
  // The flag alone decides here: the enclosing routine and the ordinal are still set, yet without
  // scfa_local the variable keeps its source name.
  declared->header.flags_a &= ~scfa_local;
  assign_promoted_static_name(declared, f);
  EXPECT_STREQ(declared->header.name, "x");
}

// The search for a name goes through the fields in depth. The outer union's only field is unnamed,
// so its union type is entered, and the field "u" found there gives the static the name _ZZ1fvE1u.
TEST_F(ExternalNames, AnAnonymousUnionStaticIsNamedAfterItsFirstNamedMember) {
  routine_entry* f = Routine("f", make_routine_type_with_params(cached_void_type()), file());
  il_scope* body = Body(f);
  type_entry* inner = alloc_type(tk_union);
  field_entry* named = alloc_field();
  named->header.name = "u";
  named->type = cached_integer_type(ik_int);
  inner->class_type.fields = named;
  type_entry* outer = alloc_type(tk_union);
  // Marks the outer type as the union of an anonymous variable, so that its members may lend the
  // variable a name.
  outer->class_type.supplement->anonymous_member_kind = amk_variable;
  field_entry* unnamed = alloc_field();
  unnamed->type = inner;
  outer->class_type.fields = unnamed;
  variable_entry* object = LocalStatic(nullptr, body, 1);
  object->type = outer;
  // This one stays an int, with no members to borrow a name from, so its name has to remain null.
  variable_entry* no_name = LocalStatic(nullptr, body, 1);
  assign_promoted_static_name(object, f);
  assign_promoted_static_name(no_name, f);
  EXPECT_STREQ(object->header.name, "_ZZ1fvE1u");
  EXPECT_EQ(no_name->header.name, nullptr);
}

// The number written is the ordinal minus two. One digit takes a single underscore in front, as 11
// gives _9; from two digits on it is enclosed, as 12 gives __10_, so that its end can be told from
// what follows.
TEST_F(ExternalNames, OrdinalsAfterTheFirstAreDiscriminators) {
  struct Case {
    uint32_t ordinal;
    const char* expected;
  };
  for (const Case& test : {Case{1, ""}, Case{2, "_0"}, Case{11, "_9"}, Case{12, "__10_"}, Case{40, "__38_"}}) {
    // A fresh state for each case leaves nothing in the text but the discriminator, which is empty
    // for ordinal 1.
    mangling_state state;
    start_mangling(state);
    add_discriminator(state, test.ordinal);
    EXPECT_STREQ(end_mangling_full(nullptr, state), test.expected);
  }
  // Ordinals start at 1, so 0 is an internal error that stops the compilation; the report has to
  // name the function that stopped.
  std::string report = StopReport([] {
    mangling_state state;
    start_mangling(state);
    add_discriminator(state, 0);
  });
  EXPECT_NE(report.find("add_discriminator:"), std::string::npos) << report;
}

TEST_F(ExternalNames, UnnamedNamespacesAreNamedAfterTheUnit) {
  // The unique id is a global, so the old value is put back at the end of the test.
  const char* saved_id = trans_unit_unique_id_text;
  trans_unit_unique_id_text = "_4_unit_c0ffee";
  namespace_entry* outer = Namespace(nullptr, file());
  namespace_entry* inner = Namespace(nullptr, outer->scope);
  variable_entry* x = Variable("x", outer->scope);
  variable_entry* y = Variable("y", inner->scope);
  routine_entry* f = Routine("f", make_routine_type_with_params(cached_void_type()), outer->scope);
  assign_external_names();
  // The made-up name is the 11 characters of _GLOBAL__N_ followed by the 14 of the id, which gives
  // the length 25 in the names below. There is no source name to move, so second_name repeats the
  // made-up one.
  EXPECT_STREQ(outer->header.name, "_GLOBAL__N__4_unit_c0ffee");
  EXPECT_STREQ(outer->header.second_name, outer->header.name);
  // One directly in another unnamed namespace needs no id of its own.
  EXPECT_STREQ(inner->header.name, "_GLOBAL__N_");
  EXPECT_STREQ(x->header.name, "_ZN25_GLOBAL__N__4_unit_c0ffee1xE");
  // The outer namespace already carries the id, so the inner part with its fixed 11 characters is
  // still unique to the unit.
  EXPECT_STREQ(y->header.name, "_ZN25_GLOBAL__N__4_unit_c0ffee11_GLOBAL__N_1yE");
  EXPECT_STREQ(f->header.name, "_ZN25_GLOBAL__N__4_unit_c0ffee1fEv");
  trans_unit_unique_id_text = saved_id;
}

// With unique internal names, what only the unit can name sits in the unit's own namespace
// (outermost, and a candidate for substitution like any other); the same unit without the
// setting keeps the plain names. A variable of the global namespace keeps its source name.
TEST_F(ExternalNames, UniqueInternalNamesNestEntitiesOnlyTheUnitCanNameInItsOwnNamespace) {
  const char* saved_id = trans_unit_unique_id_text;
  trans_unit_unique_id_text = "_4_unit_c0ffee";
  type_entry* void_type = cached_void_type();
  // The names of one unit's entities, in the order of the table below.
  auto unit_names = [&](bool unique) {
    front_end_settings.unique_internal_names = unique;
    translation_unit fresh{};
    // The new scope is set in both places: the helpers link into il_header.file_scope through
    // file(), while the unit needs it as its own.
    fresh.file_scope = il_header.file_scope = alloc_il_scope(sk_file, 1, nullptr);
    curr_translation_unit = &fresh;
    routine_entry* f = Routine("f", make_routine_type_with_params(void_type), file());
    f->storage_kind = stk_static;
    variable_entry* global = Variable("x", file());
    global->storage_kind = stk_static;
    namespace_entry* n = Namespace("n", file());
    variable_entry* x = Variable("x", n->scope);
    x->storage_kind = stk_static;
    type_entry* a = Struct("A", n->scope);
    routine_entry* g = Routine("g", make_routine_type_with_params(void_type, Pointer(a)), n->scope);
    g->storage_kind = stk_static;
    // An unnamed class (its made-up name given here: the unit's count is not this test's), its
    // member function and named constant; routines of external linkage taking it and n::A.
    type_entry* unnamed = Struct(nullptr, file());
    // Has to come before naming, so that the class already has a name and does not draw one from
    // the running count.
    set_generated_external_name(&unnamed->header, "__C1");
    il_scope* members = MemberScope(unnamed);
    routine_entry* member = Member("m", make_routine_type_with_params(void_type), unnamed);
    constant_entry* constant = alloc_constant(ck_integer);
    constant->header.name = "k";
    constant->header.parent_scope = members;
    constant->header.flags_b |= header_class_member;
    members->constants = constant;
    routine_entry* h =
        Routine("h", make_routine_type_with_params(void_type, Pointer(unnamed), Pointer(unnamed)), file());
    // Has external linkage and takes only n::A, which other units can name too, so its name is the
    // same under both settings.
    routine_entry* p = Routine("p", make_routine_type_with_params(void_type, Pointer(a)), n->scope);
    assign_external_names();
    std::vector<std::string> names;
    for (const source_corresp* entity : {&f->header, &global->header, &x->header, &g->header, &member->header,
                                         &constant->header, &h->header, &p->header})
      names.push_back(entity->name);
    // The unit made above ends with this call, so the global pointer and the file scope go back to
    // the fixture's before returning.
    curr_translation_unit = &unit;
    il_header.file_scope = unit.file_scope;
    return names;
  };
  std::vector<std::string> unique = unit_names(true);
  std::vector<std::string> plain = unit_names(false);
  struct Row {
    const char* entity;
    const char* unique;
    const char* plain;
  };
  // The unit's namespace is _INTERNAL, 9 characters, plus the id's 14, hence 23. It takes the
  // candidate S_, which moves n in g from S_ to S0_, and the repeated pointer in h from S0_ to
  // S1_. The routine h is not nested itself, as only its parameter type belongs to the unit.
  const Row rows[] = {
      {"static void f()", "_ZN23_INTERNAL_4_unit_c0ffee1fEv", "_Z1fv"},
      {"static int x", "x", "x"},
      {"static int n::x", "_ZN23_INTERNAL_4_unit_c0ffee1n1xE", "_ZN1n1xE"},
      {"static void n::g(n::A*)", "_ZN23_INTERNAL_4_unit_c0ffee1n1gEPNS0_1AE", "_ZN1n1gEPNS_1AE"},
      {"void __C1::m()", "_ZN23_INTERNAL_4_unit_c0ffee4__C11mEv", "_ZN4__C11mEv"},
      {"__C1::k", "_ZN23_INTERNAL_4_unit_c0ffee4__C11kE", "_ZN4__C11kE"},
      {"void h(__C1*, __C1*)", "_Z1hPN23_INTERNAL_4_unit_c0ffee4__C1ES1_", "_Z1hP4__C1S0_"},
      {"void n::p(n::A*)", "_ZN1n1pEPNS_1AE", "_ZN1n1pEPNS_1AE"},
  };
  ASSERT_EQ(unique.size(), std::size(rows));
  for (size_t index = 0; index < std::size(rows); ++index) {
    EXPECT_EQ(unique[index], rows[index].unique) << rows[index].entity;
    EXPECT_EQ(plain[index], rows[index].plain) << rows[index].entity;
  }
  front_end_settings.unique_internal_names = 0;
  trans_unit_unique_id_text = saved_id;
}

// Once the compilation has errors, a name asked for writes every type as "?".
TEST_F(ExternalNames, EveryTypeIsAQuestionMarkAfterAnError) {
  type_entry* a = Struct("A", Namespace("n", file())->scope);
  routine_entry* f =
      Routine("f", make_routine_type_with_params(cached_void_type(), cached_integer_type(ik_int), Pointer(a)), file());
  // The count is raised just for the naming and cleared before the check. The pointer to n::A
  // becomes a single 1? with no P in front, so the encoder does not look inside a type at all.
  front_end_error_count = 1;
  assign_external_names();
  front_end_error_count = 0;
  EXPECT_STREQ(f->header.name, "_Z1f1?1?");
}

TEST_F(ExternalNames, StaticDataMembersAndNamedConstantsOfClassesAndNamespacesAreNested) {
  namespace_entry* n = Namespace("n", file());
  type_entry* s = Struct("S", n->scope);
  il_scope* members = MemberScope(s);
  // Linked into the class's member scope instead of a namespace, so the class becomes one more
  // part of the prefix: 1n, 1S, 5count.
  variable_entry* count = Variable("count", members);
  count->header.flags_b |= header_class_member;
  auto named_constant = [](const char* name, il_scope* scope, bool member) {
    constant_entry* constant = alloc_constant(ck_integer);
    constant->header.name = name;
    constant->header.parent_scope = scope;
    if (member) constant->header.flags_b |= header_class_member;
    constant->next = scope->constants;
    scope->constants = constant;
    return constant;
  };
  constant_entry* limit = named_constant("limit", members, true);
  constant_entry* size = named_constant("size", n->scope, false);
  constant_entry* global = named_constant("g", file(), false);
  // Enumeration constants: of an enumeration in a namespace, of one with a scope of its own,
  // and of one in the global namespace.
  auto enumeration = [&](const char* name, il_scope* scope, const char* constant_name, il_scope* constant_scope) {
    type_entry* type = alloc_type(tk_integer);
    type->integer.int_flags = if_enum;
    type->header.name = name;
    type->header.parent_scope = scope;
    type->next = scope->types;
    scope->types = type;
    constant_entry* constant = alloc_constant(ck_integer);
    constant->header.name = constant_name;
    constant->header.parent_scope = constant_scope ? constant_scope : scope;
    // The constant is in no scope's constants list, so naming can reach it only through its
    // enumeration, from this slot of the supplement.
    type->integer.supplement->words[1] = constant;
    return std::pair{type, constant};
  };
  constant_entry* red = enumeration("Color", n->scope, "red", nullptr).second;
  il_scope* enumerators = alloc_il_scope(sk_enumeration, 11, nullptr);
  auto [shade, dark] = enumeration("Shade", n->scope, "dark", enumerators);
  // Set after the call because the enumeration does not exist before it. This link puts 5Shade in
  // the name of dark; red has the namespace as its parent scope, so Color does not appear in its
  // name.
  enumerators->assoc = shade;
  constant_entry* plain = enumeration("Plain", file(), "one", nullptr).second;
  assign_external_names();
  EXPECT_STREQ(count->header.name, "_ZN1n1S5countE");
  EXPECT_STREQ(limit->header.name, "_ZN1n1S5limitE");
  EXPECT_STREQ(size->header.name, "_ZN1n4sizeE");
  EXPECT_STREQ(global->header.name, "g");
  EXPECT_STREQ(red->header.name, "_ZN1n3redE");
  EXPECT_STREQ(dark->header.name, "_ZN1n5Shade4darkE");
  EXPECT_STREQ(plain->header.name, "one");
}

// The special kind replaces the source name with C1 or D1 after the class, so a constructor named
// "A" and one with no name are encoded alike and differ only in their parameters, i against v.
TEST_F(ExternalNames, ConstructorsAndDestructorsHaveSpecialNames) {
  namespace_entry* n = Namespace("N", file());
  type_entry* a = Struct("A", n->scope);
  MemberScope(a);
  type_entry* unnamed = Struct(nullptr, file());
  MemberScope(unnamed);
  auto special = [](routine_entry* routine, uint8_t kind) {
    routine->special_kind = kind;
    return routine;
  };
  routine_entry* constructor =
      special(Member("A", make_routine_type_with_params(cached_void_type(), cached_integer_type(ik_int)), a), rsk_constructor);
  routine_entry* destructor = special(Member("~A", make_routine_type_with_params(cached_void_type()), a), rsk_destructor);
  routine_entry* nameless = special(Member(nullptr, make_routine_type_with_params(cached_void_type()), a), rsk_constructor);
  routine_entry* of_unnamed =
      special(Member(nullptr, make_routine_type_with_params(cached_void_type()), unnamed), rsk_constructor);
  assign_external_names();
  EXPECT_STREQ(constructor->header.name, "_ZN1N1AC1Ei");
  EXPECT_STREQ(destructor->header.name, "_ZN1N1AD1Ev");
  EXPECT_STREQ(nameless->header.name, "_ZN1N1AC1Ev");
  // A class without a name of its own gives its constructor none to mangle.
  EXPECT_EQ(of_unnamed->header.name, nullptr);
}

// The digit tells the variants apart: 1 for the complete object, 2 for the base object and 0 for
// the deleting destructor.
TEST_F(ExternalNames, VariantsOfConstructorsAndDestructorsDifferInTheDigitAfterTheirLetter) {
  namespace_entry* n = Namespace("N", file());
  type_entry* a = Struct("A", n->scope);
  MemberScope(a);
  routine_entry* constructor =
      Member("A", make_routine_type_with_params(cached_void_type(), cached_integer_type(ik_int)), a);
  constructor->special_kind = rsk_constructor;
  routine_entry* destructor = Member("~A", make_routine_type_with_params(cached_void_type()), a);
  destructor->special_kind = rsk_destructor;
  struct Case {
    routine_entry* base;
    uint8_t variant_kind;
    const char* expected;
  };
  for (const Case& test : {Case{constructor, rvk_complete_object, "_ZN1N1AC1Ei"},
                           Case{constructor, rvk_base_object, "_ZN1N1AC2Ei"},
                           Case{destructor, rvk_base_object, "_ZN1N1AD2Ev"},
                           Case{destructor, rvk_deleting, "_ZN1N1AD0Ev"}}) {
    // The variant has just a placeholder name and no class or type; the class prefix and the
    // parameters in the result all come from the base routine.
    routine_entry* variant = alloc_routine();
    variant->header.name = "variant";
    assign_routine_variant_name(variant, test.base, test.variant_kind);
    EXPECT_STREQ(variant->header.name, test.expected);
    EXPECT_STREQ(variant->header.second_name, "variant");
  }
  // The base keeps its own name; a constructor has no deleting variant.
  EXPECT_STREQ(constructor->header.name, "A");
  routine_entry* variant = alloc_routine();
  std::string report = StopReport([&] { assign_routine_variant_name(variant, constructor, rvk_deleting); });
  EXPECT_NE(report.find("assign_routine_variant_name:"), std::string::npos) << report;
}

// A body closes (and is lowered) before the unit names its routines: a type that returns a class
// through a hidden pointer, or gained a hidden `this`, is still named as declared.
TEST_F(ExternalNames, HiddenParametersOfALoweredRoutineTypeAreNotPartOfItsName) {
  type_entry* s = Struct("S", file());
  MemberScope(s);
  auto hide = [](type_entry* routine_type, type_entry* param_type) {
    routine_supplement* supplement = routine_type->routine.supplement;
    param_type_entry* hidden = alloc_param_type(param_type);
    hidden->flags_a |= ptf_hidden;
    hidden->next = supplement->param_types;
    supplement->param_types = hidden;
  };
  auto return_through_pointer = [&](type_entry* routine_type) {
    // The pointer has to be built before the next line replaces the return type with void, because
    // afterwards the declared class survives only in this hidden parameter.
    hide(routine_type, Pointer(routine_type->routine.return_type));
    routine_type->routine.return_type = cached_void_type();
    routine_type->routine.supplement->routine_flags |= rf_hidden_result;
  };
  type_entry* make_type = make_routine_type_with_params(s);
  return_through_pointer(make_type);
  routine_entry* make = Routine("make", make_type, file());
  type_entry* copy_type = make_routine_type_with_params(s, cached_integer_type(ik_int));
  copy_type->routine.supplement->this_qualifiers.qualifiers = tq_const;
  routine_entry* copy = Member("copy", copy_type, s);
  return_through_pointer(copy_type);
  // Put in front after the result pointer, so the list reads this, result, int. The flag set below
  // records that order, and only the int is left in the name, as _ZNK1S4copyEi.
  hide(copy_type, Const(Pointer(s)));
  // `this` first, then the result pointer.
  copy_type->routine.supplement->routine_flags2 |= rf2_this_first;
  type_entry* factory = make_routine_type_with_params(s);
  return_through_pointer(factory);
  // A function type used as a parameter does write its return type. The lowered factory returns
  // void, so PF1SvE shows that S is recovered from the hidden pointer and that the list counts as
  // empty.
  routine_entry* use = Routine("use", make_routine_type_with_params(cached_void_type(), Pointer(factory)), file());
  type_entry* member_type = make_routine_type_with_params(cached_void_type());
  member_type->routine.supplement->member_class_type = s;
  member_type->routine.supplement->this_qualifiers.qualifiers = tq_const;
  // The member function's const qualifier stands before the F of its type: M, the class 1S, then
  // KFvvE.
  type_entry* member_pointer = alloc_type(tk_ptr_to_member);
  member_pointer->ptr_to_member.member_class_type = s;
  member_pointer->ptr_to_member.member_type = member_type;
  routine_entry* call = Routine("call", make_routine_type_with_params(cached_void_type(), member_pointer), file());
  assign_external_names();
  EXPECT_STREQ(make->header.name, "_Z4makev");
  EXPECT_STREQ(copy->header.name, "_ZNK1S4copyEi");
  EXPECT_STREQ(use->header.name, "_Z3usePF1SvE");
  EXPECT_STREQ(call->header.name, "_Z4callM1SKFvvE");
}

// N::A is spelled out in full in each result, since every call starts with an empty list of
// substitutions. The special names begin with _Z and their letters, while the two text functions
// return the bare type encoding.
TEST_F(ExternalNames, SpecialNamesOfClassObjectsStartFreshManglings) {
  namespace_entry* n = Namespace("N", file());
  type_entry* a = Struct("A", n->scope);
  type_entry* global = Struct("B", file());
  type_entry* const_char_pointer = Pointer(Const(cached_integer_type(ik_char)));
  struct Case {
    std::string text;
    const char* expected;
  };
  for (const Case& test : {
           Case{mangled_special_name("TI", a), "_ZTIN1N1AE"},
           Case{mangled_special_name("TS", global), "_ZTS1B"},
           Case{mangled_special_name("TI", const_char_pointer), "_ZTIPKc"},
           Case{mangled_special_name("TT", a), "_ZTTN1N1AE"},
           Case{mangled_type_encoding_text(const_char_pointer), "PKc"},
           Case{mangled_class_type_text(a), "N1N1AE"},
           Case{mangled_vtable_name(a), "_ZTVN1N1AE"},
       })
    EXPECT_EQ(test.text, test.expected);
  // The subobject type takes the encoding of the complete class behind the prefix __SO__, and its
  // own source name is kept as the second name.
  type_entry* subobject = Struct("A as subobject", n->scope);
  name_subobject_type(a, subobject);
  EXPECT_STREQ(subobject->header.name, "__SO__N1N1AE");
  EXPECT_STREQ(subobject->header.second_name, "A as subobject");
  // Only class types are accepted; int has no class encoding, so the function stops and its name
  // appears in the report.
  std::string report = StopReport([&] { mangled_class_type_text(cached_integer_type(ik_int)); });
  EXPECT_NE(report.find("mangled_class_type_text:"), std::string::npos) << report;
}

}  // namespace
