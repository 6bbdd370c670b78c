// The controllers the target control hands to the optimizer's phases, and the small policy
// interfaces without generic answers of their own.
#pragma once

#include "compiler_core/optimizer/entry/GoCseController.h"
#include "compiler_core/optimizer/entry/GoInductionController.h"
#include "compiler_core/optimizer/entry/GoUnrollController.h"

#include <cstdint>

class GoLoopVectorizer;

class GoSwitchController {
public:
  virtual ~GoSwitchController() = default;
  virtual bool Query2(int64_t) { return false; }
};

// The integer type a target prefers switches to select on, as a basic type kind; 0 for none.
class GoSwitchAdvice {
public:
  virtual ~GoSwitchAdvice() = default;
  virtual int32_t SelectorKind() const = 0;
};

class GoTargetCodeInspector {
public:
  virtual ~GoTargetCodeInspector() = default;
  virtual void Inspect(int64_t word) = 0;
};

// The target's vectorization policy; the generic control offers none.
class GoVectorizationController {
public:
  explicit GoVectorizationController(int64_t word) : word_(word) {}
  static uint32_t CombineMasks(uint32_t a, uint32_t b) { return a & b & 15; }
  // 4 for bit 3 of the flags, down to 1 for bit 0; 0 without any.
  static int32_t WidthClass(uint32_t flags);
  int64_t Word() const { return word_; }

private:
  int64_t word_;
};

GoLoopVectorizer* GoCreateLoopVectorizer(int64_t a, int64_t b, int64_t c, int64_t d);
