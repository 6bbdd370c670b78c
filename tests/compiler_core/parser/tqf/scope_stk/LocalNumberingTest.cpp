// Local entity numbering: equal names of one function numbered in order, unnamed types of
// other scopes counted, and a discarded unnamed type giving its number back.
#include "compiler_core/parser/tqf/scope_stk/local_numbering.h"
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Declares named and unnamed classes in functions, blocks and the file scope, and checks the
// discriminator each one ends up with. Both helpers number the class as they make it, so every
// call may advance a count and the order of calls fixes the expected values.
class LocalNumbering : public ScopeFixture {
protected:
  LocalNumbering() { Start(ld_cplusplus); }

  static symbol_entry* NumberedClass(const char* name) {
    symbol_entry* symbol = DeclareClass(name, At(1, 1));
    number_entity_in_scope(symbol, decl_scope_depth);
    return symbol;
  }

  static symbol_entry* UnnamedClass() {
    symbol_entry* symbol = make_symbol(sk_class_or_struct, shared_unnamed_identifier(), At(1, 1));
    symbol->value.type = alloc_type(tk_struct);
    number_entity_in_scope(symbol, decl_scope_depth);
    return symbol;
  }
};

TEST_F(LocalNumbering, LocalClassesOfOneNameAreNumberedPerFunction) {
  OpenFunction("f");
  // Two sibling blocks each declare an S; the count belongs to the function, so they get 1 and 2,
  // while T starts its own series.
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  symbol_entry* first = NumberedClass("S");
  pop_scope();
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  symbol_entry* second = NumberedClass("S");
  symbol_entry* other = NumberedClass("T");
  pop_scope();
  pop_scope();
  OpenFunction("g");
  symbol_entry* third = NumberedClass("S");
  pop_scope();
  // The scopes are closed by now, so the numbers are read from the symbols and not from the scope
  // stack.
  EXPECT_EQ(local_discriminator(first), 1);
  EXPECT_EQ(local_discriminator(second), 2);
  EXPECT_EQ(local_discriminator(other), 1);
  EXPECT_EQ(local_discriminator(third), 1);
}

TEST_F(LocalNumbering, ADiscardedUnnamedClassGivesItsNumberBack) {
  symbol_entry* first = UnnamedClass();
  symbol_entry* discarded = UnnamedClass();
  EXPECT_EQ(local_discriminator(first), 1);
  EXPECT_EQ(local_discriminator(discarded), 2);
  // The count drops from 2 to 1 and the symbol returns to 0, so the next unnamed class takes 2
  // again.
  unnumber_unnamed_entity(discarded, decl_scope_depth);
  EXPECT_EQ(local_discriminator(discarded), 0);
  EXPECT_EQ(local_discriminator(UnnamedClass()), 2);
  // Inside a function the number goes back to the function's table.
  OpenFunction("f");
  symbol_entry* local = UnnamedClass();
  EXPECT_EQ(local_discriminator(local), 1);
  unnumber_unnamed_entity(local, decl_scope_depth);
  EXPECT_EQ(local_discriminator(UnnamedClass()), 1);
}

TEST_F(LocalNumbering, OnlyNamelessTypesAndKnownKindsAreNumbered) {
  symbol_entry* named = NumberedClass("N");
  // At file scope a named class needs no number and keeps 0.
  EXPECT_EQ(local_discriminator(named), 0);
  EXPECT_THAT(StopText([&] { unnumber_unnamed_entity(named, 0); }),
              testing::HasSubstr("unnumber_unnamed_entity: symbol is not unnamed"));
  symbol_entry* routine = make_symbol(sk_routine, Name("r"), At(1, 1));
  EXPECT_THAT(StopText([&] { local_discriminator(routine); }),
              testing::HasSubstr("local_discriminator: bad symbol kind"));
}

}  // namespace
