// Routines the optimizer declares for the calls it makes itself: run-time routines, and
// functions of the unit's own that it makes from the code of another.
#pragma once

#include <string>
#include <vector>

class PaFunctionSymbol;
class PaType;

// The external routine of that name declared at file scope: a prototyped routine returning
// `result` and taking `parameters` in order, unless the unit already declares an external
// routine of that name and type there (then that one). Either is known to the back end from
// then on; one that may not throw is declared as one that never throws.
PaFunctionSymbol* DeclareRoutine(const char* name, PaType* result, const std::vector<PaType*>& parameters,
                                 bool mayThrow);

// A new static routine of the unit named `name`, prototyped to return `result` and to take
// `parameters` in order; the optimizer gives it its code.
PaFunctionSymbol* DefineLocalRoutine(const std::string& name, PaType* result, const std::vector<PaType*>& parameters);
