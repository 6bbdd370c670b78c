// Constants moved along C++ class hierarchies built by hand (C++ classes do not parse yet):
// pointers converted to a base and cast back to the derived class, virtual bases folded only
// for complete objects, pointers to members moved between a class and its bases, the messages
// of ambiguous, virtual and inaccessible bases, and member addresses inside anonymous unions.
#include "compiler_core/parser/tqf/folding/address_constants.h"
#include "compiler_core/parser/tqf/folding/class_hierarchy_folding.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"
#include "tests/compiler_core/parser/tqf/folding/FoldingFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// struct A { char a; };                 size 1
// struct B : A { char b; };             A at 1 in B (after a vtable-less header byte), size 3
// struct C { char c[4]; };              size 4
// struct D : C, B { char d; };          C at 0, B at 4 (so A at 5), size 8
// struct V { char v; };  struct W : virtual V { char w[2]; };  V at 2 in W, at 6 in a complete
// X : W { char x[4]; }.
class ClassHierarchyFolding : public FoldingFixture {
protected:
  ClassHierarchyFolding() {
    language_dialect = ld_cplusplus;
    // Outside templates nothing depends on a template parameter.
    fold_hooks.dependence_checks_wanted = [] { return false; };
    access_hooks.class_befrienders = [](type_entry*) -> befriending_class* { return nullptr; };
    access_hooks.routine_befrienders = [](routine_entry*) -> befriending_class* { return nullptr; };
    // Messages naming classes are recorded with their type fill-ins.
    fe_console_hooks.type_for = [](const type_entry* type) { return reinterpret_cast<const PaType*>(type); };
    a_ = Class("A", 1);
    b_ = Class("B", 3);
    c_ = Class("C", 4);
    d_ = Class("D", 8);
    a_in_b_ = Base(b_, a_, 1);
    c_in_d_ = Base(d_, c_, 0);
    b_in_d_ = Base(d_, b_, 4);
    a_in_d_ = Base(d_, a_, 5, 0, {b_in_d_, a_in_b_});
    v_ = Class("V", 1);
    w_ = Class("W", 3);
    x_ = Class("X", 7);
    v_in_w_ = Base(w_, v_, 2, bcf_direct | bcf_virtual);
    w_in_x_ = Base(x_, w_, 0);
    v_in_x_ = Base(x_, v_, 6, bcf_virtual, {w_in_x_, v_in_w_});
  }
  ~ClassHierarchyFolding() override {
    access_hooks = {};
    fe_console_hooks.type_for = nullptr;
  }

  static type_entry* Class(const char* name, uint64_t size) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    type->size = size;
    type->class_type.supplement->members = type;  // it has a body
    make_class_il_scope(type);
    return type;
  }
  // The record of `base` in `derived` at `offset`, reached through `path` (records of the
  // classes on the way down, one per step), or directly.
  static base_class_entry* Base(type_entry* derived, type_entry* base, uint64_t offset, uint8_t flags = bcf_direct,
                                std::initializer_list<base_class_entry*> path = {}, uint8_t access = ac_public) {
    base_class_entry* record = alloc_base_class();
    record->base_class_type = base;
    record->derived_class_type = derived;
    record->base_flags = flags;
    record->offset = offset;
    auto* way = static_cast<derivation*>(alloc_il(sizeof(derivation)));
    *way = {nullptr, nullptr, uint8_t(path.size() == 0 ? drf_direct | drf_preferred : drf_preferred), access};
    derivation_path_node** link = &way->path;
    std::vector<base_class_entry*> steps(path);
    if (steps.empty()) steps.push_back(record);
    for (base_class_entry* step : steps) {
      *link = static_cast<derivation_path_node*>(alloc_il(sizeof(derivation_path_node)));
      **link = {nullptr, step};
      link = &(*link)->next;
    }
    record->derivations = way;
    base_class_entry** tail = &derived->class_type.supplement->base_classes;
    while (*tail) tail = &(*tail)->next;
    *tail = record;
    return record;
  }
  static field_entry* Field(type_entry* owner, uint64_t offset) {
    field_entry* field = alloc_field();
    field->type = IntType(ik_char);
    field->offset = offset;
    field->header.parent_scope = owner->class_type.supplement->scope;
    return field;
  }
  static constant_entry* MemberPointer(field_entry* field) {
    constant_entry* constant = alloc_constant(ck_error);
    make_ptr_to_member_constant(constant, field);
    return constant;
  }
  static type_entry* MemberPointerOf(type_entry* owner) { return make_pointer_to_member_type(IntType(ik_char), owner); }
  static constant_entry* NullPointer(type_entry* pointer_type) {
    constant_entry* null = Int(0);
    null->type = pointer_type;
    return null;
  }

  // Converts `constant` to `type` as an implicit conversion of a constant expression; false when
  // it stays to run time.
  bool Convert(constant_entry* constant, type_entry* type, bool implicit = true, int32_t* message_or_null = nullptr) {
    conversion_options options;
    options.implicit = implicit;
    fold_request request;
    request.message_or_null = message_or_null;
    fold_outcome outcome;
    type_change_constant_full(constant, type, options, request, &outcome);
    return !outcome.not_folded;
  }

  RecordingApplication recording_;
  type_entry *a_, *b_, *c_, *d_, *v_, *w_, *x_;
  base_class_entry *a_in_b_, *c_in_d_, *b_in_d_, *a_in_d_, *v_in_w_, *w_in_x_, *v_in_x_;
};

TEST_F(ClassHierarchyFolding, PointersMoveToTheBaseSubobjectAndBack) {
  variable_entry* d = Variable(d_);
  struct Case {
    const char* what;
    type_entry* from;
    uint64_t from_offset;
    type_entry* to;
    uint64_t offset;
  };
  const Case cases[] = {
      {"(C *)&d: the first base shares the address", d_, 0, c_, 0},
      {"(B *)&d", d_, 0, b_, 4},
      {"(A *)&d: two steps, D to B to A", d_, 0, a_, 5},
      {"(D *)(B *)&d: back to the derived object", b_, 4, d_, 0},
      {"(D *)(A *)&d", a_, 5, d_, 0},
  };
  for (const Case& c : cases) {
    constant_entry* address = AddressOf(d, pointer_type_to(c.from), c.from_offset);
    type_entry* target = pointer_type_to(c.to);
    EXPECT_TRUE(Convert(address, target, false)) << c.what;
    ASSERT_EQ(address->kind, ck_address) << c.what;
    EXPECT_EQ(address->address.entity, d) << c.what;
    EXPECT_EQ(address->address.offset, c.offset) << c.what;
    EXPECT_EQ(address->type, target) << c.what;
    EXPECT_TRUE(address->flags_a & cfa_explicit_conversion) << c.what;
  }
  EXPECT_EQ(Messages(), Strings{});

  // A null pointer stays null either way.
  for (auto [from, to] : {std::pair{d_, b_}, std::pair{b_, d_}}) {
    constant_entry* null = NullPointer(pointer_type_to(from));
    EXPECT_TRUE(Convert(null, pointer_type_to(to)));
    ASSERT_EQ(null->kind, ck_integer);
    EXPECT_EQ(null->integer.value, 0u);
  }
}

TEST_F(ClassHierarchyFolding, ABaseStepKeepsTheTargetsQualifiersAndRebuildsTheExpression) {
  variable_entry* d = Variable(d_);
  constant_entry* address = AddressOf(d, pointer_type_to(d_));
  address->expr = address_of_variable_expr(d);
  constant_entry* result = alloc_constant(ck_error);
  bool failed = true;
  type_entry* const_a = typedef_of(a_, "const_A", tq_const);
  fold_base_class_conversion(address, a_in_d_, const_a, result, true, true, true, false, &failed, nullptr, nullptr);
  EXPECT_FALSE(failed);
  EXPECT_EQ(result->address.offset, 5u);
  type_entry* pointed_to = type_pointed_to(result->type);
  EXPECT_EQ(f_skip_typerefs(pointed_to), a_);
  EXPECT_TRUE(cumulative_type_qualifiers(pointed_to, false).qualifiers & tq_const);
  // One conversion node per step of the path, the last one to A.
  ASSERT_NE(result->expr, nullptr);
  ASSERT_EQ(result->expr->kind, enk_operation);
  EXPECT_EQ(result->expr->operation.op, eok_base_pointer_step);
  EXPECT_EQ(f_skip_typerefs(type_pointed_to(result->expr->type)), a_);
  EXPECT_EQ(f_skip_typerefs(type_pointed_to(first_operand(result->expr)->type)), b_);
}

TEST_F(ClassHierarchyFolding, AVirtualBaseFoldsOnlyForAKnownCompleteObject) {
  // The complete object x: V lies where X places it, not where W alone would.
  variable_entry* x = Variable(x_);
  constant_entry* address = AddressOf(x, pointer_type_to(x_));
  EXPECT_TRUE(Convert(address, pointer_type_to(v_)));
  ASSERT_EQ(address->kind, ck_address);
  EXPECT_EQ(address->address.offset, 6u);

  // A W that may be a subobject of any class: the offset of V is known only at run time.
  for (constant_entry* unknown : {AddressOf(x, pointer_type_to(w_)), Int(0x40)}) {
    unknown->type = pointer_type_to(w_);
    constant_entry before = *unknown;
    EXPECT_FALSE(Convert(unknown, pointer_type_to(v_)));
    EXPECT_EQ(unknown->kind, before.kind);
    EXPECT_EQ(unknown->type, before.type);
  }
  // A null pointer needs no offset.
  constant_entry* null = NullPointer(pointer_type_to(w_));
  EXPECT_TRUE(Convert(null, pointer_type_to(v_)));
  EXPECT_EQ(Messages(), Strings{});
}

TEST_F(ClassHierarchyFolding, AmbiguousVirtualAndInaccessibleBasesAreReportedOrHandedBack) {
  // struct E : A, B: A is ambiguous in E (directly and through B).
  type_entry* e = Class("E", 4);
  base_class_entry* a_in_e = Base(e, a_, 0, bcf_direct | bcf_ambiguous);
  base_class_entry* b_in_e = Base(e, b_, 1);
  // struct P : private A.
  type_entry* p = Class("P", 2);
  base_class_entry* a_in_p = Base(p, a_, 1, bcf_direct, {}, ac_private);
  variable_entry* object = Variable(e);
  struct Case {
    const char* what;
    bool to_base;
    base_class_entry* base;
    Strings issued;
    int32_t handed_back;
  };
  const Case cases[] = {
      {"E* to ambiguous A*", true, a_in_e, {"Error[Pe286]"}, ec_ambiguous_base_class},
      {"A* to E* with ambiguous A", false, a_in_e, {"Error[Pe287]"}, ec_ambiguous_derived_class},
      {"V* to W* through a virtual base", false, v_in_w_, {"Error[Pe288]"}, ec_derived_class_from_virtual_base},
      {"P* to its private base A*", true, a_in_p, {"Error[Pe269]"}, ec_inaccessible_base_class},
  };
  (void)b_in_e;
  for (const Case& c : cases) {
    for (bool hand_back : {false, true}) {
      type_entry* derived = c.base->derived_class_type;
      type_entry* from = c.to_base ? derived : c.base->base_class_type;
      constant_entry* address = AddressOf(object, pointer_type_to(from));
      constant_entry* result = alloc_constant(ck_error);
      int32_t message = 0;
      int32_t* slot = hand_back ? &message : nullptr;
      bool failed = false;
      if (c.to_base) {
        fold_base_class_conversion(address, c.base, c.base->base_class_type, result, true, true, true, false, &failed,
                                   nullptr, slot);
      } else {
        fold_derived_class_cast(address, c.base, result, nullptr, true, slot);
      }
      EXPECT_EQ(Messages(), hand_back ? Strings{} : c.issued) << c.what;
      EXPECT_EQ(message, hand_back ? c.handed_back : 0) << c.what;
      // An inaccessible base still converts; the others make an error constant.
      EXPECT_EQ(result->kind, c.base == a_in_p ? uint8_t(ck_address) : uint8_t(ck_error)) << c.what;
    }
  }

  // Through the conversion entry a handed-back message makes the constant an error.
  constant_entry* address = AddressOf(object, pointer_type_to(e));
  int32_t message = 0;
  Convert(address, pointer_type_to(a_), true, &message);
  EXPECT_EQ(message, ec_ambiguous_base_class);
  EXPECT_EQ(address->kind, ck_error);
  EXPECT_EQ(Messages(), Strings{});
}

TEST_F(ClassHierarchyFolding, PointersToMembersRecordTheBaseThatPlacesTheMember) {
  field_entry* in_a = Field(a_, 0);
  field_entry* in_d = Field(d_, 7);

  // int A::* to int D::*: A sits at 5 in D, the record of D for A says so.
  constant_entry* to_derived = MemberPointer(in_a);
  EXPECT_TRUE(Convert(to_derived, MemberPointerOf(d_)));
  ASSERT_EQ(to_derived->kind, ck_ptr_to_member);
  EXPECT_EQ(to_derived->ptr_to_member.member, in_a);
  EXPECT_EQ(to_derived->ptr_to_member.base_record, a_in_d_);
  EXPECT_FALSE(to_derived->ptr_to_member.flags & pmf_base_record_negated);

  // ... and back to int A::*: the member's own class needs no record.
  EXPECT_TRUE(Convert(to_derived, MemberPointerOf(a_), false));
  EXPECT_EQ(to_derived->ptr_to_member.base_record, nullptr);

  // int D::* to int B::*: D's member lies before B, so the record of D for B counts negatively.
  constant_entry* to_base = MemberPointer(in_d);
  EXPECT_TRUE(Convert(to_base, MemberPointerOf(b_), false));
  EXPECT_EQ(to_base->ptr_to_member.base_record, b_in_d_);
  EXPECT_TRUE(to_base->ptr_to_member.flags & pmf_base_record_negated);
  // ... then on to A, one more step from the member's class.
  EXPECT_TRUE(Convert(to_base, MemberPointerOf(a_), false));
  EXPECT_EQ(to_base->ptr_to_member.base_record, a_in_d_);
  EXPECT_TRUE(to_base->ptr_to_member.flags & pmf_base_record_negated);

  // A null pointer to member stays null.
  constant_entry* null = Int(0);
  EXPECT_TRUE(Convert(null, MemberPointerOf(b_)));
  EXPECT_TRUE(Convert(null, MemberPointerOf(d_)));
  EXPECT_EQ(null->ptr_to_member.member, nullptr);
  EXPECT_EQ(null->ptr_to_member.base_record, nullptr);
  EXPECT_EQ(Messages(), Strings{});

  // The same member through different class links is a different pointer to member.
  constant_entry* direct = MemberPointer(in_a);
  constant_entry* linked = MemberPointer(in_a);
  linked->ptr_to_member.base_record = a_in_b_;
  constant_entry* equal = alloc_constant(ck_error);
  equal->type = IntType();
  do_pmcompare(eok_eq, direct, linked, equal);
  EXPECT_EQ(equal->integer.value, 0u);
  do_pmcompare(eok_eq, direct, MemberPointer(in_a), equal);
  EXPECT_EQ(equal->integer.value, 1u);
}

TEST_F(ClassHierarchyFolding, PointerToMemberConversionsThroughBadBasesAreErrors) {
  type_entry* e = Class("E", 4);
  Base(e, a_, 0, bcf_direct | bcf_ambiguous);
  field_entry* in_v = Field(v_, 0);
  field_entry* in_w = Field(w_, 0);
  field_entry* in_e = Field(e, 3);
  struct Case {
    const char* what;
    field_entry* member;
    type_entry* to;
    const char* issued;
  };
  const Case cases[] = {
      {"int E::* to int A::*, A ambiguous", in_e, a_, "Error[Pe286]"},
      {"int A::* to int E::*, A ambiguous", Field(a_, 0), e, "Error[Pe287]"},
      {"int W::* to int V::*, V virtual", in_w, v_, "Error[Pe916]"},
      {"int V::* to int W::*, V virtual", in_v, w_, "Error[Pe804]"},
  };
  for (const Case& c : cases) {
    constant_entry* pointer = MemberPointer(c.member);
    EXPECT_TRUE(Convert(pointer, MemberPointerOf(c.to))) << c.what;
    EXPECT_EQ(pointer->kind, ck_error) << c.what;
    EXPECT_EQ(Messages(), Strings{c.issued}) << c.what;
  }
}

TEST_F(ClassHierarchyFolding, MembersOfAnonymousUnionsAddTheUnionsOffset) {
  // struct S { char a[2]; union { char x; char y[2]; }; }: the union at 2.
  type_entry* s = Class("S", 4);
  type_entry* anonymous = Class(nullptr, 2);
  anonymous->kind = tk_union;
  anonymous->class_type.supplement->anonymous_member_kind = amk_field;
  anonymous->class_type.supplement->anonymous_member_object = Field(s, 2);
  field_entry* y = Field(anonymous, 0);
  variable_entry* object = Variable(s);
  struct Case {
    const char* what;
    type_entry* object_class;
    uint64_t offset;
  };
  const Case cases[] = {
      {"&s.y, selected from s", s, 2},
      {"&s.<union>.y, selected from the union itself", anonymous, 0},
  };
  for (const Case& c : cases) {
    constant_entry* result = alloc_constant(ck_error);
    bool dependent = false;
    fold_member_address(&dependent, AddressOf(object, pointer_type_to(c.object_class)), y,
                        pointer_type_to(y->type), result);
    EXPECT_EQ(result->address.offset, c.offset) << c.what;
    EXPECT_FALSE(dependent) << c.what;
  }
}

TEST_F(ClassHierarchyFolding, BaseConversionNodesFoldToTheBaseSubobject) {
  variable_entry* d = Variable(d_);
  // The pointer rvalue &d taken to A through B, as the expression code builds it.
  expr_node* pointer = make_base_pointer_conversion(address_of_variable_expr(d), principal_derivation(a_in_d_)->path);
  constant_entry* result = alloc_constant(ck_error);
  ASSERT_TRUE(fold_expr_to_constant(pointer, result, false, nullptr));
  EXPECT_EQ(result->address.entity, d);
  EXPECT_EQ(result->address.offset, 5u);

  // The lvalue d seen as its B subobject.
  expr_node* lvalue = make_lvalue_operator_node(eok_base_pointer_step, b_, make_variable_lvalue_node(d));
  ASSERT_TRUE(fold_lvalue_to_address_constant(lvalue, result, false, nullptr));
  EXPECT_EQ(result->address.entity, d);
  EXPECT_EQ(result->address.offset, 4u);
  EXPECT_EQ(f_skip_typerefs(type_pointed_to(result->type)), b_);
  EXPECT_EQ(Messages(), Strings{});
}

}  // namespace
