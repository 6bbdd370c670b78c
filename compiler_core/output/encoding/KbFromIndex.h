// The way back from the KOBIN indices of a record to the objects they stand for, as a reader
// of statement or call-frame information needs it; the inverse of KbToIndex.
#pragma once

#include <cstdint>

class PaSymbol;
class PaType;

class KbFromSymbolIndex {
 public:
  virtual ~KbFromSymbolIndex() = default;
  virtual PaSymbol* Symbol(std::uint32_t index) const = 0;
};

class KbFromTypeIndex {
 public:
  virtual ~KbFromTypeIndex() = default;
  virtual PaType* Type(std::uint32_t index) const = 0;
};

class KbFromIndex : public virtual KbFromSymbolIndex, public virtual KbFromTypeIndex {};

// What the statement-information decoder is given.
using OgKobinStatementInfoReaderFromIndices = KbFromIndex;
