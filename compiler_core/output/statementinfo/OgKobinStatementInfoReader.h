// Reading KOBIN statement information back: the COMMON blocks of a module by id, each
// function block with its COMMON (OgKobinStatementInfoA1), its decoding into statement
// information and its annotated dump. The input is never trusted: lengths, counts and ids
// are checked against what is there before anything is allocated, and input that ends
// inside a number, a record or an instruction stops with "Statement info record ends early".
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <tuple>
#include <vector>

#include "compiler_core/output/encoding/KbFromIndex.h"
#include "compiler_core/output/statementinfo/OgStatementInfo.h"
#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/GeRcPtr.h"

class DiSourceLineSequence;

// The parameters of the programs of a COMMON block; the default instance holds the ones the
// writer uses.
class OgKobinStatementInfoCommon : public GeRcObjectShare {
 public:
  static const OgKobinStatementInfoCommon& Default();
  // The largest address advance, in code units, a special opcode can carry.
  std::uint32_t MaxSpecialAdvance() const;


  std::uint32_t version = 1;
  std::uint32_t codeFactor = 0;
  std::int32_t lineBase = 0;
  std::uint32_t lineRange = 5;
  std::int32_t startColumnBase = -8;
  std::uint32_t startColumnRange = 17;
  std::int32_t endColumnBase = -20;
  std::uint32_t endColumnRange = 41;
  std::uint8_t opcodeBase = 14;
  std::vector<std::uint8_t> operandCounts;

  // Field by field in declaration order, the operand counts last.
  auto Fields() const {
    return std::tie(version, codeFactor, lineBase, lineRange, startColumnBase, startColumnRange, endColumnBase,
                    endColumnRange, opcodeBase, operandCounts);
  }
};

inline bool operator==(const OgKobinStatementInfoCommon& a, const OgKobinStatementInfoCommon& b) {
  return a.Fields() == b.Fields();
}
inline auto operator<=>(const OgKobinStatementInfoCommon& a, const OgKobinStatementInfoCommon& b) {
  return a.Fields() <=> b.Fields();
}

// The encoded statement information of one function with its COMMON block.
class OgKobinStatementInfoA1 {
 public:
  // Every index stands for no object: what the dump decodes with.
  class NullFromIndices final : public OgKobinStatementInfoReaderFromIndices {
   public:
    PaSymbol* Symbol(std::uint32_t) const override { return nullptr; }
    PaType* Type(std::uint32_t) const override { return nullptr; }
  };

  // With checkPositions a step that starts at the end of the source throws std::range_error.
  OgStatementInfo Decode(const OgKobinStatementInfoReaderFromIndices& indices, const DiSourceLineSequence* lines,
                         bool checkPositions) const;
  void Dump(std::ostream& out, const DiSourceLineSequence* lines) const;

  GeRcPtr<OgKobinStatementInfoCommon> common;
  std::uint32_t codeSize = 0;  // in bytes
  // The function field, the flags, the overlay index, the source range and the program.
  std::vector<std::uint8_t> data;
};

class OgKobinStatementInfoReader {
 public:
  // One record after its tag: the LEB128 length, then the payload. Nothing for a COMMON block.
  std::optional<OgKobinStatementInfoA1> ReadRecord(std::istream& in);
  std::optional<OgKobinStatementInfoA1> ReadPayload(const std::vector<std::uint8_t>& payload);

  // COMMON blocks by id; null for ids not seen.
  const std::vector<GeRcPtr<OgKobinStatementInfoCommon>>& Commons() const { return commons_; }

 private:
  void ReadCommon(class KbByteCursor& in);
  OgKobinStatementInfoA1 ReadFunction(KbByteCursor& in) const;

  std::vector<GeRcPtr<OgKobinStatementInfoCommon>> commons_;
};
