// C++ const objects of static storage written at run time by something other than a
// constructor answer to the target's rules: the memory model may forbid it (2190), or the
// memory the object's type places it in (2197); where both allow it, the target checks the
// declaration again.
#include "tests/compiler_core/parser/tqf/decl_inits/CplusplusObjectFixture.h"

#include <gtest/gtest.h>

namespace {

using ConstObjectRules = CplusplusObjectFixture;

// The target of these tests: whether const objects may be initialized at run time, one memory
// (number 3) where they may not, given to every type while `in_memory_3` is set, and the
// number of the target's checks of the declaration of "c".
struct ConstObjectTarget {
  static inline bool const_dynamic_init_allowed = true;
  static inline bool in_memory_3 = false;
  static inline int checks_of_c = 0;

  static void Install() {
    const_dynamic_init_allowed = true;
    in_memory_3 = false;
    checks_of_c = 0;
    fe_adapter_hooks.const_dynamic_init_allowed = [] { return const_dynamic_init_allowed; };
    fe_adapter_hooks.dynamic_init_allowed_in_memory = [](uint32_t memory) { return memory != 3; };
    fe_adapter_hooks.type_memory_attribute = [](type_entry*, uint8_t* memory) {
      *memory = 3;
      return in_memory_3;
    };
    fe_adapter_hooks.memory_attribute_keyword = [](uint32_t) { return "__m3"; };
    // The target makes its symbol object of a variable when it first checks it.
    fe_adapter_hooks.check_variable_declaration = [](variable_entry* variable, bool) {
      static int symbol_object;
      variable->back_end_symbol = &symbol_object;
      if (std::string(variable->header.name) == "c") ++checks_of_c;
    };
  }
};

TEST_F(ConstObjectRules, ConstObjectsInitializedAtRunTimeAnswerToTheTargetsRules) {
  const char* unit = "int g();\n"
                     "const int c = g();\n"
                     "int v = g();\n"
                     "struct T { T(int); };\n"
                     "const T t = 1;\n"
                     "void f() { const int a = g(); }";
  ConstObjectTarget::Install();
  ConstObjectTarget::const_dynamic_init_allowed = false;
  EXPECT_EQ(CplusplusUnit(unit), Strings{"2: Error[Pa088]"});

  ConstObjectTarget::Install();
  ConstObjectTarget::in_memory_3 = true;
  EXPECT_EQ(CplusplusUnit(unit), Strings{"2: Error[Pa095]"});
  EXPECT_EQ(ConstObjectTarget::checks_of_c, 1);

  // Allowed: the target checks the declaration again, now that it is initialized at run time.
  ConstObjectTarget::Install();
  EXPECT_EQ(CplusplusUnit(unit), Strings{});
  EXPECT_EQ(ConstObjectTarget::checks_of_c, 2);
}

}  // namespace
