// Location expressions as KOBIN location code: DWARF stack-machine operations, this system's
// frame-address operation, and loads from other memory spaces with the space in the code.
#pragma once

#include <cstdint>

#include "compiler_core/debuginfo/locexpr/OgLocationNodes.h"
#include "compiler_core/output/encoding/ByteVector.h"

class ElfResourceIndexTranslator;

namespace OgKobinLocationExpr1 {

class Writer : public OgLocationExprVisitor {
 public:
  // Settings word: bit 0 immediate space (registers as reg/regx, the space of a load as a
  // byte in the code), bit 3 frame 0 as call_frame_cfa, bits 4 to 11 the load size that
  // needs no size byte.
  static void Write(const OgLocationExprRef& expression, ByteVector& out, const ElfResourceIndexTranslator* translator,
                    std::uint32_t settings);
  // Immediate space, default size 4, frame 0 as fbreg 0, resource indices as register numbers.
  static void WriteDefault(const OgLocationExprRef& expression, ByteVector& out);

  void Visit(const OgLocationCode* node) override;
  void Visit(const OgLocationLoad* node) override;
  void Visit(const OgLocationTrinaryOp* node) override;
  void Visit(const OgLocationBinaryOp* node) override;
  void Visit(const OgLocationUnaryOp* node) override;
  void Visit(const OgLocationFrameAddress* node) override;
  void Visit(const OgLocationLiteral* node) override;
  void Visit(const OgLocationRegister* node) override;

 private:
  Writer(ByteVector& out, const ElfResourceIndexTranslator* translator, std::uint32_t settings)
      : out_(out), translator_(translator), settings_(settings) {}

  bool ImmediateSpace() const { return settings_ & 1; }
  bool CallFrameCfa() const { return settings_ & 8; }
  std::uint8_t DefaultSize() const { return static_cast<std::uint8_t>(settings_ >> 4); }
  std::uint32_t RegisterNumber(OgCfiResourceRef resource) const;
  // breg n or bregx n, then the offset.
  void PutRegisterWithOffset(std::uint32_t number, std::int64_t offset);
  void PutLiteral(std::uint64_t value);
  // The code of an operand in a vector of its own, for jumps that must know its length.
  ByteVector Separately(const OgLocationExprRef& operand) const;

  ByteVector& out_;
  const ElfResourceIndexTranslator* translator_;
  std::uint32_t settings_;
};

}  // namespace OgKobinLocationExpr1
