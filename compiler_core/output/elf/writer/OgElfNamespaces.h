// Namespaces in the debug units: the order the units of namespaces are kept in, and the
// namespace entries a unit opens and ends as its current namespace changes.
#pragma once

#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

// No namespace (the global one) first; then by name, innermost first, and on equal names by the
// enclosing namespaces the same way, one without an enclosing namespace before one with.
// Records of one namespace compare equal.
struct OgElfNamespaceLess {
  bool operator()(PaNamespace a, PaNamespace b) const;
};

// Ends the namespace entries of `from` that `to` is not inside of, innermost first, and opens
// those of `to` that are not open yet, outermost first. Either may be none.
void OgElfSwitchNamespace(ElfDebugInfoWriter::CompilationUnit& unit, PaNamespace from, PaNamespace to);
