// A walk over the pragmas attached to a symbol's declaration, in the order they were written:
// each pragma has its name and its position; a text pragma its whole text, a numeric one (a
// target pragma with arguments) its arguments, each with its position and value.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstddef>
#include <cstdint>
#include <string>

class PaSymbolPragmaIterator {
public:
  virtual ~PaSymbolPragmaIterator() = default;
  virtual std::string Name() const = 0;
  virtual std::string Content() const = 0;
  virtual DiSourcePosition Position() const = 0;
  virtual bool AtEnd() const = 0;
  virtual void Next() = 0;
  virtual bool IsNumeric() const = 0;
  virtual size_t ArgumentCount() const = 0;
  virtual DiSourcePosition ArgumentPosition(size_t index) const = 0;
  // The argument's value; false when it is no constant of that kind, with the front end's
  // error at the argument when `report` is set.
  virtual bool UnsignedIntegerValue(size_t index, uint64_t& value, bool report) const = 0;
  virtual bool SignedIntegerValue(size_t index, int64_t& value, bool report) const = 0;
};
