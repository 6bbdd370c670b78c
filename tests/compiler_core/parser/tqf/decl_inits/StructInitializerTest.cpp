// Struct and union initializers read through the real declaration parser over real struct
// definitions: brace elision through members, bit-fields, the one initialized member of a
// union, field designators and their chains, the GNU "field:" form, and the messages for
// members that do not exist, designators into non-structs and flexible array members.
#include "tests/compiler_core/parser/tqf/class_decl/ClassLayoutSetup.h"
#include "tests/compiler_core/parser/tqf/decl_inits/InitializerFixture.h"

#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/types/type_identity.h"

namespace {

class StructInitializers : public InitializerFixture {
protected:
  StructInitializers() {
    UseStm8ClassLayout();
    // Whether a value initializes a whole union member asks for type compatibility.
    install_type_identity_answers();
  }
  ~StructInitializers() override {
    fe_unit_hooks.identical_types = nullptr;
    fe_unit_hooks.compatible_types = nullptr;
    ResetClassLayout();
  }
};

struct ElementCase {
  const char* text;
  const char* elements;
};

struct StructMessageCase {
  const char* text;
  std::vector<std::string> messages;
};

constexpr const char* kPair = "struct P { int a; int b; };\n";
constexpr const char* kNested = "struct P { int a; int b; }; struct N { struct P p; int c[2]; };\n";

std::string With(const char* declarations, const char* text) { return std::string(declarations) + text; }

class DesignatedStructInitializers : public StructInitializers {
protected:
  /* Each case read as C99 after the declarations: no message, and the elements of "v". */
  template <size_t count>
  void ExpectC99Elements(const char* declarations, const ElementCase (&cases)[count]) {
    for (const ElementCase& c : cases) {
      std::string text = With(declarations, c.text);
      EXPECT_EQ(Unit(text.c_str(), ld_ansi_c, true), std::vector<std::string>{}) << c.text;
      EXPECT_EQ(ElementsOf("v"), c.elements) << c.text;
    }
  }
};


TEST_F(StructInitializers, MembersTakeValuesInOrderWithBracesElided) {
  // Integer members pack one number per member (int is two bytes; a missing one packs as 0).
  ElementCase cases[] = {
      {"struct P v = { 1, 2 };", "01 02"},
      {"struct P v = { 1 };", "01 00"},
      {"struct N v = { 1, 2, 3, 4 };", "01 02 03 04"},
      {"struct N v = { { 1 }, 3 };", "01 00 03 00"},
      {"struct N v[2] = { 1, 2, 3, 4, 5 };", "01 02 03 04 05 00 00 00"},
  };
  for (const ElementCase& c : cases) {
    std::string text = With(kNested, c.text);
    EXPECT_EQ(Unit(text.c_str()), std::vector<std::string>{}) << c.text;
    EXPECT_EQ(Packed("v"), c.elements) << c.text;
  }
  Unit(With(kPair, "struct P full = { 1, 2 }; struct P part = { 1 };").c_str());
  EXPECT_FALSE(VariableOf("full")->flags[2] & vf2_partial_initializer);
  EXPECT_TRUE(VariableOf("part")->flags[2] & vf2_partial_initializer);
}

TEST_F(StructInitializers, AStringWithoutBracesInitializesTheFirstCharacterArrayOfItsElement) {
  // Brace elision takes the string to the element's first member; the element is not
  // initialized from the string as a whole (it drew Pe144 "char *" for the struct).
  constexpr const char* kLabel = "struct L { char t[4]; unsigned char w; }; struct M { struct L l; int n; };\n";
  ElementCase cases[] = {
      {"struct L v[2] = { { \"ab\", 1 }, \"cd\", 2 };", "{{\"ab\" 1} {\"cd\" 2}}"},
      {"struct L v[2] = { \"ab\", 1, \"cd\", 2 };", "{{\"ab\" 1} {\"cd\" 2}}"},
      {"struct M v = { \"xyz\", 3, 4 };", "{{\"xyz\" 3} 4}"},
  };
  for (const ElementCase& c : cases) {
    EXPECT_EQ(Unit(With(kLabel, c.text).c_str()), std::vector<std::string>{}) << c.text;
    EXPECT_EQ(ElementsOf("v"), c.elements) << c.text;
  }
  EXPECT_EQ(Unit(With(kLabel, "struct L v[1] = { \"abcdef\", 1 };").c_str()), std::vector<std::string>{"2: Error[Pe144]"});
}

TEST_F(StructInitializers, BitFieldsAndUnionsTakeTheirOwnMembers) {
  EXPECT_EQ(Unit("struct B { unsigned a : 3; unsigned b : 5; int c; } v = { 5, 9, -1 };"), std::vector<std::string>{});
  EXPECT_EQ(Packed("v"), "05 09 7F");
  // A union takes one value, for its first member unless a designator names another; unions
  // are not packed.
  EXPECT_EQ(Unit("union U { long l; unsigned char c[4]; } u = { 7 };"), std::vector<std::string>{});
  EXPECT_EQ(ElementsOf("u"), "{7}");
  EXPECT_EQ(Unit("union U { long l; unsigned char c[4]; } u = { .c = { 1, 2 } };", ld_ansi_c, true),
            std::vector<std::string>{});
  EXPECT_EQ(ElementsOf("u"), "{.c {1 2}}");
  EXPECT_EQ(Unit("union U { long l; char c; } u = { 1, 2 };"), std::vector<std::string>{"1: Error[Pe146]"});
}

TEST_F(DesignatedStructInitializers, FieldDesignatorsAndTheirChains) {
  ElementCase cases[] = {
      {"struct P v = { .b = 2 };", "{.b 2}"},
      {"struct P v = { .b = 2, .a = 1 };", "{.b 2 .a 1}"},
      {"struct N v = { .p.b = 2, 3 };", "{.p {.b 2} {3}}"},
      {"struct N v = { .c[1] = 4, .p = { 1, 2 } };", "{.c {[1] 4} .p {1 2}}"},
      {"struct N v[2] = { [1].c = { 5 } };", "{[1] {.c {5}}}"},
  };
  ExpectC99Elements(kNested, cases);
  // GNU C also takes "field: value".
  EXPECT_EQ(Unit(With(kPair, "struct P v = { b: 2 };").c_str(), ld_ansi_c, false, true), std::vector<std::string>{});
  EXPECT_EQ(ElementsOf("v"), "{.b 2}");
}

TEST_F(DesignatedStructInitializers, AFieldOfAnAnonymousMemberIsDesignatedThroughTheUnnamedLevels) {
  // The designator names the unnamed member at each level on the way to the field; values
  // after it go on from the designated field.
  constexpr const char* kAnonymous =
      "struct S { int a; union { unsigned raw; struct { unsigned char lo, hi; } bytes; }; int d; };\n"
      "struct T { int k; struct { int x; union { int y; long z; }; }; int tail; };\n";
  ElementCase cases[] = {
      {"struct S v = { .raw = 7, .d = 4 };", "{.<unnamed> {.raw 7} .d 4}"},
      {"struct S v = { 1, .bytes.hi = 2, 5 };", "{1 .<unnamed> {.bytes {.hi 2}} 5}"},
      {"struct T v = { .z = 7L, 9 };", "{.<unnamed> {.<unnamed> {.z 7}} 9}"},
      {"struct T v = { .x = 1, 2, 3 };", "{.<unnamed> {.x 1 {2}} 3}"},
      {"struct T v = { .y = 5, .k = 1 };", "{.<unnamed> {.<unnamed> {.y 5}} .k 1}"},
  };
  ExpectC99Elements(kAnonymous, cases);
  // A member of a named struct member is not reached without its name.
  EXPECT_EQ(Unit(With(kAnonymous, "struct S v = { .hi = 1 };").c_str(), ld_ansi_c, true),
            std::vector<std::string>{"3: Error[Pe136]"});
}

TEST_F(StructInitializers, MessagesForWhatDoesNotFit) {
  StructMessageCase cases[] = {
      {"struct P v = { .c = 1 };", {"2: Error[Pe136]"}},
      {"struct P v = { [0] = 1 };", {"2: Error[Pe1045]"}},
      {"struct P v = { 1, 2, 3 };", {"2: Error[Pe146]"}},
      {"struct P v = 1;", {"2: Warning[Pe520]"}},
  };
  for (const StructMessageCase& c : cases) {
    std::string text = With(kPair, c.text);
    EXPECT_EQ(Unit(text.c_str(), ld_ansi_c, true), c.messages) << c.text;
  }
}

TEST_F(StructInitializers, AMemberOfErroneousTypeTakesTheValueBraceElisionReadForIt) {
  // The value read ahead for an element's first scalar meets a member whose type is the error
  // type: it is taken there, and the walk goes on (it looped for ever with the value queued).
  StructMessageCase cases[] = {
      {"struct E { undefined_t m; };\nstruct E a[1] = { 5 };", {"1: Error[Pe020]"}},
      {"struct E { int k; undefined_t m; };\nstruct E a[2] = { 5, 6, 7, 8 };", {"1: Error[Pe020]"}},
      {"struct E { undefined_t m; int k; };\nstruct E a[2] = { 5, 6, 7, 8, 9 };", {"1: Error[Pe020]", "2: Error[Pe146]"}},
  };
  for (const StructMessageCase& c : cases) EXPECT_EQ(Unit(c.text, ld_ansi_c, true), c.messages) << c.text;
}

TEST_F(StructInitializers, AStructObjectWithAConstFieldAndNoInitializerIsWarnedAbout) {
  // Warning 370 for a struct (or array of it) whose field, or a nested struct's or union's field,
  // is const; a union object, an extern declaration, a pointer to const and an initialized
  // object draw nothing.
  constexpr const char* kConstFields =
      "struct S { int a; const int b; }; struct T { struct S s; int c; }; union U { const int a; int b; };\n"
      "struct A { const char name[4]; }; struct P { const int *p; }; struct W { union U u; };\n";
  StructMessageCase cases[] = {
      {"struct S s;", {"1: Warning[Pe370]", "1: Warning[Pe177]"}},
      {"struct S s[2];", {"1: Warning[Pe370]", "1: Warning[Pe177]"}},
      {"struct T t;", {"1: Warning[Pe370]", "1: Warning[Pe177]"}},
      {"struct A a;", {"1: Warning[Pe370]", "1: Warning[Pe177]"}},
      {"struct W w;", {"1: Warning[Pe370]", "1: Warning[Pe177]"}},
      {"union U u;", {"1: Warning[Pe177]"}},
      {"extern struct S e;", {}},
      {"struct P p;", {"1: Warning[Pe177]"}},
      {"static struct S s = { 1, 2 };", {"1: Warning[Pe177]"}},
  };
  for (const StructMessageCase& c : cases) EXPECT_EQ(InFunction(kConstFields, c.text), c.messages) << c.text;
}

TEST_F(StructInitializers, AFlexibleArrayMemberTakesValuesOnlyInGnuCAndInStaticObjects) {
  constexpr const char* kFlexible = "struct F { int n; int d[]; };\n";
  // Without GNU C the member is not reached by position, and a designator naming it is refused.
  StructMessageCase c99[] = {
      {"struct F f = { 1 };", {}},
      {"struct F f = { 1, { 2, 3 } };", {"2: Error[Pe146]"}},
      {"struct F f = { .d = { 2 } };", {"2: Error[Pe1049]"}},
  };
  for (const StructMessageCase& c : c99)
    EXPECT_EQ(Unit(With(kFlexible, c.text).c_str(), ld_ansi_c, true), c.messages) << c.text;
  EXPECT_EQ(Unit(With(kFlexible, "struct F f = { 1, { 2, 3 } };").c_str(), ld_ansi_c, false, true),
            std::vector<std::string>{});
  EXPECT_EQ(Packed("f"), "01 02 03");
  EXPECT_TRUE(VariableOf("f")->flags[2] & vf2_flexible_array_initializer);
  // An automatic object cannot have one even in GNU C.
  declaration_services.function_definition = function_definition;
  statements_one_time_init();
  statements_init_for_compilation();
  reset_structured_statement_stack();
  EXPECT_EQ(Unit(With(kFlexible, "void g(void) { struct F f = { 1, { 2 } }; }").c_str(), ld_ansi_c, false, true),
            std::vector<std::string>{"2: Error[Pe1902]"});
}

}  // namespace
