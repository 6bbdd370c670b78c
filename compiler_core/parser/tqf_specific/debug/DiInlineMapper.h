// The state kept while one inlined body is copied: the call being inlined, the instance base
// added to the copies' instance numbers, the statements standing for the inlined call and its
// continuation, and a cache so that a step asked for twice maps to one copy.
#pragma once

#include "compiler_core/parser/tqf_specific/debug/DiStep.h"

#include <map>
#include <utility>

class DiInlineMapper {
public:
  // For inlining the body of `function` at `call` (which may be null).
  static DiInlineMapper* ForCall(const DiCallPoint* call, uint32_t instanceBase, PaSymbol* function);
  // For copying the inlined call that `statement` stands for again (unrolling).
  static DiInlineMapper* ForInlinedCall(const DiStatement* statement, uint32_t instanceOffset);

  DiInlineMapper(const DiInlineMapper&) = delete;
  DiInlineMapper& operator=(const DiInlineMapper&) = delete;

  const DiSourceStep* Map(const DiSourceStep* step, PaSymbol* callee);
  bool IsActiveFor(const DiSourceStep* step) const { return step && (inlinedCall_ || call_); }

  const DiCallPoint* CallPoint() const { return call_; }
  const DiStatement* InlinedCallStatement() const { return inlinedCall_; }
  const DiStatement* Continuation() const { return continuation_; }

private:
  DiInlineMapper(const DiCallPoint* call, uint32_t instanceBase, uint8_t mode)
      : call_(call), instanceBase_(instanceBase), mode_(mode) {}
  // Nested inlining: both statements become copies inside instance `instance`.
  void Wrap(uint32_t instance);

  const DiCallPoint* call_;
  uint32_t instanceBase_;
  uint8_t mode_;
  // Keyed by the step and the callee; the copies live on after the mapper.
  std::map<std::pair<const DiSourceStep*, const PaSymbol*>, const DiSourceStep*> cache_;
  const DiStatement* inlinedCall_ = nullptr;
  const DiStatement* continuation_ = nullptr;
};
