// The return-value type step of phase 1: a target may want the values a function returns
// converted to another type; it says so by handing out a return-type adjuster.
#pragma once

class GoFunctionImpl;

class GoReturnTypeStep {
public:
  // Answers whether it changed the function; without an adjuster it does nothing.
  static bool Run(GoFunctionImpl& function);
};
