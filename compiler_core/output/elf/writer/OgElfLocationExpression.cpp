// Encoding of frame and register locations in DWARF expression operations.
#include "compiler_core/output/elf/writer/OgElfLocationExpression.h"

#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/locations/OgFrameKind.h"
#include "compiler_core/output/locations/OgVariableLocation.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

constexpr uint8_t kOpReg0 = 0x50, kOpRegx = 0x90, kOpFbreg = 0x91, kOpPiece = 0x93, kOpBitPiece = 0x9d;

// The frame base is the call frame address of the routine's stack frame, the first frame of
// its names table; offsets in any other frame cannot be told from it.
ByteVector FrameExpression(const OgVariableLocation& location) {
  ByteVector out;
  const OgFrameKind* frame = location.Frame();
  if (!frame) return out;
  const OgCfiFrameRef cfiFrame = frame->CfiFrame();
  if (!cfiFrame || cfiFrame.Index() != 0) return out;
  OgKobinPutU8(kOpFbreg, out);
  OgKobinPutSLeb128(location.FrameOffset(), out);
  return out;
}

// A piece of `bits` with no location: that part of the value is not available.
void PutEmptyPiece(uint64_t bits, ByteVector& out) {
  if (bits % 8 == 0) {
    OgKobinPutU8(kOpPiece, out);
    OgKobinPutULeb128(bits / 8, out);
  } else {
    OgKobinPutU8(kOpBitPiece, out);
    OgKobinPutULeb128(bits, out);
    OgKobinPutULeb128(0, out);
  }
}

ByteVector RegisterExpression(const DiResourceTuple& pieces, const ElfResourceIndexTranslator& registers,
                              bool littleEndian, uint32_t byteSize) {
  ByteVector out;
  const uint32_t count = pieces.Count();
  uint64_t held = 0;
  for (uint32_t i = 0; i < count; ++i) held += pieces.At(i).size;
  const uint64_t missing = uint64_t(byteSize) * 8 > held ? uint64_t(byteSize) * 8 - held : 0;
  // The missing part is the most significant one, at the lowest address on a big-endian target.
  if (missing && !littleEndian) PutEmptyPiece(missing, out);
  for (uint32_t i = 0; i < count; ++i) {
    // Pieces go from the lowest address up: the least significant first on a little-endian target.
    const DiResourceTuple::Element piece = pieces.At(littleEndian ? count - 1 - i : i);
    const int32_t column = registers.Column(piece.resource);
    if (column < 0) return {};
    if (column < 32) {
      OgKobinPutU8(kOpReg0 + static_cast<uint32_t>(column), out);
    } else {
      OgKobinPutU8(kOpRegx, out);
      OgKobinPutULeb128(static_cast<uint64_t>(column), out);
    }
    const bool whole = piece.firstBit == 0 && piece.size == piece.resource.BitSize();
    if (whole && count == 1 && !missing) continue;
    if (whole && piece.size % 8 == 0) {
      OgKobinPutU8(kOpPiece, out);
      OgKobinPutULeb128(piece.size / 8, out);
    } else {
      OgKobinPutU8(kOpBitPiece, out);
      OgKobinPutULeb128(piece.size, out);
      OgKobinPutULeb128(piece.firstBit, out);
    }
  }
  if (missing && littleEndian) PutEmptyPiece(missing, out);
  return out;
}

}  // namespace

ByteVector OgElfLocationExpression(const OgVariableLocation& location, const ElfResourceIndexTranslator& registers,
                                   bool littleEndian, uint32_t byteSize) {
  switch (location.Kind()) {
  case OgVariableLocation::kFrame: return FrameExpression(location);
  case OgVariableLocation::kRegister: return RegisterExpression(location.Registers(), registers, littleEndian, byteSize);
  case OgVariableLocation::kConstant: return {};
  default: FatalGeneralError("Unknown OgVariableLocation");
  }
}
