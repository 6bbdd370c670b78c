/*
 * Checks which of two function templates counts as more specialized, first for calls, then for
 * conversion functions, and then inside the choice among overload candidates. The templates are
 * declared by reading a unit, and the tests pick their symbols out of the scope that is still on
 * top of the scope stack, so the unit has to be read before any lookup. A comparison gives 1 when
 * the first template wins, -1 when the second does and 0 when neither does.
 */
#include "tests/compiler_core/parser/tqf/templates/TemplateFixture.h"

#include "compiler_core/parser/tqf/decls/conversion_type_ids.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/templates/call_deduction.h"
#include "compiler_core/parser/tqf/templates/class_template_ids.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class FunctionTemplateOrderingTest : public TemplateFixture {
protected:
  // The units name class template instances in the templates' parameters.
  FunctionTemplateOrderingTest() { generalized_identifier_lookup.class_template_id = scan_class_template_id; }
  // The hook is a global, so it is cleared for tests that read their units without template-ids.
  ~FunctionTemplateOrderingTest() override { generalized_identifier_lookup.class_template_id = nullptr; }

  // The file-scope function template of that name in the unit read last.
  static symbol_entry* Template(const char* name) {
    // Follows the scope's chain of symbols and tests the kind as well as the spelling, so a symbol
    // of another kind under the same name is passed over.
    for (symbol_entry* symbol = pointers_block_of(scope_stack[scope_depth])->first_symbol; symbol; symbol = symbol->scope_next)
      if (symbol->kind == sk_function_template && std::strcmp(symbol->identifier->spelling, name) == 0) return symbol;
    ADD_FAILURE() << "no function template " << name;
    // Callers have to check for null before they use the result, since the failure added above
    // does not end the test.
    return nullptr;
  }
};

TEST_F(FunctionTemplateOrderingTest, TheMoreSpecializedTemplateWinsEitherWayRoundAndNeitherTies) {
  CplusplusUnit(
      "template<class T> struct Box { T v; };\n"
      "template<class T> void plain(T);\n"
      "template<class T> void pointer(T*);\n"
      "template<class T> void to_const(const T*);\n"
      "template<class T> void boxed(Box<T>);\n"
      "template<class T> void ref(T&);\n"
      "template<class T> void const_ref(const T&);\n"
      "template<class T> void volatile_ref(volatile T&);\n"
      "template<class T> void both_ref(const volatile T&);\n"
      "template<class T> void boxed_ref(Box<T>&);\n"
      "template<class T> void ref_then_pointer(T&, T*);\n"
      "template<class T, class U> void const_ref_then_any(const T&, U);\n"
      "template<class T> void same(T, T);\n"
      "template<class T, class U> void pair(T, U);\n"
      "template<class T> void first(T, int);\n"
      "template<class T> void second(int, T);\n");
  struct Case {
    const char* a;
    const char* b;
    // How many leading parameters take part, which is the number of arguments in the call.
    size_t arguments;
    int a_over_b;
  };
  // A template wins when the other one's parameters can be deduced from its own but not the
  // reverse. T takes any pointer type, while T* cannot take an arbitrary T, so pointer beats
  // plain. In ref_then_pointer against const_ref_then_any, the second wins on const T& and the
  // first on T*, which gives 0 for two arguments. With one argument only the first pair is left,
  // which gives -1.
  const Case cases[] = {
      {"pointer", "plain", 1, 1},
      {"to_const", "pointer", 1, 1},
      {"boxed", "plain", 1, 1},
      // References are dropped before the types are compared: T& is T.
      {"ref", "plain", 1, 0},
      // Two references that deduce both ways: the one referring to more qualifiers wins.
      {"const_ref", "ref", 1, 1},
      {"both_ref", "const_ref", 1, 1},
      {"const_ref", "volatile_ref", 1, 0},
      // ... only then: qualifiers do not outweigh a deduction that fails one way.
      {"boxed_ref", "const_ref", 1, 1},
      // ... and only for their own pair: the pointer wins the other.
      {"ref_then_pointer", "const_ref_then_any", 2, 0},
      {"ref_then_pointer", "const_ref_then_any", 1, -1},
      {"same", "pair", 2, 1},
      // Only the parameters the call's arguments reach count.
      {"same", "pair", 1, 0},
      {"first", "second", 2, 0},
  };
  for (const Case& c : cases) {
    symbol_entry* a = Template(c.a);
    symbol_entry* b = Template(c.b);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(compare_function_templates(a, b, c.arguments), c.a_over_b) << c.a << " against " << c.b;
    // The swapped call must give the negated result, which also shows that a tie is a tie from
    // both sides.
    EXPECT_EQ(compare_function_templates(b, a, c.arguments), -c.a_over_b) << c.b << " against " << c.a;
  }
}

// Three templates the argument matches alike: the choice keeps the one more specialized than
// both others, whichever order they come in; two that neither beats are both rivals.
TEST_F(FunctionTemplateOrderingTest, ConversionTemplatesAreOrderedByTheirResultTypesAlone) {
  // Conversions take no parameters: only the results are compared, references dropped.
  generalized_identifier_lookup.conversion_type_id = scan_conversion_type_id;
  auto saved_memory_hook = fe_adapter_hooks.default_memory_attribute_is;
  fe_adapter_hooks.default_memory_attribute_is = [](uint32_t) { return true; };
  CplusplusUnit(
      "struct S {\n"
      "  template<class T> operator T();\n"
      "  template<class T> operator T*();\n"
      "  template<class T> operator const T*();\n"
      "  template<class T> operator T&();\n"
      "};\n");
  // The conversion templates are members, so they are reached through the class's type and not by
  // a search of the file scope as in the other tests.
  symbol_entry* s = nullptr;
  for (symbol_entry* symbol = pointers_block_of(scope_stack[scope_depth])->first_symbol; symbol; symbol = symbol->scope_next)
    if (symbol->kind == sk_class_or_struct && std::strcmp(symbol->identifier->spelling, "S") == 0) s = symbol;
  ASSERT_NE(s, nullptr);
  generalized_identifier_lookup.conversion_type_id = nullptr;
  fe_adapter_hooks.default_memory_attribute_is = saved_memory_hook;
  std::vector<symbol_entry*> templates = class_conversion_templates(s->value.type);
  ASSERT_EQ(templates.size(), 4u);
  // Relies on the templates coming back in the order in which the class declares them: T, T*,
  // const T*, T&.
  symbol_entry *plain = templates[0], *pointer = templates[1], *to_const = templates[2], *ref = templates[3];
  // Only the type after "operator" is compared. The result T& counts as T once its reference is
  // dropped, so it ties with plain.
  const struct {
    symbol_entry* a;
    symbol_entry* b;
    int a_over_b;
  } cases[] = {{pointer, plain, 1}, {to_const, pointer, 1}, {to_const, plain, 1}, {ref, plain, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(compare_conversion_templates(c.a, c.b), c.a_over_b);
    EXPECT_EQ(compare_conversion_templates(c.b, c.a), -c.a_over_b);
  }
}

TEST_F(FunctionTemplateOrderingTest, ThePruningKeepsTheTemplateThatBeatsBoth) {
  CplusplusUnit(
      "template<class T> void plain(T);\n"
      "template<class T> void pointer(T*);\n"
      "template<class T> void to_const(const T*);\n"
      "template<class T> void first(T, int);\n"
      "template<class T> void second(int, T);\n");
  // Both candidates' matches are exact and equal, so the arguments cannot decide and the choice
  // falls to the ordering of the templates. Two matches are supplied because the tie below is a
  // call with two arguments; the other calls pass a count of 1.
  auto candidate = [](const char* name) {
    call_candidate c{Template(name), {}};
    c.matches = {argument_match{aml_exact, false, false}, argument_match{aml_exact, false, false}};
    return c;
  };
  // The winner to_const stands last, first and in the middle, so a choice that merely kept the
  // first or the last candidate would fail in one of the orders.
  const char* orders[][3] = {{"plain", "pointer", "to_const"},
                             {"to_const", "plain", "pointer"},
                             {"pointer", "to_const", "plain"}};
  for (const auto& order : orders) {
    std::vector<call_candidate> viable = {candidate(order[0]), candidate(order[1]), candidate(order[2])};
    std::vector<call_candidate> rivals;
    int32_t best = best_call_candidate(viable, 1, &rivals);
    // The result is an index into viable and is negative when there is no single best, so it has
    // to be checked before it is used as a subscript.
    ASSERT_GE(best, 0) << order[0];
    EXPECT_STREQ(viable[size_t(best)].symbol->identifier->spelling, "to_const") << "first " << order[0];
    EXPECT_TRUE(rivals.empty());
  }
  std::vector<call_candidate> tied = {candidate("first"), candidate("second")};
  std::vector<call_candidate> rivals;
  // first is the more specialized in its second parameter and second in its first, so neither
  // beats the other. The result is -1 and both candidates are handed back as rivals.
  EXPECT_EQ(best_call_candidate(tied, 2, &rivals), -1);
  EXPECT_EQ(rivals.size(), 2u);
}

}  // namespace
