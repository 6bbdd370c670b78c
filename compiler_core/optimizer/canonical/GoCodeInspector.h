// The per-node hook a target may ask canonicalisation for: it sees every expression node of
// every statement once, with the source range of the statement's marker.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"

class GoCodeInspector {
public:
  virtual ~GoCodeInspector() = default;
  virtual void Inspect(GoCvmAdapter node, const DiSourceRange& range) = 0;
};
