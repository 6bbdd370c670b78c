#include "tests/compiler_core/parser/tqf/templates/TemplateFixture.h"

#include "compiler_core/parser/tqf/templates/call_deduction.h"

#include <cstring>

namespace {

class FunctionTemplateAddressTest : public TemplateFixture {
protected:
  // The file-scope symbol of that kind and name in the unit read last.
  static symbol_entry* Named(uint8_t kind, const char* name) {
    for (symbol_entry* symbol = pointers_block_of(scope_stack[scope_depth])->first_symbol; symbol; symbol = symbol->scope_next)
      if (symbol->kind == kind && std::strcmp(symbol->identifier->spelling, name) == 0) return symbol;
    ADD_FAILURE() << "no symbol " << name;
    return nullptr;
  }
};

// The target's routine type decides the arguments; a target whose parameters are not the
// prototype's in number is no instance, whatever its types would deduce.
TEST_F(FunctionTemplateAddressTest, TheTargetTypeDeducesTheArgumentsOfAPrototypeOfItsShape) {
  CplusplusUnit(
      "template<class T> T id(T);\n"
      "template<class T> T step(T, int = 1);\n"
      "template<class T, class U> T convert(U);\n"
      "typedef int int_of_int(int);\n"
      "typedef long long_of_int(int);\n"
      "typedef int int_of_two(int, int);\n"
      "typedef int int_of_none();\n");
  struct Case {
    const char* templ;
    const char* target;
    int args;  // deduced, 0 for none
  };
  const Case cases[] = {
      {"id", "int_of_int", 1},
      // The return type deduces too: long against int leaves no argument.
      {"id", "long_of_int", 0},
      // More parameters than the prototype, and fewer: no instance.
      {"id", "int_of_two", 0},
      {"id", "int_of_none", 0},
      // A default does not make a parameter optional in a routine's type.
      {"step", "int_of_int", 0},
      {"step", "int_of_two", 1},
      {"convert", "long_of_int", 2},
  };
  for (const Case& c : cases) {
    symbol_entry* templ = Named(sk_function_template, c.templ);
    symbol_entry* target = Named(sk_type, c.target);
    ASSERT_TRUE(templ && target);
    template_arg_entry* deduced = deduce_address_template_args(templ, target->value.type);
    int count = 0;
    for (template_arg_entry* arg = deduced; arg; arg = arg->next) ++count;
    EXPECT_EQ(count, c.args) << c.templ << " for " << c.target;
    free_template_arg_list(deduced);
  }
}

}  // namespace
