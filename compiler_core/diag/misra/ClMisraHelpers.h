// The bounds and the word "required" of the MISRA C rule options: rules 1 to 127 of
// MISRA C:1998, and the chapters 1 to 21 with their rule counts of MISRA C:2004.
#pragma once

#include "compiler_core/diag/cmdline/ClNumberRange.h"

class ClMisrac1998Helper final : public ClNumberRange::TyHelper {
 public:
  void ParseWord(const std::string& word, ClNumberRange& set) const override;
  uint32_t First() const override { return 1; }
  uint32_t Last() const override { return 127; }
};

class ClMisrac2004Helper final : public ClNumberPairRange::TyHelper {
 public:
  void ParseWord(const std::string& word, ClNumberPairRange& set) const override;
  uint32_t FirstChapter() const override { return 1; }
  uint32_t LastChapter() const override { return 21; }
  uint32_t FirstRule(uint32_t) const override { return 1; }
  // 0 for a chapter outside 1 to 21.
  uint32_t LastRule(uint32_t chapter) const override;
};
