// Struct and union definitions read as whole translation units: member lists and their layout
// at the STM8 sizes, anonymous members found through the enclosing struct, bit-field widths
// and flexible array members, and the messages each faulty form draws by mode.
#include "tests/compiler_core/parser/tqf/class_decl/ClassFixture.h"

#include "compiler_core/parser/tqf/lookup/name_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class StructDefinitions : public ClassFixture {};

TEST_F(StructDefinitions, MembersAreLaidOutInOrder) {
  struct Case {
    const char* text;
    const char* tag;
    const char* layout;
  };
  const Case cases[] = {
      {"struct S { char c; int i; long l; };", "S", "7: c@0 i@1 l@3"},
      {"union U { char c; long l; int i; };", "U", "4: c@0 l@0 i@0"},
      {"struct A { char a[3]; }; struct B { struct A x, y; int z; };", "B", "8: x@0 y@3 z@6"},
      {"struct S { int a, *p, b[2]; };", "S", "8: a@0 p@2 b@4"},
      {"struct S { struct T { char t; } inner; int after; };", "S", "3: inner@0 after@1"},
      {"struct S { struct T { char t; } inner; }; struct T t2;", "T", "1: t@0"},
      {"struct S; struct S *p; struct S { long l; };", "S", "4: l@0"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(Unit(test.text), Strings{});
    EXPECT_EQ(Layout(Tag(test.tag)), test.layout);
  }
}

TEST_F(StructDefinitions, ADefinitionCompletesArraysDeclaredBeforeIt) {
  EXPECT_EQ(Unit("struct S; extern struct S a[4]; struct S { int i; char c; };"), Strings{});
  type_entry* array = VariableOf("a")->type;
  EXPECT_EQ(array->size, 12u);
  EXPECT_FALSE(array->type_flags & tf_incomplete);
}

TEST_F(StructDefinitions, MembersAreFoundInTheirStructOnly) {
  EXPECT_EQ(Unit("int a; struct S { char c; int a; }; struct R { long a; };"), Strings{});
  id_locator locator = locator_template;
  find_or_enter_identifier("a", 1, &locator.identifier);
  symbol_entry* member = lookup_in_class(&locator, Tag("R"), 0);
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->kind, sk_field);
  EXPECT_EQ(static_cast<field_entry*>(member->value.field), Tag("R")->class_type.fields);
  locator = locator_template;
  find_or_enter_identifier("c", 1, &locator.identifier);
  EXPECT_EQ(lookup_in_class(&locator, Tag("R"), 0), nullptr);
  EXPECT_EQ(Visible("a")->kind, sk_variable);
}

TEST_F(StructDefinitions, AnonymousMembersAreReachedThroughTheirUnnamedField) {
  EXPECT_EQ(Unit("struct S { int a; union { char b; struct { char c; long d; }; }; char e; };"), Strings{});
  type_entry* s = Tag("S");
  EXPECT_EQ(Layout(s), "8: a@0 ?@2 e@7");
  field_entry* unnamed = s->class_type.fields->next;
  EXPECT_TRUE(unnamed->flags & ff_anonymous_member);
  id_locator locator = locator_template;
  find_or_enter_identifier("d", 1, &locator.identifier);
  symbol_entry* d = lookup_in_class(&locator, s, 0);
  ASSERT_NE(d, nullptr);
  // d lies in the inner struct, which lies in the union: two unnamed fields lead to it.
  symbol_entry* inner = d->word2.access_path;
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner->word2.access_path, nullptr);
  EXPECT_EQ(inner->word2.access_path->value.field, unnamed);
  EXPECT_EQ(inner->word2.access_path->word2.access_path, nullptr);
  EXPECT_EQ(static_cast<field_entry*>(d->value.field)->offset, 1u);
}

TEST_F(StructDefinitions, MessagesByFormAndMode) {
  struct Case {
    const char* text;
    bool strict;
    bool c99;
    Strings messages;
  };
  const Case cases[] = {
      {"struct S { int a; };\nstruct S { int b; };", false, false, {"2: Error[Pe247]"}},
      {"struct S { };", false, false, {"1: Error[Pe169]"}},
      {"struct S { int a;; };", false, false, {"1: Warning[Pe381]"}},
      {"struct S { int a };", false, false, {"1: Warning[Pe065]"}},
      {"struct S { int : 3; };", false, false, {"1: Warning[Pe618]"}},
      {"struct S { int a, a; };", false, false, {"1: Error[Pe101]"}},
      {"struct S { void f(void); };", false, false, {"1: Error[Pe168]"}},
      {"struct S { struct T; };", false, false, {"1: Warning[Pe064]", "1: Warning[Pe618]"}},
      {"struct T { struct { int x; }; };", false, false, {}},
      {"struct T { struct { int x; }; };", true, false, {"1: Error[Pe619]"}},
      {"union U { int a; } u; union U;", false, false, {}},
      {"struct S { int n; char d[]; };", false, true, {}},
      {"struct S { int n; char d[]; };", true, false, {"1: Error[Pe070]"}},
      {"struct S { char d[]; };", false, true, {"1: Error[Pe070]"}},
      {"struct S { int n; char d[]; int m; };", false, true, {"1: Error[Pe070]"}},
      {"struct S { int n; char d[]; }; struct T { struct S s; };", true, true, {"1: Error[Pe1029]"}},
      {"union U { int n; char d[]; };", false, true, {"1: Error[Pe070]"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    strict_mode = test.strict;
    EXPECT_EQ(Unit(test.text, ld_ansi_c, test.c99), test.messages);
  }
  strict_mode = false;
}

TEST_F(StructDefinitions, BitFieldWidthsAndSignedness) {
  struct Case {
    const char* text;
    bool strict;
    Strings messages;
    const char* layout;
  };
  const Case cases[] = {
      {"struct S { unsigned a : 3, b : 5; unsigned : 0; unsigned c : 2; };", false, {}, "4: a@0:3+0 b@0:5+3 ?@2:0+0 c@2:2+0"},
      {"struct S { int x : 0; };", false, {"1: Error[Pe107]"}, "2: x@0:1+0"},
      {"struct S { char c : 9; };", true, {"1: Error[Pe230]", "1: Error[Pe105]"}, "1: c@0:8+0"},
      {"struct S { int b : -1; };", false, {"1: Error[Pe105]"}, "2: b@0:16+0"},
      {"struct S { int b : 1; };", false, {"1: Warning[Pe108]"}, "2: b@0:1+0"},
      {"struct S { unsigned b : 1; };", false, {}, "2: b@0:1+0"},
      {"struct S { float f : 2; };", false, {"1: Error[Pe106]"}, "1: f@0:2+0"},
      {"enum E { A, B, C, D, F }; struct S { enum E e : 2; };", false, {"1: Warning[Pe229]"}, "2: e@0:2+0"},
      {"enum E { A, B, C, D, F }; struct S { enum E e : 3; };", false, {}, "2: e@0:3+0"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    strict_mode = test.strict;
    EXPECT_EQ(Unit(test.text), test.messages);
    EXPECT_EQ(Layout(Tag("S")), test.layout);
  }
  strict_mode = false;
}

TEST_F(StructDefinitions, SignedOneBitFieldsFollowTheSettings) {
  bit_field_settings.plain_bit_fields_unsigned = true;
  EXPECT_EQ(Unit("struct S { int b : 1; };"), Strings{});
  EXPECT_FALSE(Tag("S")->class_type.fields->flags & ff_signed_bit_field);
  bit_field_settings = {};
  EXPECT_EQ(Unit("struct S { signed int b : 2; int c : 2; };"), Strings{});
  EXPECT_TRUE(Tag("S")->class_type.fields->flags & ff_signed_bit_field);
  EXPECT_TRUE(Tag("S")->class_type.fields->next->flags & ff_signed_bit_field);
}

}  // namespace
