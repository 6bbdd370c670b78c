// A routine definition as the default #pragma optimize step sees it: the #pragma optimize
// written before it, or the default text, is recorded in the IL as a pragma of the routine,
// where the back end reads it through the routine's symbol.
#pragma once

struct symbol_entry;

// The front end's call for each routine definition, before the rest of its pragmas are bound.
void PaRoutineOptimizePragmaStep(symbol_entry* routine);
