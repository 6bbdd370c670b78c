// Attributes in the standard syntax (C++0x attributes): a variable's alignment request is
// checked against its earlier declarations and recorded on the variable (1881, 1886, 1887), a
// type argument asks for that type's alignment, and `noreturn` on a redeclaration needs it on
// the earlier declarations (1846).
#include "tests/compiler_core/parser/tqf/class_decl/CplusplusClassFixture.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StandardAttributes : public CplusplusClassFixture {
protected:
  StandardAttributes() {
    lexical_settings.cpp0x_attributes = true;
    attribute_one_time_init();
    attribute_init_for_compilation();
  }
  ~StandardAttributes() override {
    lexical_settings.cpp0x_attributes = false;
    layout_hooks = {};
  }

  struct AlignmentCase {
    const char* text;
    Strings messages;
    uint64_t alignment; /* the declared alignment of "v" afterwards */
  };

  // Each text after `prefix` as a C++ unit: its messages and the alignment "v" is left with.
  void ExpectAlignments(const std::string& prefix, const std::vector<AlignmentCase>& cases) {
    for (const AlignmentCase& test : cases) {
      SCOPED_TRACE(test.text);
      EXPECT_EQ(CplusplusUnit(prefix + test.text), test.messages);
      variable_entry* v = VariableOf("v");
      EXPECT_EQ(v ? v->declared_alignment : 99, test.alignment);
    }
  }
};

TEST_F(StandardAttributes, RequestsAgreeWithEarlierDeclarations) {
  ExpectAlignments("", {
                           {"int v [[align(4)]];", {}, 4},
                           {"extern int v [[align(2)]]; int v [[align(2)]];", {}, 2},
                           // The new alignment is the first fill-in, the earlier one the second.
                           {"int v [[align(4)]]; extern int v [[align(8)]];", {"1: Error[Pe1886]"}, 4},
                           // A declaration after the definition may not be the first to ask.
                           {"int v; extern int v [[align(4)]];", {"1: Error[Pe1887]"}, 0},
                           // The definition must repeat what a declaration before it asked for.
                           {"extern int v [[align(4)]]; int v;", {"1: Error[Pe1887]"}, 4},
                           {"struct [[align(4)]] S { char c; }; S v [[align(2)]];", {"1: Error[Pe1881]"}, 0},
                           {"struct [[align(4)]] S { char c; }; S v [[align(8)]];", {}, 8},
                       });
}

TEST_F(StandardAttributes, ATypeArgumentAsksForTheTypesAlignment) {
  ExpectAlignments("struct [[align(4)]] S { char c; }; struct Incomplete; ",
                   {
                       {"char v [[align(S)]];", {}, 4},
                       // Arrays and references are looked through.
                       {"char v [[align(S[3])]];", {}, 4},
                       {"char v [[align(S&)]];", {}, 4},
                       {"char v [[align(int(char))]];", {"1: Error[Pe168]"}, 0},
                       {"char v [[align(Incomplete)]];", {"1: Error[Pe070]"}, 0},
                   });
}

TEST_F(StandardAttributes, NoreturnOnARedeclarationNeedsItOnTheFirst) {
  const struct {
    const char* text;
    Strings messages;
  } cases[] = {
      {"[[noreturn]] void stop();", {}},
      {"[[noreturn]] void stop(); [[noreturn]] void stop();", {}},
      {"[[noreturn]] void stop(); void stop();", {}},
      {"void stop(); [[noreturn]] void stop();", {"1: Error[Pe1846]"}},
      {"[[noreturn]] int count;", {"1: Error[Pe1835]"}},
  };
  for (const auto& test : cases) EXPECT_EQ(CplusplusUnit(test.text), test.messages) << test.text;
}

}  // namespace
