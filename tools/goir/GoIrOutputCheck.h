// The output-readiness rule of the IR verifier, run before goirc hands the functions to the
// optimizer's output: no expression of a kind the output has no tree for, and no floating
// compare still reversed unless the program allows it. One line per node found.
#pragma once

#include <string>
#include <vector>

class GoFunctionImpl;

std::vector<std::string> GoIrOutputFindings(const GoFunctionImpl& function);
