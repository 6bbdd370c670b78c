/*
 * Scans template-ids such as Two<int> in source text and checks which instance the name ends up
 * with, what is printed and where reading stops. Declare reads the leading templates and leaves
 * the first name as the current token, after which each call of Name takes one template-id and
 * moves on to the next token. The scanning is reached through global hooks that the fixture
 * installs, so a test has to run inside the fixture.
 */
#include "tests/compiler_core/parser/tqf/templates/TemplateFixture.h"

#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens_as_text.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/templates/cached_template_scans.h"
#include "compiler_core/parser/tqf/templates/class_template_ids.h"

#include <string>

namespace {

class ClassTemplateIdsTest : public TemplateFixture {
protected:
  ClassTemplateIdsTest() {
    names_class_template = identifier_names_class_template;
    generalized_identifier_lookup.class_template_id = scan_class_template_id;
  }
  // The hook and the bracket rule are globals that outlive the test object, so a value left here
  // would change how later tests read "<" and ">>".
  ~ClassTemplateIdsTest() override {
    generalized_identifier_lookup.class_template_id = nullptr;
    lexical_settings.right_angle_brackets = false;
  }

  // The class template declarations at the start of the text, up to the first name after them.
  void Declare(const std::string& text) {
    ReadCplusplus(text);
    while (curr_token.code == tok_kw_template) ASSERT_NE(DeclareClassTemplate(), nullptr);
  }
  // The name at the current token, scanned; the token after it is read.
  id_locator Name() {
    // Scanning leaves its result in the current token's locator. The copy has to be taken before
    // get_token, which puts the next token in its place.
    EXPECT_TRUE(figis(0, nullptr));
    id_locator locator = curr_token.locator;
    get_token();
    return locator;
  }
  static template_arg_entry* Args(const symbol_entry* instance) {
    return instance->value.type->class_type.supplement->template_args;
  }
};

// The default is filled in before instances are compared: Two<int> becomes the list int, long,
// which is also what Two<signed, long> writes out. Two<char> becomes char, long and so needs an
// instance of its own.
TEST_F(ClassTemplateIdsTest, AnArgumentListNamesOneInstancePerListWithDefaultsFilledIn) {
  Declare(
      "template<class T, class U = long> struct Two;\n"
      "Two<int> Two<signed, long> Two<char> ;");
  id_locator first = Name();
  id_locator second = Name();
  id_locator third = Name();
  EXPECT_EQ(curr_token.code, tok_semicolon);
  EXPECT_EQ(TakePrinted(), "");
  ASSERT_NE(first.specific_symbol, nullptr);
  EXPECT_TRUE(first.byte & gsf_template_args);
  EXPECT_EQ(first.specific_symbol->kind, sk_class_or_struct);
  EXPECT_EQ(first.specific_symbol, second.specific_symbol) << "int and signed name one type, long is the default";
  EXPECT_NE(first.specific_symbol, third.specific_symbol);
  template_arg_entry* args = Args(third.specific_symbol);
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(args->value[0], cached_integer_type(ik_char));
  // The instance keeps the completed list, not the written one: char, then the default long, then
  // the end.
  ASSERT_NE(args->next, nullptr);
  EXPECT_EQ(args->next->value[0], Long());
  EXPECT_EQ(args->next->next, nullptr);
  // Lookup of the name finds the instance, not the template.
  EXPECT_EQ(lookup_locator_in_scopes(&first, 0), first.specific_symbol);
}

TEST_F(ClassTemplateIdsTest, AWrongListIsReportedAndLeavesAnErroneousName) {
  struct Case {
    const char* name;
    const char* message; /* fill-ins are not expanded here */
  };
  const Case cases[] = {
      {"Two<>", "Error[Pe442]: too few arguments for %nf"},
      {"Two<int, int, int>", "Error[Pe443]: too many arguments for %nf"},
      {"Two<, int>", "Error[Pe896]: expected a template argument"},
      {"Two<int ;", "Error[Pe439]: expected a \">\""},
  };
  for (const Case& c : cases) {
    InOwnProcess([&] {
      Declare(std::string("template<class T, class U = long> struct Two;\n") + c.name + " ;");
      id_locator name = Name();
      std::string printed = TakePrinted();
      EXPECT_NE(printed.find(c.message), std::string::npos) << c.name << ": " << printed;
      // The first and the last "Error[" are at one position only when there is a single message.
      // The check above has already ruled out that both searches found nothing.
      EXPECT_EQ(printed.find("Error["), printed.rfind("Error[")) << c.name << ": one message: " << printed;
      EXPECT_TRUE(name.state_flags & lsf_erroneous) << c.name;
      EXPECT_EQ(name.specific_symbol, nullptr) << c.name;
      EXPECT_EQ(curr_token.code, tok_semicolon) << c.name << ": the list is read past, up to the declaration's end";
    });
  }
}

TEST_F(ClassTemplateIdsTest, AShiftTokenClosesTwoListsWithAMessageOutsideTheRightAngleBracketRule) {
  // The same text is read under both rules. The result must not differ, only whether the message
  // appears.
  for (bool right_angle_rule : {false, true}) {
    InOwnProcess([&] {
      lexical_settings.right_angle_brackets = right_angle_rule;
      Declare("template<class T> struct Box;\nBox<Box<int>> Box<Box<int> > ;");
      id_locator shifted = Name();
      id_locator spaced = Name();
      EXPECT_EQ(curr_token.code, tok_semicolon);
      std::string printed = TakePrinted();
      // Compares two truth values: the message has to be there when the rule is off and absent
      // when it is on.
      EXPECT_EQ(printed.find("Error[Pe868]") != std::string::npos, !right_angle_rule) << printed;
      ASSERT_NE(shifted.specific_symbol, nullptr) << "the list is read all the same";
      EXPECT_EQ(shifted.specific_symbol, spaced.specific_symbol);
      // Box<Box<int>> has a class type as its argument, and that type leads through its symbol
      // back to a template. Inner and outer instance must lead to the same one, Box.
      type_entry* inner = static_cast<type_entry*>(Args(shifted.specific_symbol)->value[0]);
      EXPECT_EQ(inner->header.symbol->word2.class_info->template_class,
                shifted.specific_symbol->word2.class_info->template_class);
    });
  }
}

// A parameter's default holding template-ids ends at the parameter list's ">", not at theirs.
TEST_F(ClassTemplateIdsTest, ADefaultHoldingATemplateIdEndsAtTheListsGreater) {
  // Declare stops at the P after the semicolon, where the default begins. Of the three ">" that
  // follow, the first closes P<int>, the second closes the outer P and the third belongs to the
  // parameter list.
  Declare("template<class T> struct P; P<P<int> > > rest");
  token_cache cache{};
  cache_template_default_tokens(&cache);
  std::string text = cached_tokens_as_text(&cache, 0, UINT32_MAX, false);
  // The list's own ">" stays the current token for whoever reads the list, and the cache holds
  // just the tokens before it plus an end mark.
  EXPECT_EQ(curr_token.code, tok_greater);
  EXPECT_NE(text.find("P < P < int > >"), std::string::npos) << text;
  EXPECT_EQ(text.find("rest"), std::string::npos) << text;
  EXPECT_EQ(cache.last->code, tok_end_of_source);
}

}  // namespace
