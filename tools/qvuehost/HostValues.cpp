// Locations and values of the program's C objects. The DWARF location expressions of
// the two producers use few operations: an address, a frame-base or stack-register
// offset, registers in byte pieces; the evaluator takes the common ones and names any other.
#include "tools/qvuehost/HostValues.h"

#include "platform/kernel/DwarfCursor.h"

#include <cstdio>
#include <cstring>

using namespace platform::kernel;

namespace qvuehost {

namespace {

enum : uint8_t {
  kOpAddr = 0x03,
  kOpConst1u = 0x08,
  kOpConst1s = 0x09,
  kOpConst2u = 0x0A,
  kOpConst2s = 0x0B,
  kOpConst4u = 0x0C,
  kOpConst4s = 0x0D,
  kOpConstu = 0x10,
  kOpConsts = 0x11,
  kOpMinus = 0x1C,
  kOpPlus = 0x22,
  kOpPlusUconst = 0x23,
  kOpLit0 = 0x30,
  kOpLit31 = 0x4F,
  kOpReg0 = 0x50,
  kOpReg31 = 0x6F,
  kOpBreg0 = 0x70,
  kOpBreg31 = 0x8F,
  kOpRegx = 0x90,
  kOpFbreg = 0x91,
  kOpBregx = 0x92,
  kOpPiece = 0x93,
  kOpCallFrameCfa = 0x9C,
  kOpStackValue = 0x9F,
};

// Nested values and arrays are shown to this depth and length.
constexpr int kDeepestValue = 16;
constexpr uint64_t kLongestArray = 200;
// No object of the target is larger than its address space; a type that says so is damaged.
constexpr uint64_t kLargestObject = 0x10000;

const RegisterColumns kSmallCompilerColumns{8, 9, 2, std::nullopt, std::nullopt, std::nullopt};
const RegisterColumns kOwnColumns{5, 7, 3, 8, 9, 10};

uint64_t BigEndian(const uint8_t* bytes, std::size_t size) {
  uint64_t value = 0;
  for (std::size_t i = 0; i < size && i < 8; ++i) value = value << 8 | bytes[i];
  return value;
}

std::string CharText(uint8_t c) {
  switch (c) {
    case 0: return "'\\000'";
    case '\n': return "'\\n'";
    case '\t': return "'\\t'";
    case '\'': return "'\\''";
    case '\\': return "'\\\\'";
    default: break;
  }
  char text[16];
  if (c >= 0x20 && c < 0x7F)
    std::snprintf(text, sizeof text, "'%c'", c);
  else
    std::snprintf(text, sizeof text, "'\\%03o'", c);
  return text;
}

}  // namespace

const RegisterColumns& ColumnsFor(uint64_t returnColumn) {
  return returnColumn == kSmallCompilerColumns.pc ? kSmallCompilerColumns : kOwnColumns;
}

std::optional<uint64_t> ValueReader::RegisterValue(uint64_t column, const FrameState& frame) const {
  if (column == columns_.sp) return frame.sp;
  switch (column) {
    case 0: return frame.a;
    case 1: return frame.x ? std::optional<uint64_t>(*frame.x & 0xFF) : std::nullopt;
    case 2: return frame.x ? std::optional<uint64_t>(*frame.x >> 8) : std::nullopt;
    case 3: return frame.y ? std::optional<uint64_t>(*frame.y & 0xFF) : std::nullopt;
    case 4: return frame.y ? std::optional<uint64_t>(*frame.y >> 8) : std::nullopt;
    default: return std::nullopt;
  }
}

// A byte register gives one byte; a whole object named by one half of X or Y is X or Y.
bool ValueReader::RegisterBytes(uint64_t column, uint64_t size, const FrameState& frame, std::vector<uint8_t>& bytes,
                                std::string& error) const {
  if (size == 2 && column >= 1 && column <= 4) {
    const std::optional<uint16_t>& pair = column <= 2 ? frame.x : frame.y;
    if (!pair) {
      error = "<not saved>";
      return false;
    }
    bytes.push_back(static_cast<uint8_t>(*pair >> 8));
    bytes.push_back(static_cast<uint8_t>(*pair));
    return true;
  }
  const std::optional<uint64_t> value = RegisterValue(column, frame);
  if (!value) {
    error = column <= 4 ? "<not saved>" : "<in register " + std::to_string(column) + ">";
    return false;
  }
  const uint64_t width = column == columns_.sp ? 2 : 1;
  for (uint64_t i = std::min(size, width); i > 0; --i) bytes.push_back(static_cast<uint8_t>(*value >> (8 * (i - 1))));
  return true;
}

bool ValueReader::Evaluate(const DwarfExpression& expression, const FrameState& frame, const DwarfFunction* function,
                           int depth, std::vector<Piece>& pieces, std::string& error) const {
  std::vector<uint64_t> stack;
  // A register named, waiting for its piece; kept apart from an optional, which gcc
  // takes for uninitialised through the lambda.
  bool registerNamed = false;
  uint64_t namedColumn = 0;
  bool isValue = false;
  auto pop = [&]() {
    if (stack.empty()) throw DwarfMalformed("a location pops an empty stack");
    const uint64_t top = stack.back();
    stack.pop_back();
    return top;
  };
  auto finish = [&](uint64_t size) {
    if (registerNamed) {
      pieces.push_back({Piece::Register, namedColumn, size});
      registerNamed = false;
    } else if (!stack.empty()) {
      pieces.push_back({isValue ? Piece::Literal : Piece::Memory, pop(), size});
    }
    stack.clear();
    isValue = false;
  };
  try {
    DwarfCursor in(expression, 0, expression.size(), false);
    while (!in.AtEnd()) {
      const uint8_t op = static_cast<uint8_t>(in.Unsigned(1));
      if (op >= kOpLit0 && op <= kOpLit31) {
        stack.push_back(op - kOpLit0);
      } else if (op >= kOpReg0 && op <= kOpReg31) {
        registerNamed = true;
        namedColumn = uint64_t{op} - kOpReg0;
      } else if (op >= kOpBreg0 && op <= kOpBreg31) {
        const std::optional<uint64_t> base = RegisterValue(uint64_t{op} - kOpBreg0, frame);
        const int64_t offset = in.Sleb();
        if (!base) {
          error = "<not saved>";
          return false;
        }
        stack.push_back(*base + static_cast<uint64_t>(offset));
      } else {
        // The operands of an operation are numbers of the DWARF writer's byte order,
        // which for both producers is the target's.
        DwarfCursor& c = in;
        switch (op) {
          case kOpAddr:
            stack.push_back(BigEndian(expression.data() + c.Offset(), 4));
            c.Skip(4);
            break;
          case kOpConst1u: stack.push_back(c.Unsigned(1)); break;
          case kOpConst1s: stack.push_back(static_cast<uint64_t>(static_cast<int8_t>(c.Unsigned(1)))); break;
          case kOpConst2u:
            stack.push_back(BigEndian(expression.data() + c.Offset(), 2));
            c.Skip(2);
            break;
          case kOpConst2s:
            stack.push_back(static_cast<uint64_t>(static_cast<int16_t>(BigEndian(expression.data() + c.Offset(), 2))));
            c.Skip(2);
            break;
          case kOpConst4u:
            stack.push_back(BigEndian(expression.data() + c.Offset(), 4));
            c.Skip(4);
            break;
          case kOpConst4s:
            stack.push_back(static_cast<uint64_t>(static_cast<int32_t>(BigEndian(expression.data() + c.Offset(), 4))));
            c.Skip(4);
            break;
          case kOpConstu: stack.push_back(c.Uleb()); break;
          case kOpConsts: stack.push_back(static_cast<uint64_t>(c.Sleb())); break;
          case kOpPlusUconst: stack.push_back(pop() + c.Uleb()); break;
          case kOpPlus: {
            const uint64_t b = pop();
            stack.push_back(pop() + b);
            break;
          }
          case kOpMinus: {
            const uint64_t b = pop();
            stack.push_back(pop() - b);
            break;
          }
          case kOpRegx:
            registerNamed = true;
            namedColumn = c.Uleb();
            break;
          case kOpBregx: {
            const std::optional<uint64_t> base = RegisterValue(c.Uleb(), frame);
            const int64_t offset = c.Sleb();
            if (!base) {
              error = "<not saved>";
              return false;
            }
            stack.push_back(*base + static_cast<uint64_t>(offset));
            break;
          }
          case kOpFbreg: {
            const int64_t offset = c.Sleb();
            const platform::kernel::DwarfExpression* base =
                function && depth == 0 ? function->frameBase.At(frame.LookupPc()) : nullptr;
            std::vector<Piece> basePieces;
            if (!base || !Evaluate(*base, frame, function, depth + 1, basePieces, error) || basePieces.size() != 1 ||
                basePieces[0].kind != Piece::Memory) {
              if (error.empty()) error = "<no frame base>";
              return false;
            }
            stack.push_back(basePieces[0].where + static_cast<uint64_t>(offset));
            break;
          }
          case kOpCallFrameCfa: stack.push_back(frame.cfa); break;
          case kOpStackValue: isValue = true; break;
          case kOpPiece: finish(c.Uleb()); break;
          default: error = "<location operation " + std::to_string(op) + " not read>"; return false;
        }
      }
    }
  } catch (const DwarfMalformed& problem) {
    error = std::string("<damaged location: ") + problem.what() + ">";
    return false;
  }
  finish(0);
  return true;
}

bool ValueReader::Read(const DwarfVariable& variable, const FrameState& frame, const DwarfFunction* function,
                       HostValue& value, std::string& error) const {
  value = HostValue{variable.type, {}, std::nullopt};
  const DwarfExpression* expression = variable.location.At(frame.LookupPc());
  if (!expression || expression->empty()) {
    error = "<optimized out>";
    return false;
  }
  std::vector<Piece> pieces;
  if (!Evaluate(*expression, frame, function, 0, pieces, error)) return false;
  const uint64_t size = info_.SizeOf(variable.type);
  if (size > kLargestObject) {
    error = "<an object of " + std::to_string(size) + " bytes>";
    return false;
  }
  if (pieces.size() == 1 && pieces[0].kind == Piece::Memory)
    return ReadAt(pieces[0].where, variable.type, value, error);
  for (const Piece& piece : pieces) {
    const uint64_t part = piece.size ? piece.size : size - std::min<uint64_t>(size, value.bytes.size());
    switch (piece.kind) {
      case Piece::Register:
        if (!RegisterBytes(piece.where, part, frame, value.bytes, error)) return false;
        break;
      case Piece::Literal:
        for (uint64_t i = part; i > 0; --i) value.bytes.push_back(static_cast<uint8_t>(piece.where >> (8 * (i - 1))));
        break;
      case Piece::Memory: {
        std::vector<uint8_t> bytes(part);
        if (part && !memory_(piece.where, bytes.data(), static_cast<int32_t>(part))) {
          error = "<cannot read memory>";
          return false;
        }
        value.bytes.insert(value.bytes.end(), bytes.begin(), bytes.end());
        break;
      }
    }
  }
  value.bytes.resize(size);
  return true;
}

bool ValueReader::ReadAt(uint64_t address, int32_t type, HostValue& value, std::string& error) const {
  const uint64_t size = info_.SizeOf(type);
  if (size > kLargestObject) {
    error = "an object of " + std::to_string(size) + " bytes is too large to read";
    return false;
  }
  value = HostValue{type, std::vector<uint8_t>(size), address};
  if (size && !memory_(address, value.bytes.data(), static_cast<int32_t>(size))) {
    error = "cannot read memory at 0x" + std::to_string(address);
    return false;
  }
  return true;
}

bool ValueReader::Number(const HostValue& value, int64_t& number) const {
  const DwarfType* t = info_.Type(info_.Strip(value.type));
  if (!t || (t->kind != DwarfTypeKind::Base && t->kind != DwarfTypeKind::Pointer && t->kind != DwarfTypeKind::Enum) ||
      (t->kind == DwarfTypeKind::Base && t->encoding == kAteFloat) || value.bytes.empty() || value.bytes.size() > 8)
    return false;
  uint64_t raw = BigEndian(value.bytes.data(), value.bytes.size());
  const bool isSigned = t->kind == DwarfTypeKind::Base && (t->encoding == kAteSigned || t->encoding == kAteSignedChar);
  const unsigned bits = static_cast<unsigned>(8 * value.bytes.size());
  if (isSigned && bits < 64 && (raw >> (bits - 1) & 1)) raw |= ~uint64_t{0} << bits;
  number = static_cast<int64_t>(raw);
  return true;
}

std::string ValueReader::Format(const HostValue& value, char format) const {
  std::string out;
  FormatInto(value.bytes.data(), value.bytes.size(), value.type, format, 0, out);
  return out;
}

void ValueReader::FormatInto(const uint8_t* bytes, std::size_t size, int32_t type, char format, int depth,
                             std::string& out) const {
  const DwarfType* t = info_.Type(info_.Strip(type));
  if (depth > kDeepestValue) {
    out += "...";
    return;
  }
  if (!t || t->kind == DwarfTypeKind::Void || t->kind == DwarfTypeKind::Function) {
    out += "<no value>";
    return;
  }
  const uint64_t typeSize = info_.SizeOf(type);
  if (typeSize > size) {
    out += "<incomplete>";
    return;
  }
  char text[48];
  switch (t->kind) {
    case DwarfTypeKind::Struct:
    case DwarfTypeKind::Union: {
      out += "{";
      for (std::size_t i = 0; i < t->members.size(); ++i) {
        const auto& m = t->members[i];
        out += (i ? ", " : "") + m.name + " = ";
        if (m.offset > size)
          out += "<outside>";
        else
          FormatInto(bytes + m.offset, size - m.offset, m.type, format, depth + 1, out);
      }
      out += "}";
      return;
    }
    case DwarfTypeKind::Array: {
      const uint64_t count = t->counts.empty() ? 0 : t->counts[0];
      const uint64_t element = count ? typeSize / count : 0;
      // An inner dimension is an array of the rest: shown through a row of the element.
      out += "{";
      for (uint64_t i = 0; i < count && element; ++i) {
        if (i == kLongestArray) {
          out += "...";
          break;
        }
        if (i) out += ", ";
        if (t->counts.size() > 1) {
          out += "...";
          break;
        }
        FormatInto(bytes + i * element, element, t->target, format, depth + 1, out);
      }
      out += "}";
      return;
    }
    case DwarfTypeKind::Pointer:
      std::snprintf(text, sizeof text, "0x%04llX", static_cast<unsigned long long>(BigEndian(bytes, typeSize)));
      out += depth == 0 ? "(" + info_.TypeName(type) + ") " + text : text;
      return;
    default: break;
  }
  HostValue scalar{type, std::vector<uint8_t>(bytes, bytes + typeSize), std::nullopt};
  if (t->kind == DwarfTypeKind::Base && t->encoding == kAteFloat && typeSize == 4) {
    const auto raw = static_cast<uint32_t>(BigEndian(bytes, 4));
    float f;
    std::memcpy(&f, &raw, sizeof f);
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    out += text;
    return;
  }
  int64_t number = 0;
  if (!Number(scalar, number)) {
    out += "<no value>";
    return;
  }
  if (format == 'x') {
    const uint64_t mask = typeSize >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * typeSize)) - 1;
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(static_cast<uint64_t>(number) & mask));
    out += text;
    return;
  }
  if (format == 'c') {
    out += std::to_string(static_cast<int8_t>(number)) + " " + CharText(static_cast<uint8_t>(number));
    return;
  }
  if (t->kind == DwarfTypeKind::Enum && format != 'd') {
    for (const auto& [name, enumerated] : t->enumerators)
      if (enumerated == number) {
        out += name;
        return;
      }
  }
  if (t->kind == DwarfTypeKind::Base && t->encoding == kAteBoolean && format != 'd') {
    out += number ? "true" : "false";
    return;
  }
  out += std::to_string(number);
  if (format != 'd' && t->kind == DwarfTypeKind::Base &&
      (t->encoding == kAteSignedChar || t->encoding == kAteUnsignedChar))
    out += " " + CharText(static_cast<uint8_t>(number));
}

}  // namespace qvuehost
