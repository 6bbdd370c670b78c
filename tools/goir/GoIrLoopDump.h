// The text of a function's loops for --goir-dump=loops: per loop its header, its exits, its
// counter with step and range, the trip count or its bound, whether the body surely runs or
// the test that decides it, and the exit and final values, from a fresh loop analysis.
#pragma once

#include <string>

class GoFunctionImpl;

// Brings control and data flow up to date first; a function without control flow, or one
// laid out as a single list of roots by the final passes, has none.
std::string GoIrLoopText(GoFunctionImpl& function);
