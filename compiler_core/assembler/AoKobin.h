// The KOBIN expression writer: a value known at assembly time becomes a literal; anything
// else a postfix expression of KOBIN tags followed by a store tag, for the linker to compute.
#pragma once

#include "compiler_core/assembler/AoOutput.h"

class AeExprNode;
class AeExprOperator;

class AoKobin final : public AoOutput {
public:
  // Segment and symbol indexes are LEB128 numbers when set, else 16 bits.
  explicit AoKobin(bool indexInLeb128) : indexInLeb128_(indexInLeb128) {}

  using AoOutput::CodeText;
  using AoOutput::DumpExpression;
  using AoOutput::DumpExpressionLimit;
  using AoOutput::DumpLimit;
  using AoOutput::DumpOrg;
  using AoOutput::DumpRequire;
  void DumpExpression(AeExpression& expression, int32_t bits, const AeExpression* reference,
                      ByteVector& buffer) override;
  void DumpRequire(AeExpression& expression, ByteVector& buffer) override;
  void DumpLimit(const std::string& text, AeExpression& lower, AeExpression& upper, const AeExpression* reference,
                 ByteVector& buffer) override;
  void DumpOrg(AeExpression& expression, int32_t segment, ByteVector& buffer) override;
  void DumpExpressionLimit(AeExpression& expression, ByteVector& buffer) override;
  void CodeText(const ByteVector& buffer, std::string& text, const DiSourceRange& range) override;

  bool IndexInLeb128() const { return indexInLeb128_; }
  // The listing text of KOBIN code bytes: literal bytes in hexadecimal, dots for the bytes
  // the linker fills.
  static void KobinToText(std::string& text, size_t length, const uint8_t* bytes, const DiSourceRange& range,
                          bool indexInLeb128);

private:
  bool indexInLeb128_;
};

// Clears the emit flag of the operands that LOC, PRM, SFB and SFE write themselves.
void ClearOperandEmitFlags(AeExprNode* node);
// Writes the tree in postfix; `reference` is the location a location-counter value is
// relative to.
void DumpTree(AeExprNode* node, const AeExpression* reference, ByteVector& buffer, bool indexInLeb128);
