// The working values of one trip-count analysis, shared by its constant and symbolic steps.
#pragma once

#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"

#include <optional>

struct GoLoopInfoImpl::TripWork {
  GoLoopCounter* counter = nullptr;
  PaType* variableType = nullptr;
  const GoRootCvm* definition = nullptr;
  const GoExprCvm* initial = nullptr;
  const GoExprCvm* limit = nullptr;
  PaType* stopType = nullptr;
  std::optional<SsValue> step;
  bool stepIsOne = false;
  bool stepIsMinusOne = false;
  std::optional<SsValue> initConst;
  std::optional<SsValue> limitConst;
  // The counter's constant start, in its value type.
  std::optional<SsValue> startValue;
  bool entered = false;
  std::optional<SsValue> bound;
  // Made here; goes when the analysis ends.
  GoExprCvm* freshLoad = nullptr;
};
