// Namespace handles: names and nesting as the writers print them, and the unit a namespace (or a
// symbol) was declared in.
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTranslationUnits.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>

namespace {

// Builds chains of namespaces, scopes and translation units by hand and checks what PaNamespace
// handles, symbols and types report about where they were declared. declare() makes an entry and
// the scope for its members, and passing that scope to the next call nests the next namespace
// inside it. The current translation unit is a global that a test may set and the destructor
// clears, so no pointer to a test's local unit is left for the next test.
class Namespaces : public ObjectsFixture {
protected:
  Namespaces() { file_scope.kind = sk_file; }
  ~Namespaces() override { curr_translation_unit = nullptr; }

  // A namespace declared in the scope (null: at file scope), with the scope of its own members.
  namespace_entry* declare(const char* name, il_scope* in) {
    // A deque does not move its elements when it grows at the end, so the entry and scope pointers
    // handed out by earlier calls stay valid.
    namespace_entry& entry = entries.emplace_back();
    entry.header.name = name;
    entry.header.parent_scope = in ? in : &file_scope;
    il_scope& members = scopes.emplace_back();
    members.kind = sk_namespace;
    // Leads from the member scope back to its namespace: a nested entry knows just its parent
    // scope and needs this link to reach the parent's entry.
    members.assoc = &entry;
    entry.scope = &members;
    return &entry;
  }
  static std::string qualified(PaNamespace space) {
    std::ostringstream text;
    space.PrintQualified(text);
    return text.str();
  }

  il_scope file_scope{};
  std::deque<namespace_entry> entries;
  std::deque<il_scope> scopes;
};

TEST_F(Namespaces, AreNamedOutermostFirstAndUnnamedOnesAsSuch) {
  namespace_entry* hw = declare("hw", nullptr);
  namespace_entry* hidden = declare(nullptr, hw->scope);
  namespace_entry* gpio = declare("gpio", hidden->scope);

  EXPECT_FALSE(PaNamespace{hw}.HasParent());
  EXPECT_EQ(PaNamespace{hw}.Parent().entry, nullptr);
  EXPECT_EQ(PaNamespace{gpio}.Parent().entry, hidden);
  EXPECT_TRUE(PaNamespace{hidden}.IsUnnamed());
  EXPECT_EQ(PaNamespace{hidden}.Name(), "<unnamed>");
  EXPECT_EQ(qualified(PaNamespace{gpio}), "hw::<unnamed>::gpio");
  EXPECT_EQ(qualified(PaNamespace{hw}), "hw");
}

TEST_F(Namespaces, KnowTheUnitTheyWereDeclaredIn) {
  source_file_entry first_file{};
  first_file.file_name = "first.cpp";
  translation_unit first{};
  first.primary_source_file = &first_file;
  translation_unit second{};
  curr_translation_unit = &first;
  symbol_entry symbol{};
  // Drawn while first is the current unit, which ties the number to that unit; drawn after the
  // switch to second, it would belong there.
  symbol.scope_number = new_entity_number();
  namespace_entry* declared = declare("n", nullptr);
  declared->header.symbol = &symbol;
  namespace_entry* without_unit = declare("m", nullptr);
  variable_entry* variable = alloc_variable(1);
  // Shares the namespace's symbol, so the variable is traced to first in the same way.
  variable->header.symbol = &symbol;
  PaSymbol* member = VariableSymbolFor(variable);

  EXPECT_FALSE(PaNamespace{declared}.IsFromOtherUnit());
  EXPECT_FALSE(IsInOtherUnit(member));
  // No record changes here; the answers turn because they compare the declaring unit with the
  // current one.
  curr_translation_unit = &second;
  EXPECT_TRUE(PaNamespace{declared}.IsFromOtherUnit());
  EXPECT_EQ(PaNamespace{declared}.UnitFileName(), "first.cpp");
  EXPECT_EQ(UnitOfSymbol(member), &first);
  EXPECT_TRUE(IsInOtherUnit(member));
  EXPECT_EQ(UnitFileName(member), "first.cpp");
  // Without a unit of its own a namespace is another unit's while there is a current one.
  EXPECT_TRUE(PaNamespace{without_unit}.IsFromOtherUnit());
  EXPECT_EQ(PaNamespace{without_unit}.UnitFileName(), "");
  curr_translation_unit = nullptr;
  EXPECT_FALSE(PaNamespace{without_unit}.IsFromOtherUnit());
}

// A type is in the namespace that declares it; a named typedef in its own, whatever it names.
TEST_F(Namespaces, OfATypeIsTheOneThatDeclaresIt) {
  namespace_entry* hw = declare("hw", nullptr);
  namespace_entry* io = declare("io", nullptr);
  type_entry* port = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  port->header.name = "port";
  port->header.parent_scope = hw->scope;
  type_entry* alias = typedef_of(port, "port_t");
  // The alias names a type declared in hw but is itself declared in io, and its own parent scope
  // decides.
  alias->header.parent_scope = io->scope;
  type_entry* global = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  // The file scope is no namespace, so the handle holds null, as it does for int.
  global->header.parent_scope = &file_scope;

  EXPECT_EQ(of(port)->Namespace().entry, hw);
  EXPECT_EQ(of(alias)->Namespace().entry, io);
  EXPECT_EQ(of(global)->Namespace().entry, nullptr);
  EXPECT_EQ(of(cached_integer_type(ik_int))->Namespace().entry, nullptr);
}

}  // namespace
