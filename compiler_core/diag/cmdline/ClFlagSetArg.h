// An option whose parameter is a set of flag characters from a fixed table, such as {c, n, l}.
#pragma once

#include "compiler_core/diag/cmdline/ClArg.h"

#include <map>

class ClFlagSetArg : public ClArgSinglePara {
public:
  struct Flag {
    char character;  // 0 ends the table
    const char* description;
  };

  // The table is the caller's and must outlive the option.
  ClFlagSetArg(const char* longName, char alias, const Flag* table, const char* help, bool mustBeNonEmpty);

  // Whether the character of table record i was given.
  bool IsSet(size_t i) const { return flags_.at(table_[i].character); }
  void SetValue(const std::string& text) override;
  // "{" and the flag characters in ascending order, "}".
  std::string ParameterName() const override;
  // The help text, then each flag with its description.
  std::string Help() const override;

private:
  const Flag* table_;
  std::map<char, bool> flags_;
  std::string help_;
  bool mustBeNonEmpty_;
};
