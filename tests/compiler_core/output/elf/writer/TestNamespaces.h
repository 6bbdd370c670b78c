// Namespaces for the tests of the debug units: front-end namespace records declared at file
// scope or inside each other, kept alive by the holder.
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <deque>

class TestNamespaces {
public:
  TestNamespaces() { fileScope_.kind = sk_file; }

  // A namespace declared in `in` (none: at file scope); a null name makes an unnamed one.
  PaNamespace Declare(const char* name, PaNamespace in = {}) {
    namespace_entry& entry = entries_.emplace_back();
    entry.header.name = name;
    entry.header.parent_scope = in.entry ? in.entry->scope : &fileScope_;
    il_scope& members = scopes_.emplace_back();
    members.kind = sk_namespace;
    members.assoc = &entry;
    entry.scope = &members;
    return {&entry};
  }

private:
  il_scope fileScope_{};
  std::deque<namespace_entry> entries_;
  std::deque<il_scope> scopes_;
};
