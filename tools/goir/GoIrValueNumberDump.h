// The numbers of a value-numbering run for --goir-dump=vn: the run takes the pass's place in
// the registry, and after it every statement's expression is printed with the number of its
// value (a store's: the stored value's) and the record behind that number.
#pragma once

#include <ostream>

// Installs the printing run in the pass registry for the rest of the process.
void GoIrDumpValueNumbers(std::ostream& out);
