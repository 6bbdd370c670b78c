/*
 * Reads class template declarations from source text and checks the symbol made, the supplement
 * behind it and the token where reading stops. ReadCplusplus comes first in a test because
 * DeclareClassTemplate starts at the current token, and one call consumes one declaration together
 * with its semicolon. last_list is replaced by each such call, so it describes the declaration
 * read most recently and has to be compared before another is read.
 */
#include "tests/compiler_core/parser/tqf/templates/TemplateFixture.h"

#include <string>

namespace {

class ClassTemplateDeclarationsTest : public TemplateFixture {};

TEST_F(ClassTemplateDeclarationsTest, ADefinitionKeepsItsBaseClauseAndBodyForThePrototypeAndTheInstances) {
  ReadCplusplus("template<class T> struct A : B { T x; }; int after;");
  symbol_entry* a = DeclareClassTemplate();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->kind, sk_class_template);
  template_symbol_supplement* supplement = a->value.template_info;
  EXPECT_EQ(supplement->class_kind, tk_struct);
  // Instances of a namespace member have external linkage.
  EXPECT_EQ((supplement->class_flags & tscf_linkage_bits) >> 2, 2);
  EXPECT_EQ(supplement->param_list, last_list);
  ASSERT_NE(supplement->definition_tokens, nullptr);
  std::vector<uint16_t> codes;
  for (cached_token* token = supplement->definition_tokens->first; token; token = token->next)
    codes.push_back(token->code);
  // Guards the size() - 2 index below, which would wrap around on a shorter list. The kept tokens
  // run from the colon of the base clause to the closing brace, and an end-of-source token follows
  // them.
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes.front(), tok_colon);
  EXPECT_EQ(codes[codes.size() - 2], tok_rbrace);
  EXPECT_EQ(codes.back(), tok_end_of_source);
  // The prototype stands for the template itself: its list names the template's parameter.
  symbol_entry* prototype = supplement->prototype_symbol;
  ASSERT_NE(prototype, nullptr);
  type_entry* type = prototype->value.type;
  EXPECT_EQ(type->kind, tk_struct);
  EXPECT_EQ(prototype->word2.class_info->template_class, a);
  EXPECT_TRUE(type->class_type.class_flags[1] & cf2_dependent);
  ASSERT_NE(type->class_type.supplement->template_args, nullptr);
  // Compares records, not spellings: the prototype's argument is the very entity that the
  // parameter list declares for T.
  EXPECT_EQ(type->class_type.supplement->template_args->value[0], last_list->first->entity);
  EXPECT_EQ(curr_token.code, tok_kw_int) << "the unit reads on after the definition";
}

TEST_F(ClassTemplateDeclarationsTest, ARedeclarationNamesTheFirstTemplateUnlessItsKeyOrDefinitionConflicts) {
  struct Case {
    const char* source;
    const char* message; /* null: accepted; fill-ins are not expanded here */
    bool defines_existing;
  };
  // The keys class and struct may be mixed between declarations of one template, while union
  // matches neither of them. The last pair agrees in its key and fails because both declarations
  // have a body.
  const Case cases[] = {
      {"template<class T> class A;\ntemplate<class U> struct A { };", nullptr, true},
      {"template<class T> struct A { };\ntemplate<class U> struct A;", nullptr, false},
      {"template<class T> class A;\ntemplate<class U> union A;",
       "\",2  Error[Pe147]: declaration is incompatible", false},
      {"template<class T> union A { };\ntemplate<class U> struct A;",
       "\",2  Error[Pe147]: declaration is incompatible", false},
      {"template<class T> class A { };\ntemplate<class U> class A { };",
       "\",2  Error[Pe247]:", false},
  };
  for (const Case& c : cases) {
    InOwnProcess([&] {
      ReadCplusplus(std::string(c.source) + " int after;");
      symbol_entry* first = DeclareClassTemplate();
      ASSERT_NE(first, nullptr) << c.source;
      bool defines_existing = false;
      symbol_entry* second = DeclareClassTemplate(&defines_existing);
      std::string printed = TakePrinted();
      if (c.message) {
        EXPECT_EQ(second, nullptr) << c.source;
        EXPECT_NE(printed.find(c.message), std::string::npos) << c.source << "\n" << printed;
      } else {
        EXPECT_EQ(second, first) << c.source;
        EXPECT_EQ(printed.find("Error"), std::string::npos) << c.source << "\n" << printed;
      }
      // Only the first case sets the flag, where a body arrives for a template declared without
      // one. A refused second body leaves it false.
      EXPECT_EQ(defines_existing, c.defines_existing) << c.source;
      EXPECT_EQ(curr_token.code, tok_kw_int) << c.source << ": a refused definition is read as one unit";
    });
  }
}

TEST_F(ClassTemplateDeclarationsTest, ARedeclarationTakesTheDefaultsOfTheFirst) {
  InOwnProcess([&] {
  ReadCplusplus("template<class T, class U = int> struct P;\ntemplate<class T, class U> struct P { U u; };");
  symbol_entry* first = DeclareClassTemplate();
  EXPECT_EQ(DeclareClassTemplate(), first);
  // The definition's list is the one instances are made under; it has the default now.
  template_param_list* list = first->value.template_info->param_list;
  // The template now holds the second declaration's list instead of the first one's. That
  // declaration writes no default for U, so the flag found on its second parameter must have been
  // carried over from the first.
  EXPECT_EQ(list, last_list);
  ASSERT_NE(list->first->next, nullptr);
  EXPECT_TRUE(list->first->next->flags & tpf_has_default);
  std::string printed = TakePrinted();
  EXPECT_EQ(printed, "");
  });
}

}  // namespace
