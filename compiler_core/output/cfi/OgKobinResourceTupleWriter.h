// The KOBIN resource tuple records of one module: where variables that live in registers are
// found. Each tuple is written the first time it is met; equal tuples share its id.
#pragma once

#include <cstdint>
#include <map>

#include "compiler_core/output/cfi/DiResourceTuple.h"
#include "compiler_core/output/encoding/ByteVector.h"

class OgKobinResourceTupleWriter {
 public:
  static constexpr std::uint8_t kRecordTag = 217;

  // namesId is the KOBIN names id of the table the tuple's resources belong to. Every element
  // must cover its whole resource: the record stores resources only.
  std::uint32_t Write(const DiResourceTuple& tuple, ByteVector& out, std::uint32_t namesId);

 private:
  std::map<DiResourceTuple, std::uint32_t> registry_;
};
