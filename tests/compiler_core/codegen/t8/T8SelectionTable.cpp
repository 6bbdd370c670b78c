// One table object for the run.
#include "tests/compiler_core/codegen/t8/T8SelectionTable.h"

const CgGeneratedTable& T8SelectionTable() {
  static const CgGeneratedTable table(&kT8Descriptor, &kT8Automaton);
  return table;
}
