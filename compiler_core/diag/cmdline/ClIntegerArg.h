// An integer option with bounds and an optional fixed base, and the integer parser it uses.
#pragma once

#include "compiler_core/diag/cmdline/ClArg.h"

#include <cstdint>
#include <ios>

// Reads one 32-bit integer that must fill the whole text and lie within [least, greatest];
// with no base flag the base follows the text's prefix ("0x" hexadecimal, "0" octal).
// Throws std::invalid_argument with "Expected ... integer ...: 'text'" otherwise; never clamps.
int32_t ParseInteger(const std::string& text, int32_t least, int32_t greatest, std::ios::fmtflags baseFlags);

class ClIntegerArg : public ClArgSinglePara, public ClSimpleHelp {
public:
  ClIntegerArg(const char* longName, char alias, const char* parameterName, const char* help, int32_t least,
               int32_t greatest, std::ios::fmtflags baseFlags = std::ios::fmtflags())
      : ClArgSinglePara(longName, alias, true, true),
        ClSimpleHelp(parameterName, help),
        least_(least),
        greatest_(greatest),
        baseFlags_(baseFlags & std::ios::basefield) {}

  // Defined only when WasGiven().
  int32_t Value() const { return value_; }
  void SetValue(const std::string& text) override { value_ = ParseInteger(text, least_, greatest_, baseFlags_); }
  bool SameValue(const ClOccurrence& occurrence) const override;

private:
  int32_t least_;
  int32_t greatest_;
  std::ios::fmtflags baseFlags_;
  int32_t value_ = 0;
};
