// The text dump of KOBIN location code: one operation a line after its offset, each operand
// in the form its operation gives it. The code may come from any file, so every operand is
// read within the expression's bounds.
#include "compiler_core/output/cfi/OgKobinLocationExpr.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "compiler_core/output/encoding/KbByteCursor.h"
#include "compiler_core/output/segments/OgSegmentConstants.h"

// Helpers of this file only; named so that no neighbour in a unity batch meets them.
namespace LocationDumpText {
namespace {

// How an operation's operands are read and printed.
enum class Operand : std::uint8_t {
  kNone, kHex1, kSigned1, kHex2, kSigned2, kHex4, kSigned4, kULebHex, kSLeb, kJump, kXDeref, kXDerefSize,
  kBregX, kBitPiece,
};

struct Operation {
  const char* name = nullptr;
  Operand operand = Operand::kNone;
};

struct OperationTable {
  Operation byCode[256];
};

constexpr OperationTable MakeOperations() {
  OperationTable table;
  auto set = [&](std::uint8_t code, const char* name, Operand operand = Operand::kNone) {
    table.byCode[code] = {name, operand};
  };
  set(0x03, "addr", Operand::kHex4);
  set(0x06, "deref");
  set(0x08, "const1u", Operand::kHex1);
  set(0x09, "const1s", Operand::kSigned1);
  set(0x0a, "const2u", Operand::kHex2);
  set(0x0b, "const2s", Operand::kSigned2);
  set(0x0c, "const4u", Operand::kHex4);
  set(0x0d, "const4s", Operand::kSigned4);
  set(0x10, "constu", Operand::kULebHex);
  set(0x11, "consts", Operand::kSLeb);
  set(0x12, "dup");
  set(0x13, "drop");
  set(0x14, "over");
  set(0x15, "pick", Operand::kHex1);
  set(0x16, "swap");
  set(0x17, "rot");
  set(0x18, "xderef", Operand::kXDeref);
  set(0x19, "abs");
  set(0x1a, "and");
  set(0x1b, "div");
  set(0x1c, "minus");
  set(0x1d, "mod");
  set(0x1e, "mul");
  set(0x1f, "neg");
  set(0x20, "not");
  set(0x21, "or");
  set(0x22, "plus");
  set(0x23, "plus_uconst", Operand::kULebHex);
  set(0x24, "shl");
  set(0x25, "shr");
  set(0x26, "shra");
  set(0x27, "xor");
  set(0x28, "bra", Operand::kJump);
  set(0x29, "eq");
  set(0x2a, "ge");
  set(0x2b, "gt");
  set(0x2c, "le");
  set(0x2d, "lt");
  set(0x2e, "ne");
  set(0x2f, "skip", Operand::kJump);
  set(0x90, "regx", Operand::kULebHex);
  set(0x91, "fbreg", Operand::kSLeb);
  set(0x92, "bregx", Operand::kBregX);
  set(0x93, "piece", Operand::kULebHex);
  set(0x94, "deref_size", Operand::kHex1);
  set(0x95, "xderef_size", Operand::kXDerefSize);
  set(0x96, "nop");
  set(0x97, "push_object_address");
  set(0x98, "call2", Operand::kSigned2);
  set(0x99, "call4", Operand::kSigned4);
  set(0x9a, "call_ref", Operand::kSigned4);
  set(0x9b, "form_tls_address");
  set(0x9c, "call_frame_cfa");
  set(0x9d, "bit_piece", Operand::kBitPiece);
  set(0xe0, "ZRN_frame", Operand::kULebHex);
  return table;
}

constexpr OperationTable kOperations = MakeOperations();
constexpr std::uint8_t kLit0 = 0x30, kReg0 = 0x50, kBreg0 = 0x70, kNumberedCount = 32;

[[noreturn]] void EndsInside(const char* text) { throw std::runtime_error(text); }

// As printf's "%#x" gives it: 0x1f, and a bare 0.
std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%#x", value);
  return text;
}

std::string SignedHex(std::int32_t value) {
  return std::to_string(value) + " (" + Hex(static_cast<std::uint32_t>(value)) + ")";
}

std::string SpaceName(std::uint8_t code) {
  return OgSegmentConstants::AsmName(CodeToSegmentType(code));
}

int OffsetDigits(std::size_t length) {
  if (length <= 0xFF) return 2;
  if (length <= 0xFFF) return 3;
  if (length <= 0xFFFF) return 4;
  return 5;
}

// The text of the operation at the cursor, its code already read.
std::string OperationText(std::uint8_t code, KbByteCursor& in, std::size_t length, bool kobinMode) {
  if (code >= kLit0 && code < kLit0 + kNumberedCount) return "lit" + std::to_string(code - kLit0);
  if (code >= kReg0 && code < kReg0 + kNumberedCount) return "reg" + std::to_string(code - kReg0);
  if (code >= kBreg0 && code < kBreg0 + kNumberedCount)
    return "breg" + std::to_string(code - kBreg0) + " " + SignedHex(std::int32_t(in.SLeb128()));
  const Operation& operation = kOperations.byCode[code];
  if (!operation.name)
    throw std::runtime_error("OgKobinLocationExpr::Dump - Unknown operation: " + std::to_string(code));
  const std::string name = operation.name;
  switch (operation.operand) {
    case Operand::kNone:
      return name;
    case Operand::kHex1:
      return name + " " + Hex(in.Byte());
    case Operand::kSigned1:
      return name + " " + SignedHex(static_cast<std::int8_t>(in.Byte()));
    case Operand::kHex2:
      return name + " " + Hex(in.U16());
    case Operand::kSigned2:
      return name + " " + SignedHex(static_cast<std::int16_t>(in.U16()));
    case Operand::kHex4:
      return name + " " + Hex(in.U32());
    case Operand::kSigned4:
      return name + " " + SignedHex(static_cast<std::int32_t>(in.U32()));
    case Operand::kULebHex:
      return name + " " + Hex(static_cast<std::uint32_t>(in.ULeb128()));
    case Operand::kSLeb:
      return name + " " + SignedHex(static_cast<std::int32_t>(in.SLeb128()));
    case Operand::kJump: {
      // Signed, so that a backward branch names a target inside the expression.
      const std::int16_t distance = static_cast<std::int16_t>(in.U16());
      const std::uint32_t after = static_cast<std::uint32_t>(length - in.Left());
      return name + " " + SignedHex(distance) + " [-> " + Hex(after + static_cast<std::uint32_t>(distance)) + "]";
    }
    case Operand::kXDeref:
      return kobinMode ? name + " " + SpaceName(in.Byte()) : name;
    case Operand::kXDerefSize: {
      const std::string size = name + " " + Hex(in.Byte());
      return kobinMode ? size + ", " + SpaceName(in.Byte()) : size;
    }
    case Operand::kBregX: {
      const std::string reg = Hex(static_cast<std::uint32_t>(in.ULeb128()));
      return name + " " + reg + ", " + SignedHex(static_cast<std::int32_t>(in.SLeb128()));
    }
    case Operand::kBitPiece: {
      const std::string size = Hex(static_cast<std::uint32_t>(in.ULeb128()));
      return name + " " + size + ", " + Hex(static_cast<std::uint32_t>(in.ULeb128()));
    }
  }
  return name;
}

}  // namespace
}  // namespace LocationDumpText

void OgKobinLocationExpr::Dump(const std::uint8_t* begin, const std::uint8_t* end, std::ostream& out,
                               bool kobinMode) {
  const std::size_t length = static_cast<std::size_t>(end - begin);
  using namespace LocationDumpText;
  const int digits = OffsetDigits(length);
  KbByteCursor in(begin, end, "OgKobinLocationExpr::Dump - Expression ends inside an operation", EndsInside);
  while (!in.AtEnd()) {
    char offset[16];
    std::snprintf(offset, sizeof offset, "0x%.*zx: ", digits, length - in.Left());
    const std::string text = OperationText(in.Byte(), in, length, kobinMode);
    out << offset << text << '\n';
  }
}
