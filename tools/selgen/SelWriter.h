// Writes the generated table of a grammar: a header with the terminal and goal numbers and the
// table's names, and a source with the automaton, the descriptor and the grammar listing.
#pragma once

#include "tools/selgen/SelAutomaton.h"
#include "tools/selgen/SelRegisters.h"

#include <ostream>
#include <string>

namespace selgen {

struct Output {
  std::string name;        // the table's name: k<name>Descriptor, k<name>Automaton, ...
  std::string headerPath;  // as the source includes it
};

struct SourceCounts {
  int classMaps = 0;
  int goalRows = 0;
};

void WriteHeader(std::ostream& out, const Grammar& grammar, const Output& output);
SourceCounts WriteSource(std::ostream& out, const Grammar& grammar, const Automaton& automaton,
                         const RegisterDescription& registers, const Output& output);

}  // namespace selgen
