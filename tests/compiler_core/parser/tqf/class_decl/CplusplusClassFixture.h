// Shared by the tests of C++ class definitions: whole C++ translation units read by the real
// declaration code, with the hooks a C++ class needs (the target's assignment memories, the
// lookup of destructor names and of names inherited through bases).
#pragma once

#include "tests/compiler_core/parser/tqf/class_decl/ClassFixture.h"

#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lookup/cplusplus_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/base_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"

#include <string>
#include <vector>

class CplusplusClassFixture : public ClassFixture {
protected:
  using Strings = std::vector<std::string>;

  // The memories the copy assignments are declared for, near only unless a test says more.
  static std::vector<uint8_t>& AssignmentMemories() {
    static std::vector<uint8_t> memories;
    return memories;
  }

  CplusplusClassFixture() {
    AssignmentMemories() = {near_memory};
    implicit_member_hooks.assignment_memory = [](size_t index, bool) {
      return index < AssignmentMemories().size() ? AssignmentMemories()[index] : uint8_t(255);
    };
    // Objects without a memory of their own live in the near memory, as the assignments do.
    special_member_hooks.default_data_memory = [] { return uint8_t(near_memory); };
    // One memory for pointers too: a class pointer converts to any other of its class.
    special_member_hooks.class_pointer_converts = [](type_entry*, qualifier_set, qualifier_set) { return true; };
    special_member_hooks.pointer_to_void_in = [](uint8_t memory) {
      qualifier_set in_memory = with_memory_attribute(empty_qualifier_set, memory);
      return make_pointer_type(qualified_type(cached_void_type(), in_memory.qualifiers, 0), false, false);
    };
    // Destructor names look up the class they name.
    generalized_identifier_lookup.lookup_name = lookup_generalized_name;
    generalized_identifier_lookup.lookup_qualifier = lookup_generalized_qualifier;
    // The names a class inherits are looked up through its bases.
    base_lookup_hooks.symbol_matches_options = cplusplus_symbol_matches_options;
    // No template is open: constants convert without dependence checks.
    fold_hooks.dependence_checks_wanted = [] { return false; };
  }
  ~CplusplusClassFixture() override {
    implicit_member_hooks = {};
    special_member_hooks.default_data_memory = nullptr;
    special_member_hooks.class_pointer_converts = nullptr;
    generalized_identifier_lookup.lookup_name = nullptr;
    generalized_identifier_lookup.lookup_qualifier = nullptr;
    base_lookup_hooks = {};
    fold_hooks.dependence_checks_wanted = nullptr;
  }

  // The text as a C++ unit, whose file scope opens in C++.
  Strings CplusplusUnit(const std::string& text) {
    language_dialect = ld_cplusplus;
    scope_stack_one_time_init();
    push_file_scope(false);
    return Unit(text, ld_cplusplus);
  }
};
