// GNU attributes on structs and their members: "aligned" and "packed" change the layout, a
// bad argument is reported and changes nothing, and a union may be made transparent.
#include "tests/compiler_core/parser/tqf/class_decl/ClassFixture.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class StructAttributes : public ClassFixture {
protected:
  StructAttributes() {
    lexical_settings.gnu_attribute_spelling = true;
    attribute_one_time_init();
    attribute_init_for_compilation();
  }
  ~StructAttributes() override {
    lexical_settings.gnu_attribute_spelling = false;
    layout_hooks = {};
  }

  std::vector<std::string> GnuUnit(const std::string& text) { return Unit(text, ld_ansi_c, false, true); }
};

TEST_F(StructAttributes, AlignedAndPackedChangeTheLayout) {
  struct Case {
    const char* text;
    Strings messages;
    const char* layout;
  };
  const Case cases[] = {
      {"struct S { char c; int i __attribute__((aligned(4))); };", {}, "8: c@0 i@4"},
      {"struct S { char c; int i __attribute__((__aligned__(2))), j; };", {}, "6: c@0 i@2 j@4"},
      {"struct __attribute__((aligned(4))) S { char c; };", {}, "4: c@0"},
      {"struct S { char c; long l; } __attribute__((aligned(8)));", {}, "8: c@0 l@1"},
      {"struct S { char c; int i __attribute__((aligned(3))); };", {"1: Error[Pe1090]"}, "3: c@0 i@1"},
      {"struct S { char c; int i __attribute__((aligned(-1))); };", {"1: Error[Pe1099]"}, "3: c@0 i@1"},
      {"struct S { char c; int i __attribute__((aligned(0))); };", {}, "3: c@0 i@1"},
      {"struct S { char c; int i __attribute__((packed,,aligned(2))); };", {}, "4: c@0 i@2"},
      {"struct S { char c; int i; } __attribute__((packed));", {}, "3: c@0 i@1"},
      {"struct __attribute__((packed)) S;", {"1: Warning[Pe1309]"}, "0:"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(GnuUnit(test.text), test.messages);
    EXPECT_EQ(Layout(Tag("S")), test.layout);
  }
}

TEST_F(StructAttributes, PackedMarksTheClassAndItsFields) {
  EXPECT_EQ(GnuUnit("struct S { char c; int i __attribute__((packed)); } __attribute__((packed));"), Strings{});
  type_entry* s = Tag("S");
  EXPECT_TRUE(s->class_type.supplement->layout_flags & clf_packed);
  EXPECT_EQ(s->class_type.supplement->packing_alignment, 1);
  EXPECT_TRUE(s->class_type.fields->next->layout_flags & flf_packed);
}

TEST_F(StructAttributes, TransparentUnionsNeedFieldsOfOneSize) {
  EXPECT_EQ(GnuUnit("union U { int a; short b; char *p; } __attribute__((transparent_union));"), Strings{});
  EXPECT_TRUE(Tag("U")->class_type.class_flags[3] & cf4_transparent_union);
  EXPECT_EQ(GnuUnit("union U { char a; long b; } __attribute__((transparent_union));"), Strings{"1: Warning[Pe1109]"});
  EXPECT_FALSE(Tag("U")->class_type.class_flags[3] & cf4_transparent_union);
  EXPECT_EQ(GnuUnit("struct S { int a; } __attribute__((transparent_union));"), Strings{"1: Error[Pe1107]"});
}

}  // namespace
