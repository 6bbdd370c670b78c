// C name lookup through the identifier chains: the innermost declaration of the name space
// asked for, the innermost declaration scope alone, one file scope, and the symbol kept in the
// locator for the same token.
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"
#include "compiler_core/diag/MsConsoleException.h"

#include <gmock/gmock.h>

#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"

namespace {

// Declares names, by parsing source text or by entering symbols directly, and checks which
// declaration each kind of lookup finds. A lookup stores its result in the locator and a later one
// with that locator returns it again, so every independent question starts with a fresh
// LocatorFor. TypeOf turns the symbol into the text of its type, which tells two variables of one
// name apart.
class NameLookup : public EntityFixture {
protected:
  static id_locator LocatorFor(const char* name) {
    id_locator locator = locator_template;
    find_or_enter_identifier(name, std::strlen(name), &locator.identifier);
    return locator;
  }
  // Gives "(none)" for null and for symbols that aren't variables, so value.variable is read only
  // where it is valid.
  static std::string TypeOf(symbol_entry* symbol) {
    return symbol && symbol->kind == sk_variable ? Describe(symbol->value.variable->type) : "(none)";
  }
};

TEST_F(NameLookup, InnerDeclarationsHideOuterOnesUntilTheirBlockCloses) {
  Mode(ld_ansi_c);
  FileDeclarations("int n;");
  OpenBody();
  Source("double n;");
  ReadBlockDeclarations();
  id_locator locator = LocatorFor("n");
  EXPECT_EQ(TypeOf(lookup_locator_in_scopes(&locator, 0)), "double");
  EXPECT_EQ(locator.specific_symbol, Visible("n"));
  id_locator innermost = LocatorFor("n");
  EXPECT_EQ(TypeOf(curr_scope_id_lookup(&innermost, 0)), "double");
  id_locator at_file_scope = LocatorFor("n");
  // Asks the file scope directly, so the inner double doesn't hide the int although its block is
  // still open.
  EXPECT_EQ(TypeOf(lookup_in_scope(il_header.file_scope, &at_file_scope, 0)), "int");
  pop_scope();
  id_locator after = LocatorFor("n");
  EXPECT_EQ(TypeOf(lookup_locator_in_scopes(&after, 0)), "int");
  // The locator keeps what it found for its token.
  EXPECT_EQ(TypeOf(lookup_locator_in_scopes(&locator, 0)), "double");
  id_locator missing = LocatorFor("m");
  EXPECT_EQ(lookup_locator_in_scopes(&missing, 0), nullptr);
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Warning[Pe177]"});
}

// Both symbols named s are at depth 0, so nesting can't decide between them; only lo_tag does.
TEST_F(NameLookup, TagsHaveTheirOwnNameSpaceInC) {
  Mode(ld_ansi_c);
  symbol_entry* tag = enter_symbol_by_name("s", 1, sk_class_or_struct, 0);
  FileDeclarations("int s;");
  id_locator ordinary = LocatorFor("s");
  EXPECT_EQ(TypeOf(lookup_locator_in_scopes(&ordinary, 0)), "int");
  id_locator as_tag = LocatorFor("s");
  EXPECT_EQ(lookup_locator_in_scopes(&as_tag, lo_tag), tag);
  id_locator current = LocatorFor("s");
  EXPECT_EQ(curr_scope_id_lookup(&current, lo_tag), tag);
}

TEST_F(NameLookup, TheInnermostScopeLookupTakesOnlyItsOwnOptions) {
  Mode(ld_ansi_c);
  id_locator locator = LocatorFor("n");
  // This lookup is confined to the innermost scope anyway and refuses the option with an internal
  // error, thrown as an exception.
  EXPECT_THROW(curr_scope_id_lookup(&locator, lo_current_scope), MsConsoleException);
  EXPECT_THAT(TakePrinted(), testing::HasSubstr("curr_scope_id_lookup: invalid_option"));
}

}  // namespace
