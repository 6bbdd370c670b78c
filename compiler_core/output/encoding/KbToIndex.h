// The index services of the KOBIN-encoded records: symbols (KbToSymbolIndex) and source types
// turned into the small numbers the records carry. The KOBIN module writer numbers them for
// its own records; the ELF writer's helpers number them for the records carried in vendor
// sections and write tables that resolve them.
#pragma once

#include <cstdint>

#include "compiler_core/output/encoding/KbToSymbolIndex.h"

class PaType;

class KbToTypeIndex {
 public:
  virtual ~KbToTypeIndex() = default;
  virtual std::uint32_t TypeIndex(const PaType* type) const = 0;
};

class KbToIndex : public virtual KbToSymbolIndex, public virtual KbToTypeIndex {};

// What the statement-information and call-frame writers are given.
using OgKobinStatementInfoWriterToIndices = KbToIndex;
