// A walk over the pragmas attached to a symbol's declaration, in the order they were written:
// each pragma has its name, its whole text and its position.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <string>

class PaSymbolPragmaIterator {
public:
  virtual ~PaSymbolPragmaIterator() = default;
  virtual std::string Name() const = 0;
  virtual std::string Content() const = 0;
  virtual DiSourcePosition Position() const = 0;
  virtual bool AtEnd() const = 0;
  virtual void Next() = 0;
};
