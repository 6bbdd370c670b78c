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

// path with the variable's folder at its start written as the variable
// ("$PROJ_DIR$/src/main.c"); false, path unchanged, when no expander knows the
// variable or the path does not lie in its folder.
bool IfReverseExpandSingleArgVars(std::string& path, const std::string& variable);

// The worst score of IfMakeRelativePath: the variable cannot reach the path.
inline constexpr int kIfUnreachablePathScore = 1 << 30;

// path spelled from the variable's folder ("$PROJ_DIR$/../lib/x.c"); score
// counts the levels it climbs out of that folder, so a lower score is the
// nearer base. With insideOnly a path outside the folder is not reached. A path
// the variable does not reach (unknown variable, relative path, outside with
// insideOnly) comes back unchanged with kIfUnreachablePathScore.
std::string IfMakeRelativePath(const std::string& path, const std::string& variable, bool insideOnly, int& score);
