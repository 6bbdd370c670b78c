// The check that a common block gives every frame and resource of its names block an
// initial rule: each listed entry starts untouched, and entries still untouched when the
// block ends are reported by name.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "compiler_core/output/cfi/ACfiNamesBlock.h"
#include "compiler_core/output/cfi/CfiDirectiveReport.h"

class ACfiLineTracer {
 public:
  enum State : std::int32_t { kUndefined = 0, kConcat = 1, kDefined = 2, kUntouched = 3, kCfaBase = 4 };

  ACfiLineTracer(const std::vector<ACfiCfaRecord*>& cfas, const std::vector<ACfiResourceRecord*>& resources);
  virtual ~ACfiLineTracer() = default;

  void MarkCfaDefined(const ACfiCfaRecord& cfa);
  void MarkConcat(const ACfiResourceRecord& resource);
  // The resource and all its parts.
  void MarkUndefined(const ACfiResourceRecord& resource);
  // The resource defined, its parts undefined.
  void MarkDefined(const ACfiResourceRecord& resource);
  void MarkCfaBase(const ACfiResourceRecord& resource);
  // Whether the resource or any of its parts has had a rule.
  bool IsTouched(const ACfiResourceRecord& resource) const;
  // Reports, in name order, the frames (and resources) without an initial rule and the
  // concatenations of undefined parts; true when there is nothing to report.
  bool CheckComplete(CfiDirectiveReport& report, bool checkResources) const;

 private:
  void Set(const ACfiResourceRecord& resource, State state);
  State Of(const ACfiResourceRecord& resource) const;

  std::map<const ACfiCfaRecord*, State> cfas_;
  std::map<const ACfiResourceRecord*, State> resources_;
};
