// Enumerators written with "=": values that fit, values beyond int in ANSI C and with the
// language extensions, the kind an enum then takes, and the MISRA rule on mixed "=".
#include "tests/compiler_core/parser/tqf/decl_specifiers/SpecifierFixture.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/decl_specifiers/enum_specifier.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"

#include <gtest/gtest.h>

namespace {

using Messages_ = std::vector<std::string>;

// Parses one-line enum declarations and checks the messages, the enumerator constants and the
// integer kind given to the enum. StartC chooses the C mode and must come before Specifiers, which
// parses the text. ValueOf then fetches an enumerator by name through the symbol table. Settings,
// hooks and the expression stack are globals shared with the parser, so the constructor puts them
// in a known state and the destructor clears them again. Messages hands over what was reported
// since its last call, so an expectation placed later sees just the newer messages.
class EnumValues : public SpecifierFixture {
protected:
  EnumValues() {
    expr_stack = nullptr;
    reset_operand_free_list();
    reset_pending_ref_free_list();
    expr_scan_settings = {};
    fe_console_hooks.rule_active = [](int32_t) { return false; };
  }
  ~EnumValues() override {
    enum_settings = {};
    expr_stack = nullptr;
    fe_console_hooks.rule_active = nullptr;
  }

  // `extensions` 0 gives plain ANSI C, where enumerators stay within int.
  void StartC(int32_t extensions, bool gnu = false) {
    Start(ld_ansi_c, false, gnu);
    extension_mode = extensions;
  }

  // Reads the symbol currently active for the spelling, so it answers for the latest visible
  // declaration. A name that is not a constant fails the test with that name in the output and
  // yields null.
  static constant_entry* ValueOf(const char* name) {
    identifier_entry* identifier = identifier_of_spelling(name, std::strlen(name));
    symbol_entry* symbol = identifier ? identifier->active : nullptr;
    EXPECT_TRUE(symbol && symbol->kind == sk_constant) << name;
    return symbol && symbol->kind == sk_constant ? symbol->value.constant : nullptr;
  }
};

TEST_F(EnumValues, ExplicitValuesSetTheCountThatFollows) {
  StartC(0);
  Specifiers("enum E { A = 5, B, C = 1, D };", kDeclaration);
  EXPECT_TRUE(Messages().empty());
  // A = 5 makes B 6. C = 1 restarts the count, so D is 2 and not 7.
  EXPECT_EQ(ValueOf("B")->integer.value, 6u);
  EXPECT_EQ(ValueOf("D")->integer.value, 2u);
}

TEST_F(EnumValues, AnsiCKeepsValuesWithinInt) {
  struct Row {
    bool strict;
    const char* text;
    const char* message;
    uint8_t constant_kind;  // of the enumerator named V
  };
  // int is 16 bits wide here: 40000 is a long, 40000u an unsigned int.
  const Row rows[] = {
      {false, "enum E { V = 32767 };", nullptr, ck_integer},
      {false, "enum E { V = 40000u };", "Warning[Pe066]", ck_integer},
      {false, "enum E { V = 40000 };", "Error[Pe066]", ck_error},
      {true, "enum E { V = 40000u };", "Error[Pe066]", ck_error},
      {false, "enum E { A = 32767, V };", "Error[Pe066]", ck_error},
  };
  // Every row declares E and V again, so each one needs a new translation unit to avoid a clash
  // with the row before it.
  for (const Row& row : rows) {
    StartC(0);
    strict_mode = row.strict;
    Specifiers(row.text, kDeclaration);
    Messages_ expected;
    if (row.message) expected.push_back(row.message);
    EXPECT_EQ(Messages(), expected) << row.text;
    EXPECT_EQ(ValueOf("V")->kind, row.constant_kind) << row.text;
  }
  StartC(0);
  Specifiers("enum E { V = 40000u };", kDeclaration);
  bool overflow = false;
  // The accepted 40000u is read back as a signed 16-bit value: 40000 - 65536 = -25536, with the
  // bits unchanged.
  EXPECT_EQ(signed_value_of_integer_constant(ValueOf("V"), &overflow), 40000 - 65536);
}

TEST_F(EnumValues, WithTheExtensionsAnEnumWidensToItsValues) {
  StartC(1);
  type_entry* type = Specifiers("enum E { A = 40000u, B };", kDeclaration).specifier_type;
  EXPECT_TRUE(Messages().empty());
  // 40000 is above 32767 but within 65535, so unsigned int is enough, and the uncounted B follows
  // with 40001.
  EXPECT_EQ(type->integer.int_kind, ik_unsigned_int);
  EXPECT_EQ(ValueOf("B")->integer.value, 40001u);
  EXPECT_EQ(ValueOf("B")->type, type);
  type_entry* wide = Specifiers("enum W { C = 65535u, D };", kDeclaration).specifier_type;
  // D is 65535 + 1 = 65536, one more than unsigned int can hold here, so the whole enum moves to
  // long.
  EXPECT_EQ(wide->integer.int_kind, ik_long);
  EXPECT_EQ(ValueOf("D")->integer.value, 65536u);
}

TEST_F(EnumValues, ShortEnumsTakeTheSmallestKindThatHoldsTheValues) {
  StartC(0);
  enum_settings.short_enums = true;
  // 200 fits an unsigned char. The 300 in the next enum does not, so that one takes short.
  EXPECT_EQ(Specifiers("enum E { A = 0, B = 200 };", kDeclaration).specifier_type->integer.int_kind, ik_unsigned_char);
  EXPECT_EQ(Specifiers("enum F { C = 300 };", kDeclaration).specifier_type->integer.int_kind, ik_short);
  enum_settings.short_enums = false;
  type_entry* type = Specifiers("enum G { D = 200 };", kDeclaration).specifier_type;
  EXPECT_EQ(type->integer.int_kind, ik_int);
  // Without short enums the type stays int, and the flag still records that the values would have
  // fitted a smaller kind.
  EXPECT_TRUE(type->integer.int_flags & if_small_enum);
  // short is as wide as int here, so a short-sized enum is still "small"; only wider ones are not.
  EXPECT_TRUE(Specifiers("enum H { F = 300, G = 32767 };", kDeclaration).specifier_type->integer.int_flags &
              if_small_enum);
  StartC(1);
  // 40000u is beyond short's 32767, so the flag stays clear. This needs the extensions, hence the
  // restart with 1.
  EXPECT_FALSE(Specifiers("enum I { J = 40000u };", kDeclaration).specifier_type->integer.int_flags & if_small_enum);
}

TEST_F(EnumValues, MixedInitialisationIsAMisraFindingWhenItsRuleIsActive) {
  StartC(0);
  // The hook answers for check number 24, and the finding it enables is printed as Pm025, so the
  // two numbers differ.
  fe_console_hooks.rule_active = [](int32_t check) { return check == 24; };
  Specifiers("enum E { A, B = 3, C };", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pm025]"});
  // An "=" on the first enumerator alone, or on every enumerator, does not count as mixed. Both
  // declarations are parsed before the messages are read, so one check covers them.
  Specifiers("enum F { D = 1, G, H };", kDeclaration);
  Specifiers("enum I { J = 1, K = 2 };", kDeclaration);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
