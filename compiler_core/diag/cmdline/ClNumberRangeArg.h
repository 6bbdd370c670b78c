// Options whose optional parameter is a range list: plain numbers (ClNumberRangeArg) or
// chapter.rule pairs (ClNumberPairRangeArg). Given without a value they enable everything;
// repeated occurrences apply to the same set in command-line order.
#pragma once

#include "compiler_core/diag/cmdline/ClArg.h"
#include "compiler_core/diag/cmdline/ClNumberRange.h"

template <class Set>
class ClRangeArg : public ClArgSinglePara, public ClSimpleHelp {
 public:
  ClRangeArg(const char* longName, char alias, bool separateAllowed, const char* parameterName,
             const typename Set::TyHelper& helper, const char* help)
      : ClArgSinglePara(longName, alias, false, separateAllowed), ClSimpleHelp(parameterName, help), set_(helper) {}

  void SetValue(const std::string& text) override { set_.Parse(text); }
  const Set& Value() const { return set_; }

 private:
  Set set_;
};

using ClNumberRangeArg = ClRangeArg<ClNumberRange>;
using ClNumberPairRangeArg = ClRangeArg<ClNumberPairRange>;
