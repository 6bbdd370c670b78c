// Declaring symbols: their order in the identifier chains, the hiding rules of C and C++, and
// the messages for names that may not be declared again.
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Declares symbols in scopes opened by hand and checks where each one ends up. An accepted name is
// placed on its identifier's active chain, where the front entry is the one found first; a refused
// one is still returned but carries sfa_not_entered and stays off the chain. Start comes first in
// every test because it selects the dialect, and with it the hiding rules. Messages are read
// either as composed texts, for which RecordTexts must have been called, or as printed output.
class Declaring : public ScopeFixture {};

TEST_F(Declaring, AnInnerNameGoesAheadOfTheOuterOneAndLeavesWhenItsBlockCloses) {
  Start(ld_ansi_c);
  RecordTexts();
  symbol_entry* outer = DeclareVariable("x", At(1, 5), 3);
  OpenFunction("f");
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  symbol_entry* inner = DeclareVariable("x", At(3, 9));
  EXPECT_THAT(ActiveChain("x"), ElementsAre(inner, outer));
  pop_scope();
  EXPECT_THAT(ActiveChain("x"), ElementsAre(outer));
  // The block's variable is dropped altogether when the scope is popped; it is not moved to the
  // inactive chain.
  EXPECT_EQ(Name("x")->inactive, nullptr);
}

TEST_F(Declaring, InCATagAndAVariableOfOneNameLiveInDifferentNameSpaces) {
  Start(ld_ansi_c);
  symbol_entry* tag = DeclareClass("s", At(1, 8));
  symbol_entry* variable = DeclareVariable("s", At(2, 5), 3);
  // Neither hides the other, so both stay on the chain without an error, the later declaration in
  // front.
  EXPECT_THAT(ActiveChain("s"), ElementsAre(variable, tag));
  EXPECT_EQ(NewErrors(), 0u);
}

TEST_F(Declaring, InCPlusPlusTheVariableHidesTheClassWhicheverComesFirst) {
  Start(ld_cplusplus);
  symbol_entry* first_class = DeclareClass("s", At(1, 8));
  symbol_entry* first_variable = DeclareVariable("s", At(2, 5), 3);
  EXPECT_THAT(ActiveChain("s"), ElementsAre(first_variable, first_class));
  symbol_entry* t_variable = DeclareVariable("t", At(3, 5), 3);
  symbol_entry* t_class = DeclareClass("t", At(4, 8));
  // The class was declared last and still stands behind the variable: in C++ the kind of symbol
  // decides this order, not the order of declaration.
  EXPECT_THAT(ActiveChain("t"), ElementsAre(t_variable, t_class));
  EXPECT_EQ(NewErrors(), 0u);
}

TEST_F(Declaring, ASecondDeclarationInOneScopeIsReportedAndNeverFound) {
  Start(ld_ansi_c);
  source_file_entry* file = SourceFile("t.c", "\nint x;\nint x;\n", 1);
  close_source_file(file, 3);
  symbol_entry* first = Declare(sk_variable, "x", At(2, 5));
  symbol_entry* second = Declare(sk_variable, "x", At(3, 5));
  EXPECT_THAT(FoldedText(Printed()),
              HasSubstr("\"t.c\",3 Error[Pe101]: \"x\" has already been declared in the current scope (at line 2)"));
  EXPECT_TRUE(second->flags_a & sfa_not_entered);
  EXPECT_THAT(ActiveChain("x"), ElementsAre(first));
  // The scope's own lookup table keeps the first symbol too, so the refused one cannot be found by
  // either route.
  EXPECT_EQ(find_member_in_template_table(pointers_block_of(scope_stack[0]), Name("x")), first);
}

TEST_F(Declaring, TwoTypeNamesOfOneScopeConflictAsTypeNames) {
  Start(ld_ansi_c);
  RecordTexts();
  Declare(sk_type, "T", At(1, 13));
  Declare(sk_type, "T", At(2, 13));
  // Two type names get a message of their own in place of the general one about a name already
  // declared in the scope.
  EXPECT_THAT(Composed(), ElementsAre("invalid redeclaration of type name %nod"));
}

TEST_F(Declaring, AQuietLinkOfAConflictingNameSaysNothingAndLinksItAllTheSame) {
  Start(ld_ansi_c);
  symbol_entry* first = Declare(sk_variable, "x", At(1, 5));
  symbol_entry* second = make_symbol(sk_variable, Name("x"), At(2, 5));
  // Linking directly skips the conflict check that Declare makes: the second x is neither reported
  // nor refused, and it now hides the first.
  link_symbol_in_current_scope(second);
  EXPECT_EQ(Printed(), "");
  EXPECT_THAT(ActiveChain("x"), ElementsAre(second, first));
}

TEST_F(Declaring, ANameOfAnEnclosingConditionMayNotBeDeclaredAgainEvenQuietly) {
  Start(ld_cplusplus);
  OpenFunction("f");
  push_scope_of_kind(sk_condition, -1, nullptr, nullptr);
  symbol_entry* condition_name = Declare(sk_variable, "c", At(2, 12));
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  // The final argument asks for silence. It suppresses only the message; the symbol is refused and
  // marked exactly as in the loud case below.
  symbol_entry* quiet = Declare(sk_variable, "c", At(3, 9), -2, true);
  EXPECT_TRUE(quiet->flags_a & sfa_not_entered);
  EXPECT_EQ(NewErrors(), 0u) << Printed();
  symbol_entry* loud = Declare(sk_variable, "c", At(4, 9));
  EXPECT_TRUE(loud->flags_a & sfa_not_entered);
  EXPECT_THAT(FoldedText(Printed()), HasSubstr("Error[Pe704]: \"c\", declared in condition, may not be redeclared in this scope"));
  // Neither attempt changed the chain, so the name from the condition is still the one found
  // inside the block.
  EXPECT_THAT(ActiveChain("c"), ElementsAre(condition_name));
}

TEST_F(Declaring, ANameLinkedIntoAnEnclosingScopeStaysBehindTheInnerOnes) {
  Start(ld_ansi_c);
  OpenFunction("f");
  // Saved before the block is pushed, since scope_depth then moves on to the block.
  int32_t body_depth = scope_depth;
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  symbol_entry* inner = Declare(sk_variable, "x", At(3, 9));
  symbol_entry* enclosing = Declare(sk_variable, "x", At(4, 9), body_depth);
  // The chain is ordered by scope depth and not by time: the x declared later belongs to the
  // function body, so it goes behind the block's x.
  EXPECT_THAT(ActiveChain("x"), ElementsAre(inner, enclosing));
}

TEST_F(Declaring, AMemberFunctionNamedLikeItsClassMustBeAConstructor) {
  Start(ld_cplusplus);
  symbol_entry* class_symbol = DeclareClass("C", At(1, 7));
  push_scope_of_kind(sk_class, -1, class_symbol->value.type, nullptr);
  symbol_entry* member = Declare(sk_member_function, "C", At(2, 8));
  EXPECT_TRUE(member->flags_a & sfa_not_entered);
  EXPECT_THAT(FoldedText(Printed()), HasSubstr("Error[Pe405]: member function with the same name as its class must be a constructor"));
  // A data member of a class without constructors may share the class's name.
  symbol_entry* field = make_symbol(sk_field, Name("C"), At(3, 7));
  // This symbol does not come from Declare, so its membership and its class are filled in by hand
  // before it is entered.
  field->flags_a |= sfa_class_member;
  field->parent = class_symbol->value.type;
  enter_and_link_symbol(field, scope_depth, false);
  EXPECT_FALSE(field->flags_a & sfa_not_entered);
  // The allowance covers the nonstatic data member only; a static one with the class's name is
  // refused.
  symbol_entry* other = Declare(sk_static_data_member, "C", At(4, 14));
  EXPECT_TRUE(other->flags_a & sfa_not_entered);
  EXPECT_THAT(FoldedText(Printed()), HasSubstr("Error[Pe280]: declaration of a member with the same name as its class"));
}

TEST_F(Declaring, AClassMemberLinkedWithoutAScopeGoesToItsClassAndTheInactiveChain) {
  Start(ld_cplusplus);
  symbol_entry* class_symbol = DeclareClass("C", At(1, 7));
  symbol_entry* member = make_symbol(sk_field, Name("m"), At(2, 7));
  member->flags_a |= sfa_class_member;
  // Flag and parent must be set before linking, because with no scope given they are what leads
  // the symbol to its class.
  member->parent = class_symbol->value.type;
  link_symbol_without_scope(member);
  EXPECT_EQ(Name("m")->active, nullptr);
  EXPECT_EQ(Name("m")->inactive, member);
  scope_pointers_block* block = &class_symbol->word2.class_info->pointers;
  EXPECT_EQ(block->first_symbol, member);
  // The member is both on the class's list and in its lookup table, so later searches in the class
  // find it without any scope being open.
  EXPECT_EQ(find_member_in_template_table(block, Name("m")), member);
  remove_symbol(member);
  EXPECT_EQ(Name("m")->inactive, nullptr);
}

TEST_F(Declaring, AfterTheFileScopeIsWrappedUpEveryUnscopedSymbolIsInactive) {
  Start(ld_ansi_c);
  symbol_entry* before = make_symbol(sk_macro, Name("M"), At(1, 9));
  link_symbol_without_scope(before);
  EXPECT_EQ(macro_symbol_of_identifier(Name("M")), before);
  // From here on a symbol linked without a scope goes to the inactive chain. The lookup of macros
  // finds it there as well, as the last check shows.
  symbol_table_closed = true;
  symbol_entry* after = make_symbol(sk_macro, Name("N"), At(2, 9));
  link_symbol_without_scope(after);
  EXPECT_EQ(Name("N")->active, nullptr);
  EXPECT_EQ(macro_symbol_of_identifier(Name("N")), after);
}

TEST_F(Declaring, ALocalThatHidesAFunctionParameterIsAWarningInC) {
  Start(ld_ansi_c);
  RecordTexts();
  OpenFunction("f");
  symbol_entry* parameter = DeclareVariable("p", At(1, 12));
  // Marked after it is declared: the flag is what tells a parameter from an ordinary local when
  // the next p is checked against it.
  parameter->word2.flag_byte |= vsm_parameter;
  symbol_entry* local = Declare(sk_variable, "p", At(2, 7));
  // The message is only a warning, so the local is entered and hides the parameter.
  EXPECT_FALSE(local->flags_a & sfa_not_entered);
  EXPECT_THAT(Composed(), testing::Contains("declaration of %sq hides function parameter|p"));
}

TEST_F(Declaring, ALocalVariableHiddenInANestedBlockIsRemarkedOn) {
  Start(ld_cplusplus);
  RecordTexts();
  // Switched on before the variables are declared, because the message about hiding is a remark.
  MsConsole::Instance().SetRemarksEnabled(true);
  OpenFunction("f");
  DeclareVariable("v", At(2, 7));
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  DeclareVariable("v", At(3, 9));
  EXPECT_THAT(Composed(), ElementsAre("declaration hides %nd"));
}

TEST_F(Declaring, RegisteredKeywordsAreFoundByTheirIdentifier) {
  Start(ld_ansi_c);
  symbol_entry* keyword = register_keyword(42, "while");
  EXPECT_EQ(keyword_symbol_of_identifier(Name("while")), keyword);
  EXPECT_EQ(keyword->value.token_code, 42);
  // A scope number of -1 ties the keyword to no scope that a declaration could open or close.
  EXPECT_EQ(keyword->scope_number, -1);
}

TEST_F(Declaring, BadLinksAreInternalErrors) {
  Start(ld_ansi_c);
  symbol_entry* nameless = make_symbol(sk_variable, nullptr, At(1, 1));
  // StopText runs the call and returns the text of the internal error that stops it, so each bad
  // link can be checked in turn within one test.
  EXPECT_THAT(StopText([&] { link_symbol_without_scope(nameless); }),
              HasSubstr("link_symbol_into_symbol_table: NULL or error header"));
  // This symbol has a proper name; its kind alone makes the link fail.
  symbol_entry* external = make_symbol(sk_extern_variable, Name("e"), At(1, 1));
  EXPECT_THAT(StopText([&] { link_symbol_into_symbol_table(external, -1, false); }),
              HasSubstr("link_symbol_into_symbol_table: bad symbol kind"));
  // Made but never linked, so there is no chain from which it could be taken off.
  symbol_entry* stray = make_symbol(sk_variable, Name("s"), At(1, 1));
  EXPECT_THAT(StopText([&] { unlink_symbol_from_symbol_table(stray); }),
              HasSubstr("unlink_symbol_from_symbol_table: cannot find symbol entry"));
  // The test pushes no scope, so depth 5 lies beyond the scopes that are open.
  EXPECT_THAT(StopText([&] { add_symbol_to_scope_list(5, stray, nullptr); }),
              HasSubstr("add_symbol_to_scope_list: bad scope depth"));
}

}  // namespace
