// The IDE framework's argument variables ("$NAME$" in a text): modules add
// expanders that answer variables; an expander is known to the framework while
// it exists, and the newest is asked first.
#pragma once

#include <string>

class IfArgVarExpander {
public:
  IfArgVarExpander();
  virtual ~IfArgVarExpander();
  IfArgVarExpander(const IfArgVarExpander&) = delete;
  IfArgVarExpander& operator=(const IfArgVarExpander&) = delete;

  // Replaces text by the variable's value and answers true when it knows the
  // variable; leaves text alone otherwise.
  virtual bool Expand(std::string& text) = 0;
};

// text holding exactly one variable, expanded by the first expander that knows
// it; false, text unchanged, when none does.
bool IfExpandSingleArgVars(std::string& text);
