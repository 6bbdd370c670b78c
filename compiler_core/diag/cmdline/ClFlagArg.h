// A flag option: given means true. Repeating it is harmless, and a parameter is an error.
#pragma once

#include "compiler_core/diag/cmdline/ClArg.h"

class ClFlagArg : public ClArgSinglePara, public ClSimpleHelp {
public:
  ClFlagArg(const char* longName, char alias, const char* help)
      : ClArgSinglePara(longName, alias, false, true), ClSimpleHelp(nullptr, help) {}

  bool Value() const { return value_; }
  bool MayRepeat() const override { return true; }
  // Each applied occurrence inverts the value.
  void SetValue(const std::string& text) override;

private:
  bool value_ = false;
};
