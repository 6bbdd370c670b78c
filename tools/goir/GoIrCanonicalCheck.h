// The canonical-form rule of the IR verifier: once a function is canonicalised, none of its
// statements holds a node of the kinds that only the IR builder makes (greater than, less or
// equal, bit-field accesses, the increments and compound assignments of bit-fields, commas,
// conditionals and their alternatives, the logical operators, member addresses and statement
// expressions). Conditional formation makes the conditionals the back end wants: once it has
// run they and their alternatives belong. One line per node found.
#pragma once

#include <string>
#include <vector>

class GoFunction;

std::vector<std::string> GoIrCanonicalFindings(const GoFunction& function, bool conditionalsFormed);
