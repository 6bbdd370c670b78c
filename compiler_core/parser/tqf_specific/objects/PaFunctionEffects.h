// What the back end may assume of a call from the routine's declaration: what
// "#pragma function_effects" says the routine leaves alone (parameters it does not read or
// write, errno and other state) and which parameter it returns, and whether it is the run-time
// routine that throws. Each helper takes a function symbol; FunctionEffects answers any symbol
// (one that is no function has none).
#pragma once

#include <array>
#include <cstdint>

class PaSymbol;

// The routine's effect bytes when its pragma said anything it leaves alone; absent otherwise
// (then a call may do anything).
struct PaFunctionEffects {
  bool present = false;
  std::array<uint8_t, 2> bytes{};
};

PaFunctionEffects FunctionEffects(const PaSymbol* symbol);
// Parameters counted from 0.
bool MayRead(PaFunctionEffects effects, uint32_t parameter);
bool MayWrite(PaFunctionEffects effects, uint32_t parameter);
bool MayTouchStateOrErrno(PaFunctionEffects effects);
bool MayTouchState(PaFunctionEffects effects);

// The routine returns its first parameter: the pragma says so, or it is a constructor or a
// destructor.
bool ReturnsFirstParameter(const PaSymbol* symbol);
// "__cxa_throw" or "__cxa_rethrow" with C linkage.
bool IsCxaThrowRoutine(const PaSymbol* symbol);
