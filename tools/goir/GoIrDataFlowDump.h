// The text of a function's data flow for --goir-dump=df: per block what it may read and write,
// what it writes first, what is dead at its end, what its indirect accesses reach and its
// merge definitions, each as variables named by serial.
#pragma once

#include <string>

class GoFunctionImpl;

// Brings the data flow up to date first; a function without control flow has none.
std::string GoIrDataFlowText(GoFunctionImpl& function);
