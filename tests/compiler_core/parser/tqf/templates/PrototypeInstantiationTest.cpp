#include "tests/compiler_core/parser/tqf/templates/TemplateFixture.h"

#include "compiler_core/parser/tqf/templates/prototype_instantiation.h"

#include <string>

namespace {

class PrototypeInstantiationTest : public TemplateFixture {
protected:
  // A class template definition at the current token, made into its prototype while its
  // parameter scope is open, as the driver does; the ";" after it is read past.
  symbol_entry* Define(bool already_being_parsed = false) {
    return DeclareClassTemplate(nullptr, [&](symbol_entry* templ) {
      if (already_being_parsed)
        templ->value.template_info->prototype_symbol->word2.class_info->being_instantiated = true;
      instantiate_class_template(templ);
    });
  }
  static std::vector<const cached_token*> Markers(const symbol_entry* templ) {
    std::vector<const cached_token*> markers;
    for (const cached_token* token = templ->value.template_info->definition_tokens->first; token; token = token->next)
      if (token->kind == ctk_marker) markers.push_back(token);
    return markers;
  }
  static bool KeepsCode(const symbol_entry* templ, uint16_t code) {
    for (const cached_token* token = templ->value.template_info->definition_tokens->first; token; token = token->next)
      if (token->code == code) return true;
    return false;
  }
};

TEST_F(PrototypeInstantiationTest, EachMemberBodyOfTheKeptDefinitionBecomesOneMarkerNamingItsMember) {
  // The instantiation saves the lexical state of the compiler, which the fixture lacks.
  InOwnProcess([&] {
    ReadCplusplus(
        "template<class T> struct A {\n"
        "  A() : x(0) { }\n"
        "  T x;\n"
        "  T get() const { return x; }\n"
        "  void set(T v) { x = v; };\n"
        "  struct In { int f() { return 1; } };\n"
        "}; int after;");
    symbol_entry* a = Define();
    ASSERT_NE(a, nullptr);
    std::vector<const cached_token*> markers = Markers(a);
    ASSERT_EQ(markers.size(), 4u);
    const char* names[] = {"A", "get", "set", "f"};
    // The ";" written after set's body stands for it; the others are made.
    const bool made[] = {true, true, false, true};
    for (size_t i = 0; i < markers.size(); ++i) {
      EXPECT_EQ(markers[i]->code, tok_semicolon) << names[i];
      ASSERT_NE(markers[i]->payload.marker.symbol, nullptr) << names[i];
      EXPECT_STREQ(markers[i]->payload.marker.symbol->identifier->spelling, names[i]);
      EXPECT_EQ(markers[i]->payload.marker.symbol->kind, sk_member_function) << names[i];
      EXPECT_EQ(markers[i]->payload.marker.new_semicolon != 0, made[i]) << names[i];
    }
    EXPECT_FALSE(KeepsCode(a, tok_kw_return)) << "no body is left in the kept tokens";
    // The nested class's own tokens stay; only its member's body went.
    EXPECT_TRUE(KeepsCode(a, tok_kw_struct));
    template_symbol_supplement* supplement = a->value.template_info;
    EXPECT_TRUE(supplement->class_flags & tscf_definition_provided);
    class_symbol_supplement* info = supplement->prototype_symbol->word2.class_info;
    EXPECT_FALSE(info->being_instantiated);
    EXPECT_EQ(info->instantiation_scope, il_header.file_scope);
    EXPECT_NE(supplement->prototype_symbol->value.type->class_type.supplement->scope, nullptr)
        << "the class was parsed";
    EXPECT_EQ(TakePrinted(), "");
    EXPECT_EQ(curr_token.code, tok_kw_int) << "the unit reads on after the definition";
  });
}

TEST_F(PrototypeInstantiationTest, TheBodyIsParsedInTheTemplatesOwnParameterScope) {
  // The instantiation saves the lexical state of the compiler, which the fixture lacks.
  InOwnProcess([&] {
    // A name the parameters do not declare is an error of the prototype; the parameter is not.
    ReadCplusplus("template<class T> struct A { T x; U y; }; int after;");
    ASSERT_NE(Define(), nullptr);
    std::string printed = TakePrinted();
    // Fill-ins are not expanded here.
    EXPECT_NE(printed.find("Error[Pe020]: identifier %sq is undefined|U"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Error["), printed.rfind("Error[")) << "one message: " << printed;
    EXPECT_EQ(curr_token.code, tok_kw_int);
  });
}

TEST_F(PrototypeInstantiationTest, APrototypeAlreadyBeingParsedIsAnInternalError) {
  InOwnProcess([&] {
    ReadCplusplus("template<class T> struct A { T x; };");
    std::string report = StopReport([&] { Define(true); });
    report += TakePrinted();
    EXPECT_NE(report.find("instantiate_class_template: already being instantiated"), std::string::npos) << report;
  });
}

}  // namespace
