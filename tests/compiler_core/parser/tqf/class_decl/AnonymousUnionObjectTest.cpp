// Anonymous unions outside structs: the unnamed object each declares, named after its first
// member, hidden when static, and its members found as names of the scope.
#include "tests/compiler_core/parser/tqf/class_decl/ClassFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class AnonymousUnionObjects : public ClassFixture {
protected:
  // The object a promoted member is reached through.
  static variable_entry* ObjectOf(const char* member) {
    symbol_entry* symbol = Visible(member);
    if (!symbol || symbol->kind != sk_field || !symbol->word2.access_path) return nullptr;
    symbol_entry* object = symbol->word2.access_path;
    return object->kind == sk_variable ? object->value.variable : nullptr;
  }
};

// C knows anonymous unions outside structs only with the language extensions.
TEST_F(AnonymousUnionObjects, FileScopeObjectsAreHiddenWhenStatic) {
  struct Case {
    const char* text;
    Strings messages;
    bool named;  // the object is found by its name "_A_a"
    uint64_t size;
  };
  const Case cases[] = {
      {"static union { int a; char b; };", {}, false, 2},
      {"union { int a; char b; };", {}, true, 2},
      {"union { struct { char a; }; long b; };", {}, true, 4},
  };
  extension_mode = 1;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(Unit(test.text), test.messages);
    variable_entry* object = ObjectOf("b");
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->header.name, "_A_a");
    EXPECT_EQ(object->type->size, test.size);
    symbol_entry* by_name = Visible("_A_a");
    EXPECT_EQ(by_name != nullptr && by_name->value.variable == object, test.named);
  }
}

}  // namespace
