// Location expressions as KOBIN location code: DWARF stack-machine operations, this system's
// frame-address operation, and loads from other memory spaces with the space in the code; and
// the reader that turns such code back into trees.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string_view>
#include <vector>

#include "compiler_core/output/locexpr/OgLocationCodeReader.h"
#include "compiler_core/output/locexpr/OgLocationNodes.h"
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
  using Memo = std::map<const OgLocationExpr*, ByteVector>;

  Writer(ByteVector& out, const ElfResourceIndexTranslator* translator, std::uint32_t settings, Memo& memo)
      : out_(out), translator_(translator), settings_(settings), memo_(memo) {}

  // The code of an operand; a node shared by several parents is encoded once.
  void Emit(const OgLocationExprRef& operand);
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
  Memo& memo_;
};

}  // namespace OgKobinLocationExpr1

namespace OgKobinLocationExpr {
// One operation a line: "0x04: breg7 -3 (0xfffffffd)". In KOBIN mode loads from other memory
// spaces carry the space in the code. An unknown operation, or code that ends inside an
// operation, throws std::runtime_error; the lines before it stay written.
void Dump(const std::uint8_t* begin, const std::uint8_t* end, std::ostream& out, bool kobinMode);
}  // namespace OgKobinLocationExpr

// The number formats of the dump of KOBIN location code; each leaves the stream's formatting
// as it found it.
namespace OgKobinLocationExprDump {
// "label 0x1f"
void LabelHex(std::ostream& out, std::string_view label, std::uint64_t value);
// "0x1f"
void Hex(std::ostream& out, std::uint64_t value);
// "31 (0x1f)"
void DecimalHex(std::ostream& out, std::uint64_t value);
}  // namespace OgKobinLocationExprDump

// Reads location code into trees on a stack of handles; operations that duplicate a value
// share its node. A conditional written by the writer above reads back as a conditional node.
// Errors are runtime errors; the stack stays as it was at the failing byte.
class OgKobinLocationExprReader {
 public:
  explicit OgKobinLocationExprReader(const OgKobinCfiIndices& indices) : indices_(indices) {}

  void Read(const std::uint8_t* begin, const std::uint8_t* end, bool immediateSpace, std::uint8_t addressSize = 4,
            bool littleEndian = false);
  const std::vector<OgLocationExprRef>& Stack() const { return stack_; }

 private:
  // Reads [begin, end) of the code; answers where reading stopped, which is beyond end when a
  // skip or branch left the part.
  std::int64_t ReadPart(OgLocationCodeReader& code, std::int64_t begin, std::int64_t end);
  // Answers the offset a jump goes to, or -1 when the operation does not jump.
  std::int64_t Step(OgLocationCodeReader& code, std::uint8_t op);
  void Conditional(OgLocationCodeReader& code);
  void Need(std::size_t count) const;
  OgLocationExprRef Pop();
  void PushBinary(std::int32_t op);
  void PushOffset(OgLocationExprRef base, std::int64_t offset);
  OgLocationExprRef Register(std::uint64_t number) const;
  OgLocationExprRef Frame(std::uint64_t number) const;
  std::int32_t SpaceOf(const OgLocationExprRef& literal) const;

  const OgKobinCfiIndices& indices_;
  std::vector<OgLocationExprRef> stack_;
  bool immediateSpace_ = false;
  std::int64_t length_ = 0;
  std::uint64_t steps_ = 0;
};
