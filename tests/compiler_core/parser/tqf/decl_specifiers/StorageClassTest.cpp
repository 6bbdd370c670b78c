// Storage classes and function specifiers: what each context accepts, where a refused one is
// reported, and what is recorded.
#include "tests/compiler_core/parser/tqf/decl_specifiers/SpecifierFixture.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"

#include <gtest/gtest.h>

namespace {

// Parses declarations with storage classes and function specifiers in different scopes and checks
// the message, the class that was recorded and the flags. The outcome depends on three inputs: the
// language mode set by Start, the scope on top of the stack, which a test pushes after Start, and
// the option bits passed to Specifiers. Messages returns what has piled up since its last call, so
// several runs can share one check. Remarks are switched on because a misplaced storage class is
// just a remark by default.
class StorageClasses : public SpecifierFixture {
protected:
  StorageClasses() { MsConsole::Instance().SetRemarksEnabled(true); }
};

using Messages_ = std::vector<std::string>;

TEST_F(StorageClasses, AStorageClassAfterTheTypeIsARemarkOrAStrictWarningAndIsKept) {
  Start(ld_ansi_c);
  decl_parse_state& state = Specifiers("int static x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Remark[Pe082]"});
  EXPECT_EQ(state.specified_storage_class, dsc_static);
  EXPECT_EQ(state.effective_storage_class, dsc_static);
  // static begins at column 5, after "int ". The same position is stored in the record and in the
  // positions structure.
  EXPECT_EQ(state.storage_position.column, 5);
  EXPECT_EQ(positions_.second.column, 5);
  // Strict mode raises the remark to a warning, and static is still recorded.
  strict_mode = true;
  EXPECT_EQ(Specifiers("int static x;", kDeclaration).specified_storage_class, dsc_static);
  EXPECT_EQ(Messages(), Messages_{"Warning[Pe082]"});
  // strict_mode is still on at this point, yet old C accepts the order without a message.
  Start(ld_old_c);
  Specifiers("int static x;", kDeclaration);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StorageClasses, FileScopeAutoAndRegisterDependOnGnuC) {
  Start(ld_ansi_c, false, true);
  // GNU C tolerates auto at file scope with a warning but drops it, while register is kept without
  // any message. Plain ANSI C, below, refuses both with 149.
  EXPECT_EQ(Specifiers("auto int x;", kDeclaration).specified_storage_class, dsc_none);
  EXPECT_EQ(Messages(), Messages_{"Warning[Pe1159]"});
  EXPECT_EQ(Specifiers("register int x;", kDeclaration).specified_storage_class, dsc_register);
  EXPECT_TRUE(Messages().empty());
  Start(ld_ansi_c);
  decl_parse_state& state = Specifiers("auto int x;", kDeclaration);
  EXPECT_EQ(state.specified_storage_class, dsc_none);
  EXPECT_TRUE(state.context_flags_4 & dc4_specifier_error);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe149]"});
  Specifiers("register int x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe149]"});
}

TEST_F(StorageClasses, BlockScopeAutoIsRecorded) {
  Start(ld_ansi_c);
  // The scope decides the outcome: the same text at file scope is refused in ANSI C.
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  EXPECT_EQ(Specifiers("auto int x;", kDeclaration).specified_storage_class, dsc_auto);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StorageClasses, ContextsRefuseWhatTheyCannotHold) {
  struct Row {
    const char* text;
    uint32_t options;
    const char* message;
  };
  // The options stand for contexts: a type name, a parameter, a typedef-only place and a secondary
  // declaration. The last row is the control, which must pass silently.
  const Row rows[] = {
      {"static extern int x;", kDeclaration, "Error[Pe081]"},
      {"static int x;", dso_types_allowed, "Error[Pe080]"},
      {"static int x;", kParameter | dso_storage_allowed, "Error[Pe085]"},
      {"typedef int x;", kParameter | dso_storage_allowed, "Error[Pe935]"},
      {"extern int x;", kDeclaration | dso_typedef_only, "Error[Pe080]"},
      {"static int x;", kDeclaration | dso_secondary, "Warning[Pe1570]"},
      {"int x;", kDeclaration, nullptr},
  };
  for (const Row& row : rows) {
    Start(ld_ansi_c);
    decl_parse_state& state = Specifiers(row.text, row.options);
    Messages_ expected;
    if (row.message) expected.push_back(row.message);
    EXPECT_EQ(Messages(), expected) << row.text;
    // A refused extern or typedef must not stay in the record, since later code would then treat
    // the declaration as one.
    if (row.message) {
      EXPECT_NE(state.specified_storage_class, dsc_extern) << row.text;
      EXPECT_NE(state.specified_storage_class, dsc_typedef) << row.text;
    }
  }
}

TEST_F(StorageClasses, RegisterIsAMisraFindingWhenItsRuleIsActive) {
  Start(ld_ansi_c);
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  fe_console_hook_table saved = fe_console_hooks;
  // The hook answers for check number 20, and its finding is printed as Pm018. The finding does
  // not stop register from being recorded.
  fe_console_hooks.rule_active = [](int32_t check) { return check == 20; };
  EXPECT_EQ(Specifiers("register int x;", kDeclaration).specified_storage_class, dsc_register);
  EXPECT_EQ(Messages(), Messages_{"Error[Pm018]"});
  // With the rule off the same declaration is silent, which shows that the message comes from the
  // rule and not from the block scope.
  fe_console_hooks.rule_active = [](int32_t) { return false; };
  Specifiers("register int x;", kDeclaration);
  EXPECT_TRUE(Messages().empty());
  fe_console_hooks = saved;
}

TEST_F(StorageClasses, AForInitDeclarationTakesOnlyAutoAndRegisterInC99) {
  Start(ld_ansi_c, true);
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  // Pushed on top of the block scope, so the parser sees the declaration as the first part of a
  // for statement.
  push_for_init_scope();
  // static is reported but still recorded, so the declaration keeps its storage class after the
  // error.
  EXPECT_EQ(Specifiers("static int i = 0;", kDeclaration).specified_storage_class, dsc_static);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe1144]"});
  Specifiers("register int i = 0;", kDeclaration);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StorageClasses, RegisterAndTypedefParameters) {
  Start(ld_ansi_c);
  push_scope_of_kind(sk_prototype, -1, nullptr, nullptr);
  EXPECT_EQ(Specifiers("register int x", kParameter | dso_storage_allowed).specified_storage_class, dsc_register);
  // A typedef parameter passes because of dso_parameter_typedef. Without that option the same text
  // gives 935.
  EXPECT_EQ(Specifiers("typedef int x", kParameter | dso_storage_allowed | dso_parameter_typedef).specified_storage_class,
            dsc_typedef);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StorageClasses, TolerantContextsRecordNoStorageClass) {
  Start(ld_ansi_c);
  uint32_t tolerant = kDeclaration | dso_storage_tolerated;
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  // register is accepted without a message, but the record stays at dsc_none.
  EXPECT_EQ(Specifiers("register int x;", tolerant).specified_storage_class, dsc_none);
  EXPECT_TRUE(Messages().empty());
  // The tolerance does not extend to static, and strict mode below takes it away from register
  // too.
  Specifiers("static int x;", tolerant);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe080]"});
  strict_mode = true;
  decl_parse_state& strict = Specifiers("register int x;", tolerant);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe080]"});
  EXPECT_TRUE(strict.context_flags_4 & dc4_specifier_error);
}

TEST_F(StorageClasses, InlineTwiceIsAWarningInC99AndAnErrorBefore) {
  Start(ld_ansi_c, true);
  // In C99 the repeat is harmless: a warning, the flag set once and no failure. The C89 run below
  // turns GNU mode on and gets an error that also fails the specifiers.
  decl_parse_state& c99 = Specifiers("inline inline int f();", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Warning[Pe240]"});
  EXPECT_TRUE(c99.specifier_flags & dsf_inline);
  EXPECT_FALSE(c99.context_flags_4 & dc4_specifier_error);
  Start(ld_ansi_c, false, true);
  decl_parse_state& c89 = Specifiers("inline inline int f();", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe240]"});
  EXPECT_TRUE(c89.context_flags_4 & dc4_specifier_error);
  // Clears one bit of the usual options, so a single inline is now out of place and gives a
  // different message from a repeated one.
  Specifiers("inline int f();", kDeclaration & ~dso_inline_allowed);
  EXPECT_EQ(Messages(), Messages_{"Warning[Pe326]"});
}

TEST_F(StorageClasses, InlineAndStorageClassOrderInCplusplus) {
  Start(ld_cplusplus);
  // With this setting off the two words exclude each other. The message depends on which comes
  // second: inline after extern gives 326, and extern after inline gives 327.
  front_end_settings.extern_inline = 0;
  Specifiers("extern inline", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe326]"});
  Specifiers("inline extern", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe327]"});
}

TEST_F(StorageClasses, FunctionSpecifiersOutsideAClassAreRefused) {
  Start(ld_cplusplus);
  Specifiers("virtual", kDeclaration);
  Specifiers("explicit", kDeclaration);
  Specifiers("friend", kDeclaration);
  Specifiers("inline", kParameter);
  // The four runs are read together, so the expected list follows the order of the calls. The 238
  // belongs to inline on a parameter.
  EXPECT_EQ(Messages(), (Messages_{"Error[Pe239]", "Error[Pe771]", "Error[Pe239]", "Error[Pe238]"}));
}

TEST_F(StorageClasses, FriendDropsAnEarlierStorageClassAndMutable) {
  Start(ld_cplusplus);
  // dso_may_be_empty is needed because these texts contain no type, which would otherwise be
  // reported as missing.
  uint32_t member = kDeclaration | dso_member | dso_may_be_empty;
  decl_parse_state& state = Specifiers("static friend", member);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe784]"});
  // friend wins over what came before it: static is removed here, and mutable is removed in the
  // next run.
  EXPECT_EQ(state.specified_storage_class, dsc_none);
  EXPECT_TRUE(state.specifier_flags & dsf_friend);
  decl_parse_state& mutable_state = Specifiers("mutable friend", member);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe719]"});
  EXPECT_FALSE(mutable_state.specifier_flags & dsf_mutable);
  EXPECT_TRUE(Specifiers("mutable", member).specifier_flags & dsf_mutable);
  // Embedded C++ reports mutable with 881 but still sets the flag. The plain mutable run before it
  // must be silent, because the check below covers both.
  front_end_settings.embedded_cplusplus = 1;
  EXPECT_TRUE(Specifiers("mutable", member).specifier_flags & dsf_mutable);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe881]"});
}

TEST_F(StorageClasses, AutoAsATypeSpecifierGetsAPlaceholder) {
  Start(ld_ansi_c);
  front_end_settings.auto_type = 1;
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  // With int present auto keeps its old meaning as a storage class, even though it may now also be
  // a type.
  decl_parse_state& storage = Specifiers("auto int x;", kDeclaration);
  EXPECT_EQ(storage.specified_storage_class, dsc_auto);
  EXPECT_EQ(Skipped(storage)->kind, tk_integer);
  // With no other type auto becomes the type: no storage class is recorded, and the placeholder
  // stands in as the specifier type.
  decl_parse_state& deduced = Specifiers("auto x = 1;", kDeclaration);
  EXPECT_EQ(deduced.specified_storage_class, dsc_none);
  ASSERT_NE(deduced.auto_placeholder, nullptr);
  EXPECT_EQ(deduced.specifier_type, deduced.auto_placeholder);
  EXPECT_TRUE(type_is_auto_placeholder(deduced.specifier_type));
  EXPECT_TRUE(Messages().empty());
  // With auto no longer allowed as a storage class, it can only be a type, and it then conflicts
  // with the int before it.
  front_end_settings.auto_storage = 0;
  Specifiers("int auto x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe1598]"});
}

}  // namespace
