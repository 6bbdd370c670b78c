// Type records, predicates over a table of types, cached basic types and derived types made
// once per base type, and constants shared by value and type.
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks type and constant records mostly by address: where the code promises one shared record, a
// second request must return the same pointer, and where it promises separate records, the
// pointers must differ. Types come either from the caching makers or from alloc_type and array_of,
// which leave sizes unset until a sizing call. Many results depend on global settings and hooks
// (language_dialect, type_language, target_types, fe_adapter_hooks, fe_unit_hooks), so a test sets
// these before the call that reads them. Misuse is checked by running a lambda through StopReport
// and searching the returned text for the message.
class Types : public TypeSystemFixture {
protected:
  static type_entry* pointed_to_of(type_entry* pointer) { return type_pointed_to(pointer); }
  // An enum has no kind of its own: it is a tk_integer record with if_enum set. A predicate that
  // looks at the kind alone therefore cannot tell it from a plain int.
  static type_entry* enum_type() {
    type_entry* type = alloc_type(tk_integer);
    type->integer.int_kind = ik_int;
    type->integer.int_flags = if_enum;
    return type;
  }
};

TEST_F(Types, NewRecordsStartAsTheirKindSays) {
  type_entry* array = alloc_type(tk_array);
  EXPECT_TRUE(array->type_flags & tf_incomplete);
  EXPECT_EQ(array->size, 0u);
  EXPECT_EQ(array->alignment, 1);
  type_entry* integer = alloc_type(tk_integer);
  EXPECT_EQ(integer->integer.int_kind, ik_int);
  EXPECT_EQ(integer->integer.int_flags, 0);
  EXPECT_FALSE(integer->type_flags & tf_incomplete);

  // Turning a sized array into the error type empties its kind part and keeps its name and link.
  array->header.name = "a";
  array->next = integer;
  array->array.element_type = integer;
  array->array.element_count = 9;
  set_type_kind(array, tk_error);
  EXPECT_EQ(array->kind, tk_error);
  // Read through the array member although the kind is now tk_error. The 9 elements and the
  // element type stored above must be gone, so that nothing of the old kind leaks into the new
  // one.
  EXPECT_EQ(array->array.element_type, nullptr);
  EXPECT_EQ(array->array.element_count, 0u);
  EXPECT_STREQ(array->header.name, "a");
  EXPECT_EQ(array->next, integer);

  // Must be set before the routine is allocated, because the new record takes its linkage from
  // this global. The linkage is a bit field inside routine_flags2, hence the expected value is 3
  // shifted to its place and not a plain 3.
  default_routine_linkage = 3;
  EXPECT_EQ(alloc_type(tk_routine)->routine.supplement->routine_flags2 & rf2_linkage_mask, 3 << rf2_linkage_shift);
  EXPECT_NE(StopReport([] { alloc_type(17); }).find("set_type_kind: bad type kind"), std::string::npos);
}

TEST_F(Types, PredicatesSeeThroughTypedefs) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* array3 = array_of(int_type, 3);
  type_entry* const_typedef_of_array = typedef_of(array3, "A3", tq_const);
  type_entry* incomplete_struct = alloc_type(tk_struct);
  type_entry* enumeration = enum_type();
  struct Case {
    const char* name;
    std::function<bool()> predicate;
    bool in_c;
    bool in_cplusplus;
  };
  // The lambdas run only when the loop below calls them, so each row is evaluated once under C and
  // once under C++ on the same records. The two booleans are the expected answers in that order.
  // An incomplete struct, for example, is an object in C++ but not in C, and a complete object in
  // neither.
  const Case cases[] = {
      {"const typedef of an array is an array", [&] { return type_is_array(const_typedef_of_array); }, true, true},
      {"its qualifiers are const",
       [&] { return has_exact_qualifiers(cumulative_type_qualifiers(const_typedef_of_array, false), tq_const); }, true,
       true},
      {"enum is integral-non-enum", [&] { return type_is_integral_non_enum(enumeration); }, true, false},
      {"enum is integral", [&] { return type_is_integral(enumeration); }, true, true},
      {"bool is no character", [&] { return type_is_character(cached_bool_type()); }, false, false},
      {"wchar_t is no character", [&] { return type_is_character(cached_wchar_t_type()); }, false, false},
      {"unsigned char is a character", [&] { return type_is_character(cached_integer_type(ik_unsigned_char)); }, true,
       true},
      {"incomplete struct is an object", [&] { return type_is_object(incomplete_struct); }, false, true},
      {"incomplete struct is a complete object", [&] { return type_is_complete_object(incomplete_struct); }, false,
       false},
      {"enum is arithmetic-non-enum", [&] { return type_is_arithmetic_non_enum(typedef_of(enumeration, "E")); }, true,
       false},
      {"array of char is a char array", [&] { return type_is_char_array(array_of(cached_integer_type(ik_char), 2)); },
       true, true},
  };
  // The dialect and the enum setting change together, so a row that differs between its two
  // columns may depend on either of them.
  for (bool cplusplus : {false, true}) {
    language_dialect = cplusplus ? ld_cplusplus : ld_ansi_c;
    type_language.enum_types_are_integral = !cplusplus;
    for (const Case& c : cases) EXPECT_EQ(c.predicate(), cplusplus ? c.in_cplusplus : c.in_c) << c.name;
  }
}

TEST_F(Types, ArrayComponents) {
  type_entry* int_type = cached_integer_type(ik_int);
  // Read from the inside out: an array of 3 ints, then 2 of those. The count multiplies all
  // dimensions, 2 * 3 = 6, and the innermost element type is found below both of them, also
  // through a typedef.
  type_entry* two_by_three = array_of(array_of(int_type, 3), 2);
  EXPECT_EQ(num_array_elements(two_by_three), 6u);
  EXPECT_EQ(innermost_array_element_type(typedef_of(two_by_three, "M")), int_type);
  EXPECT_EQ(two_by_three->size, 0u);  // records made by hand are not sized

  type_entry* unbounded = array_of(array_of(int_type, 3), 0);
  // A count of 0 alone means a bound written as 0. Clearing af_bound_given is what makes the array
  // unbounded, and counting its elements then stops instead of returning 0. The cast is there
  // because ~ yields an int.
  unbounded->array.array_flags &= uint8_t(~af_bound_given);
  EXPECT_TRUE(type_is_array_without_bound(unbounded));
  EXPECT_NE(StopReport([&] { num_array_elements(unbounded); }).find("num_array_elements: array with unspecified bound"),
            std::string::npos);
  EXPECT_NE(StopReport([&] { array_element_type(int_type); }).find("array_element_type: non-array type"),
            std::string::npos);
  // A fresh typeref refers to nothing yet. Even a yes/no predicate walks the chain first, so it
  // stops here instead of answering false; referenced_type has to be set before the record is
  // used.
  type_entry* broken = alloc_type(tk_typeref);
  EXPECT_NE(StopReport([&] { type_is_array(broken); }).find("f_skip_typerefs: NULL referenced type"),
            std::string::npos);

  // With stop_at_arrays the qualifiers of the elements below an array are not collected.
  type_entry* const_element_array = array_of(qualified_type(int_type, tq_const, 0), 4);
  EXPECT_TRUE(has_exact_qualifiers(cumulative_type_qualifiers(const_element_array, false), tq_const));
  EXPECT_TRUE(no_qualifiers(cumulative_type_qualifiers(typedef_of(const_element_array, "C"), true)));
}

TEST_F(Types, BasicTypesAreMadeOncePerKind) {
  type_entry* int_type = cached_integer_type(ik_int);
  EXPECT_EQ(cached_integer_type(ik_int), int_type);
  EXPECT_EQ(int_type->size, 2u);
  EXPECT_EQ(cached_integer_type(ik_long)->size, 4u);
  // Plain int and explicitly signed int are two records, each cached on its own. Code that
  // compares types by address must not expect them to be equal.
  EXPECT_NE(signed_integer_type(ik_int), int_type);
  EXPECT_EQ(signed_integer_type(ik_int), signed_integer_type(ik_int));
  // For plain char the other signedness is the signed char record, not unsigned char.
  EXPECT_EQ(other_signedness_integer_type(ik_char), cached_integer_type(ik_signed_char));
  EXPECT_EQ(other_signedness_integer_type(ik_unsigned_long), cached_integer_type(ik_long));
  EXPECT_EQ(wchar_t_type(), cached_integer_type(ik_unsigned_short));  // wchar_t is no keyword here
  // The same call gives another record once the setting changes, so the result of wchar_t_type
  // must not be kept across a change of wchar_t_is_keyword.
  type_language.wchar_t_is_keyword = true;
  EXPECT_EQ(wchar_t_type(), cached_wchar_t_type());
  // Accepts signed kinds only; an unsigned kind is not mapped to its signed partner but stops.
  EXPECT_NE(StopReport([] { signed_integer_type(ik_unsigned_int); }).find("signed_integer_type: bad int kind"),
            std::string::npos);
}

TEST_F(Types, DerivedTypesAreMadeOncePerBaseType) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* pointer = pointer_type_to(int_type);
  EXPECT_EQ(pointer_type_to(int_type), pointer);
  EXPECT_EQ(pointer->size, 2u);  // a pointer into the near memory
  // The pointee is read back from the pointer because it need not be int_type itself: it can be
  // int placed in near memory. Given that type, make_pointer_type must find the record
  // pointer_type_to made and not add a second one.
  EXPECT_EQ(make_pointer_type(type_pointed_to(pointer), false, false), pointer);

  type_entry* reference = make_lvalue_reference_type(int_type);
  EXPECT_EQ(make_lvalue_reference_type(int_type), reference);
  EXPECT_EQ(qualified_type(reference, tq_const, 0), reference);  // const on a reference is dropped
  // Both kinds of reference to int exist side by side, so a lookup must tell them apart and not
  // settle for any reference to the same base.
  EXPECT_NE(make_rvalue_reference_type(int_type), reference);

  type_entry* const_int = qualified_type(int_type, tq_const, 0);
  EXPECT_EQ(qualified_type(int_type, tq_const, 0), const_int);
  EXPECT_EQ(qualified_type(const_int, tq_const, 0), const_int);  // nothing left to add
  // Removing the qualifier leads back to the very record it was added to, so qualifying and
  // unqualifying leaves no extra types behind.
  EXPECT_EQ(unqualified_type(const_int), int_type);

  // Adding const to a type in a memory keeps the memory.
  type_entry* near_int = qualified_type(int_type, with_memory_attribute(empty_qualifier_set, near_memory).qualifiers, 0);
  type_entry* const_near_int = qualified_type(near_int, tq_const, 0);
  qualifier_set qualifiers = cumulative_type_qualifiers(const_near_int, false);
  EXPECT_TRUE(qualifiers.qualifiers & tq_const);
  EXPECT_TRUE(qualifiers.qualifiers & tq_memory);
  EXPECT_EQ(memory_attribute_of(qualifiers), near_memory);
  EXPECT_EQ(const_near_int->typeref.referenced_type, int_type);  // one layer holds both
}

TEST_F(Types, QualifyingAnArrayQualifiesItsElements) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* array = array_of(int_type, 4);
  // Sized before it is qualified: 4 ints of 2 bytes give 8, and the const array must report the
  // same size at the end.
  set_type_size(array);
  // The result is a new array with a const element type, not a typeref around the old array, so
  // code that tests for tk_array directly still recognises it.
  type_entry* const_array = qualified_type(array, tq_const, 0);
  ASSERT_EQ(const_array->kind, tk_array);
  EXPECT_TRUE(has_exact_qualifiers(cumulative_type_qualifiers(const_array->array.element_type, false), tq_const));
  EXPECT_EQ(qualified_type(array, tq_const, 0), const_array);
  EXPECT_EQ(unqualified_type(const_array), array);
  EXPECT_EQ(const_array->size, 8u);
}

TEST_F(Types, StringLiteralArraysAreCachedUpTo80Elements) {
  type_entry* eighty = string_literal_array_type(0, 80, 0);
  EXPECT_EQ(string_literal_array_type(0, 80, 0), eighty);
  EXPECT_EQ(eighty->size, 80u);
  // The character kind is part of the lookup: same length, other kind, other record.
  EXPECT_NE(string_literal_array_type(1, 80, 0), eighty);
  type_entry* eighty_one = string_literal_array_type(0, 81, 0);
  // Above 80 elements every request in this test makes a new record, so two such arrays must not
  // be compared by address even when kind and length agree.
  EXPECT_NE(string_literal_array_type(0, 81, 0), eighty_one);
  EXPECT_EQ(eighty_one->size, 81u);
  // The head of the list is still the first array made, although others were made after it.
  EXPECT_EQ(il_header.file_scope->types, eighty);  // new string types are listed at file scope
  // Only arrays made from here on are asked to be const, so the next line uses a kind and length
  // this test has not requested before.
  type_language.string_literals_const = true;
  type_entry* const_string = string_literal_array_type(2, 3, 0);
  EXPECT_TRUE(cumulative_type_qualifiers(const_string, false).qualifiers & tq_const);
}

TEST_F(Types, ALookupMovesTheDerivedTypeToTheFront) {
  type_entry* settled = alloc_type(tk_integer);
  // Marking the memory as settled keeps pointer_type_to from deriving a variant of the type in a
  // default memory first. The pointer is then listed on this record itself, where the next check
  // looks for it.
  settled->memory_attribute_settled = 1;
  type_entry* const_type = qualified_type(settled, tq_const, 0);
  type_entry* pointer = pointer_type_to(settled);
  // The pointer was made last and stands in front. Asking for the const type again finds the old
  // record and moves it ahead of the pointer, so even a lookup reorders derived_types and the
  // order says nothing about creation.
  EXPECT_EQ(settled->derived_types->derived_type, pointer);
  EXPECT_EQ(qualified_type(settled, tq_const, 0), const_type);
  EXPECT_EQ(settled->derived_types->derived_type, const_type);
}

TEST_F(Types, ArraysTooLargeForTheirMemoryOrForSixtyFourBits) {
  // Takes the pointee and not int_type, because the pointee carries the near memory whose limit
  // the next array must exceed.
  type_entry* near_int = pointed_to_of(pointer_type_to(cached_integer_type(ik_int)));
  type_entry* in_near_memory = array_of(near_int, 40000);  // 80000 bytes in a memory of 64 KiB
  // Too large for the memory but countable in 64 bits: the call returns 1 and the size is capped
  // at 0xFFFF, not cut to the low bits of 80000.
  EXPECT_EQ(set_array_type_size(in_near_memory, true), 1);
  EXPECT_EQ(in_near_memory->size, 0xFFFFu);
  // 2^62 elements of 8 bytes need 2^65 bytes, which 64 bits cannot hold. This time the call
  // returns 0 and the record itself turns into the error type with size 1, so callers must look at
  // the kind again afterwards.
  type_entry* huge = array_of(cached_integer_type(ik_long_long), uint64_t(1) << 62);
  EXPECT_EQ(set_array_type_size(huge, true), 0);
  EXPECT_EQ(huge->kind, tk_error);
  EXPECT_EQ(huge->size, 1u);
  type_entry* empty = array_of(cached_integer_type(ik_int), 0);
  set_type_size(empty);
  EXPECT_FALSE(empty->type_flags & tf_incomplete);  // a bound written as 0
  EXPECT_EQ(empty->size, 0u);
}

TEST_F(Types, NullPointerConstantsCompareAsPointerWords) {
  // Makes 0x8000 the pointer word for a null pointer. The 0 being compared with is converted to
  // it, so a stored 0x8000 equals 0, while a stored 0 is smaller than 0x8000 and gives -1.
  fe_adapter_hooks.convert_constant_to_pointer_type = [](constant_entry*, type_entry*) -> uint64_t { return 0x8000; };
  constant_entry* pointer_constant = alloc_constant(ck_integer);
  pointer_constant->type = pointer_type_to(cached_integer_type(ik_int));
  pointer_constant->integer.value = 0x8000;
  EXPECT_EQ(compare_integer_constant_with_value(pointer_constant, 0), 0);
  pointer_constant->integer.value = 0;
  EXPECT_EQ(compare_integer_constant_with_value(pointer_constant, 0), -1);
}

TEST_F(Types, PointerToTypeWithoutMemoryPointsToTheErrorType) {
  // A null result means that no memory fits the type. The two makers react differently:
  // pointer_type_to still returns a pointer, to the error type, while make_pointer_type called
  // this way returns null, which its callers must handle.
  fe_adapter_hooks.apply_default_memory_attribute = [](type_entry*, bool) -> type_entry* { return nullptr; };
  type_entry* unsettled = alloc_type(tk_struct);
  EXPECT_EQ(f_skip_typerefs(type_pointed_to(pointer_type_to(unsettled)))->kind, tk_error);
  EXPECT_EQ(make_pointer_type(unsettled, true, false), nullptr);
}

// Adds nothing to Types; it gives the constant tests a suite name of their own on the same setup.
class Constants : public Types {};

TEST_F(Constants, EqualLiteralsOfOneTypeShareOneRecord) {
  // Sharing asks this hook whether two types agree. Comparing addresses is enough here because the
  // types come from caches with one record per type.
  fe_unit_hooks.identical_types = [](type_entry* a, type_entry* b) { return a == b; };
  constant_entry* literal = alloc_constant(ck_integer);
  set_integer_constant_of_kind(literal, 42, ik_int);
  // The shared record is a copy, so the caller's literal stays its own and can be refilled, as the
  // lines below do. Equal values still need equal types: 42 as long does not share with 42 as int.
  constant_entry* shared = alloc_shareable_constant(literal);
  EXPECT_NE(shared, literal);
  EXPECT_EQ(alloc_shareable_constant(literal), shared);

  set_integer_constant_of_kind(literal, 42, ik_long);
  EXPECT_NE(alloc_shareable_constant(literal), shared);

  set_integer_constant_of_kind(literal, 42, ik_int);
  // Only a non-null pointer matters here. A constant that carries an expression matches neither
  // the plain 42 nor an earlier copy of itself, so each request yields a new record.
  literal->expr = reinterpret_cast<expr_node*>(alloc_il(8));
  constant_entry* with_expression = alloc_shareable_constant(literal);
  EXPECT_NE(with_expression, shared);
  EXPECT_NE(alloc_shareable_constant(literal), with_expression);
}

// A record that names its enumerator is shared as the enumerator's own constant, unless the
// enumerator's uses may differ from it and this one does.
TEST_F(Constants, NamedConstantsAreTheirSymbolsValue) {
  fe_unit_hooks.identical_types = [](type_entry* a, type_entry* b) { return a == b; };
  symbol_entry enumerator{};
  enumerator.kind = sk_constant;
  constant_entry* own = alloc_constant(ck_integer);
  set_integer_constant_of_kind(own, 3, ik_int);
  own->header.symbol = &enumerator;
  enumerator.value.constant = own;
  // The constant is already its symbol's value, so it is returned as it is, without a copy.
  EXPECT_EQ(alloc_shareable_constant(own), own);

  constant_entry* other = alloc_constant(ck_integer);
  set_integer_constant_of_kind(other, 4, ik_int);
  other->header.symbol = &enumerator;
  // The value 4 is ignored and the enumerator's 3 comes back: without the flag set below, the
  // symbol alone decides.
  EXPECT_EQ(alloc_shareable_constant(other), own);
  // With this flag the value counts too. 4 differs from 3, so a new record without a symbol is
  // made; once the value is 3 again, the enumerator's own record is returned.
  enumerator.flags_a |= sfa_kind_specific;
  constant_entry* copy = alloc_shareable_constant(other);
  EXPECT_NE(copy, own);
  EXPECT_NE(copy, other);
  EXPECT_EQ(copy->header.symbol, nullptr);
  other->integer.value = 3;
  EXPECT_EQ(alloc_shareable_constant(other), own);

  other->flags_a |= cfa_implicit_conversion;
  EXPECT_NE(StopReport([&] { alloc_shareable_constant(other); }).find("implicitly-cast const has assoc_info"),
            std::string::npos);
  enumerator.kind = sk_variable;
  EXPECT_NE(StopReport([&] { alloc_shareable_constant(own); }).find("named constant of no constant symbol"),
            std::string::npos);
}

TEST_F(Constants, StringsAreSharedOnlyWhenAsked) {
  const char text[] = "ab";
  constant_entry* literal = alloc_constant(ck_string);
  literal->type = string_literal_array_type(0, 3, 0);
  literal->string.bytes = text;
  literal->string.length = 3;
  // With share_strings off, even two requests for the same literal give two records.
  EXPECT_NE(alloc_shareable_constant(literal), alloc_shareable_constant(literal));
  type_language.share_strings = true;
  EXPECT_EQ(alloc_shareable_constant(literal), alloc_shareable_constant(literal));
}

TEST_F(Constants, KindsHashesAndComparisons) {
  constant_entry* a = alloc_constant(ck_integer);
  set_integer_constant_of_kind(a, 0, ik_int);
  EXPECT_TRUE(is_zero_constant(a));
  // The value stays 0, yet an implicitly converted constant no longer counts as zero, so callers
  // cannot replace this check with a look at the value.
  a->flags_a |= cfa_implicit_conversion;
  EXPECT_FALSE(is_zero_constant(a));
  EXPECT_TRUE(compare_constants(a, a, ccf_template_params_by_record));  // the same record, whatever its kind

  constant_entry* b = alloc_constant(ck_integer);
  set_integer_constant_of_kind(b, uint64_t(-7), ik_int);
  // Pins the formula: the low 32 bits of the value, plus the integer kind, plus 53, wrapping in
  // unsigned arithmetic.
  EXPECT_EQ(hash_constant(b), uint32_t(-7) + ik_int + 53);

  // Two records are needed, since comparing one with itself is answered before its address kind is
  // looked at. This kind can be hashed, to 231 + 1000 = 1231, but not compared.
  constant_entry* uuid_a = alloc_constant(ck_address);
  uuid_a->address.address_kind = ak_uuidof;
  constant_entry* uuid_b = alloc_constant(ck_address);
  uuid_b->address.address_kind = ak_uuidof;
  EXPECT_EQ(hash_constant(uuid_a), 231u + 1000u);
  EXPECT_NE(StopReport([&] { compare_constants(uuid_a, uuid_b, 0); }).find("compare_constants: bad address constant kind"),
            std::string::npos);

  constant_entry* label_address = alloc_constant(ck_address);
  label_address->address.address_kind = ak_label;
  EXPECT_TRUE(has_non_file_scope_ref(label_address));
  EXPECT_NE(StopReport([] { alloc_constant(16); }).find("set_constant_kind: bad kind"), std::string::npos);

  constant_entry* complex = alloc_constant(ck_complex);
  EXPECT_NE(complex->complex, nullptr);
  constant_entry* address = alloc_constant(ck_address);
  EXPECT_EQ(address->address.address_kind, ak_variable);
}

TEST_F(Constants, PointersToClassesShareByTheClassesNames) {
  fe_unit_hooks.identical_types = [](type_entry* a, type_entry* b) { return a == b; };
  auto named_struct = [](const char* name) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    return type;
  };
  type_entry* first = named_struct("first");
  type_entry* second = named_struct("second");
  // Makes a new constant on each call, so a match further down can only come from the contents.
  // The constants differ in nothing but the class they point to.
  auto null_pointer = [](type_entry* class_type) {
    constant_entry* constant = alloc_constant(ck_integer);
    constant->type = pointer_type_to(class_type);
    return constant;
  };
  uint32_t first_hash = hash_constant(null_pointer(first));
  EXPECT_NE(first_hash, hash_constant(null_pointer(second)));
  // Worked out once: a renamed class keeps the hash its first use gave it.
  first->header.name = "renamed";
  // The constant is new here, so the remembered hash cannot live in it; it stays with the types it
  // refers to. Setting a class's name after its first hash therefore has no effect on the hash.
  EXPECT_EQ(hash_constant(null_pointer(first)), first_hash);

  constant_entry* shared = alloc_shareable_constant(null_pointer(second));
  EXPECT_EQ(alloc_shareable_constant(null_pointer(second)), shared);
  EXPECT_NE(alloc_shareable_constant(null_pointer(first)), shared);
}

TEST_F(Constants, StringBecomesAnAggregateOfCharacters) {
  const char text[] = {'a', char(0xFF), 0};
  constant_entry* literal = alloc_constant(ck_string);
  literal->string.bytes = text;
  literal->string.length = 3;
  // Converts the record in place: afterwards its characters are read as a list linked by next, no
  // longer through string. The length of 3 counts the final zero, which becomes an element too,
  // and the byte 0xFF becomes -1 in 64 bits because char is signed here.
  string_to_aggregate(literal);
  ASSERT_EQ(literal->kind, ck_aggregate);
  std::vector<uint64_t> values;
  for (constant_entry* element = literal->aggregate.first; element; element = element->next)
    values.push_back(element->integer.value);
  EXPECT_EQ(values, (std::vector<uint64_t>{'a', uint64_t(-1), 0}));
}

TEST_F(Constants, WideStringsReadTheirCharactersInTheTargetByteOrder) {
  // The same eight bytes serve every row: four characters of two bytes, two of four, or eight of
  // one.
  const char text[] = {0x12, 0x34, char(0xFF), char(0xFE), 0, 0, char(0x80), 0x01};
  constexpr uint64_t minus = ~uint64_t(0);
  struct Case {
    bool little_endian;
    uint8_t char_kind;
    uint8_t int_kind;  // configured for the character kind
    std::vector<uint64_t> values;
  };
  // The first two bytes, 0x12 0x34, give 0x1234 in big-endian order and 0x3412 in little-endian.
  // As a signed short, 0xFFFE is -2, written minus - 1, while unsigned it stays 0xFFFE. The last
  // row shows that the width comes from the configured integer kind and not from the character
  // kind: kind 3 set to signed char yields eight elements, which byte order does not affect.
  const Case cases[] = {
      {false, 2, ik_unsigned_short, {0x1234, 0xFFFE, 0, 0x8001}},
      {true, 2, ik_unsigned_short, {0x3412, 0xFEFF, 0, 0x0180}},
      // Signed characters keep negative values sign-extended, like every signed constant.
      {false, 2, ik_short, {0x1234, minus - 1, 0, (minus << 16) | 0x8001}},
      {true, 2, ik_short, {0x3412, (minus << 16) | 0xFEFF, 0, 0x0180}},
      {false, 3, ik_unsigned_long, {0x1234FFFE, 0x00008001}},
      {true, 3, ik_unsigned_long, {0xFEFF3412, 0x01800000}},
      {true, 3, ik_signed_char, {0x12, 0x34, minus, minus - 1, 0, 0, minus << 7, 1}},
  };
  for (const Case& test : cases) {
    target_types.little_endian = test.little_endian;
    // Both are set, so a row works whichever of the two its character kind reads.
    target_types.char16_t_int_kind = target_types.char32_t_int_kind = test.int_kind;
    constant_entry* literal = alloc_constant(ck_string);
    // The character kind is kept in the low bits of flags_a and selects the element type when the
    // string is taken apart.
    literal->flags_a |= test.char_kind;
    literal->string.bytes = text;
    // The length is in bytes, not characters: 8 here, even where the result has two elements.
    literal->string.length = sizeof text;
    string_to_aggregate(literal);
    ASSERT_EQ(literal->kind, ck_aggregate);
    std::vector<uint64_t> values;
    for (constant_entry* element = literal->aggregate.first; element; element = element->next) {
      EXPECT_EQ(element->type, string_element_type(test.char_kind));
      values.push_back(element->integer.value);
    }
    EXPECT_EQ(values, test.values) << "little endian " << test.little_endian << ", kind " << int(test.int_kind);
  }
}

TEST_F(Types, StatementKindsRebuildTheirParts) {
  set_current_il_region(new_region_number());
  statement_entry* statement = alloc_statement(stmk_expression);
  // Points to the statement itself merely to have a non-null mark that shows whether a change of
  // kind clears the field.
  statement->part_a = statement;
  set_statement_kind(statement, stmk_computed_goto);
  EXPECT_EQ(statement->part_a, statement);  // kinds without parts leave them alone
  // A block does own parts, so the mark in part_a is cleared and part_b receives a new
  // block_record whose flags start at 0x01.
  set_statement_kind(statement, stmk_block);
  EXPECT_EQ(statement->part_a, nullptr);
  auto block = static_cast<block_record*>(statement->part_b);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->flags, 0x01);
  dynamic_init* init = alloc_dynamic_init(dik_constructor);
  EXPECT_EQ(init->constructor.constructor, nullptr);
  EXPECT_EQ(init->constructor.arguments, nullptr);
  EXPECT_NE(StopReport([&] { set_statement_kind(statement, 19); }).find("set_statement_kind: bad kind"),
            std::string::npos);
  EXPECT_NE(StopReport([] { alloc_ctor_init(3); }).find("alloc_ctor_init: bad kind"), std::string::npos);
}

}  // namespace
