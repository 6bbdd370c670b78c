// Attribute lists read from source: names found with and without their underscores, empty
// elements, argument signatures and their messages, unknown attributes dropped, and the
// applicability of an attribute to the entity it is written on.
#include "compiler_core/parser/tqf/attribute/attribute_tables.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class AttributeLists : public DeclFixture {
protected:
  AttributeLists() {
    lexical_settings.gnu_attribute_spelling = true;
    init_attribute_module();
  }
  ~AttributeLists() override { lexical_settings.gnu_attribute_spelling = false; }

  // The kinds of the attributes read from the text in GNU C mode ("0" for a disabled one).
  std::string Kinds(const std::string& text, uint32_t gnu_version = 40000) {
    Read(text, ld_ansi_c, false, true);
    type_language.gnu_version = gnu_version;
    list_ = parse_attribute_list(al_declaration_start);
    std::string kinds;
    for (attribute_entry* attribute = list_; attribute; attribute = attribute->next)
      kinds += (kinds.empty() ? "" : " ") + std::to_string(attribute->kind);
    return kinds;
  }

  attribute_entry* list_ = nullptr;
};

TEST_F(AttributeLists, KindsAndMessagesByForm) {
  struct Case {
    const char* text;
    const char* kinds;
    Strings messages;
  };
  const Case cases[] = {
      {"__attribute__((packed,,aligned)) x", "37 1 2", {}},
      {"__attribute__(()) x", "1", {}},
      {"__attribute__((__packed__)) __attribute__((__packed)) x", "37 37", {}},
      {"__attribute__((aligned(2), section(\"s\"))) x", "2 12", {}},
      {"__attribute__((aligned())) x", "0", {"1: Error[Pe1833]"}},
      {"__attribute__((nonnull())) x", "36", {}},
      {"__attribute__((const(1))) x", "0", {"1: Error[Pe1094]"}},
      {"__attribute__((format(printf, 1))) x", "0", {"1: Error[Pe1910]"}},
      {"__attribute__((format_arg(1))) x", "27", {}},
      {"__attribute__((noreturn, noreturn)) x", "7 7", {"1: Remark[Pe1834]"}},
      {"__attribute__((frobnicate(1, (2)))) x", "", {"1: Warning[Pe1097]"}},
      {"__attribute__((deprecated)) x", "9", {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(Kinds(test.text), test.kinds);
    EXPECT_STREQ(token_names[curr_token.code], "identifier");
    EXPECT_EQ(Reported(), test.messages);
  }
}

TEST_F(AttributeLists, GnuVersionsDecideWhichNamesAreKnown) {
  EXPECT_EQ(Kinds("__attribute__((deprecated)) x", 30000), "");
  EXPECT_EQ(Reported(), Strings{"1: Warning[Pe1097]"});
  EXPECT_EQ(Kinds("__attribute__((cold)) x", 40300), "18");
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(AttributeLists, ApplicabilityTextsDecideTheEntity) {
  Kinds("__attribute__((always_inline)) x");
  variable_entry variable{};
  // "r|Wt|Wp|Wv|Wd": accepted on a variable with a warning, and disabled.
  EXPECT_TRUE(attribute_applies_to_entity(attribute_kind_row_of(15).applicability, list_, &variable, iek_variable));
  EXPECT_EQ(list_->kind, 0);
  EXPECT_EQ(Reported(), Strings{"1: Warning[Pe1835]"});
  Kinds("__attribute__((artificial)) x");
  EXPECT_FALSE(attribute_applies_to_entity(attribute_kind_row_of(16).applicability, list_, &variable, iek_variable));
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe1835]"});
}

TEST_F(AttributeLists, MemberRoutinePropertiesAreTheRoutines) {
  routine_entry virtual_member{};
  virtual_member.header.flags_b = header_class_member;
  virtual_member.member_flags = rmf_virtual;
  routine_entry pure_member = virtual_member;
  pure_member.member_flags = rmf_virtual | rmf_pure;
  routine_entry nonmember{};
  struct Case {
    const char* applicability;
    routine_entry* routine;
    bool kept;
    Strings messages;
  };
  const Case cases[] = {
      {"r:+m!", &virtual_member, true, {}},
      {"r:+m!", &nonmember, false, {"1: Error[Pe1839]"}},
      {"r:+v!", &virtual_member, true, {}},
      {"r:+v!", &nonmember, false, {"1: Error[Pe1841]"}},
      {"r:+p!", &pure_member, true, {}},
      {"r:+p!", &virtual_member, false, {"1: Error[Pe1843]"}},
      {"r:-v", &virtual_member, false, {"1: Warning[Pe1840]"}},
      {"r:-v", &nonmember, true, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.applicability);
    Kinds("__attribute__((noreturn)) x");
    // The routine is the entity either way; a property it lacks disables the attribute.
    EXPECT_TRUE(attribute_applies_to_entity(test.applicability, list_, test.routine, iek_routine));
    EXPECT_EQ(list_->kind != ak_disabled, test.kept);
    EXPECT_EQ(Reported(), test.messages);
  }
}

}  // namespace
