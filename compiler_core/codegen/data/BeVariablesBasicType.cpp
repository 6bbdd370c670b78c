// Data lines: items of one to eight bytes in decimal or hexadecimal, byte arrays eight to a line,
// short terminated strings as one string line, and zero fills.
#include "compiler_core/codegen/data/BeVariablesBasicType.h"

#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/data/BeVariablesTargetDependent.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Scalars and symbol addresses are turned into text by OutputLines and handed to AddItem, where
// they join a pending line of the same directive; zero fills take that way too. Byte arrays and
// strings flush the pending line first and then write their own lines, so lines reach the part in
// the order of the calls. End and the destructor flush what is left, so the part must outlive the
// writer.
constexpr const char* kWriter = "BeVariablesBasicType - OutputLines";
constexpr size_t kLineLimit = 80;
// Lines of raw bytes hold at most this many elements; a longer string is not a string line.
constexpr uint64_t kBytesPerLine = 8;
constexpr uint64_t kLongestStringLine = 50;

// A leading 0 keeps the assembler from reading a number that starts with a letter as a name.
std::string Hexadecimal(uint64_t value) {
  // Room for the 16 digits of a 64-bit value and the terminating zero.
  char digits[24];
  std::snprintf(digits, sizeof digits, "%" PRIX64, value);
  // The value 255 prints as FF and becomes 0FFH, while 16 starts with a digit and becomes 10H.
  const bool letter = digits[0] >= 'A' && digits[0] <= 'F';
  return (letter ? "0" : "") + std::string(digits) + "H";
}

// Below ten both notations have the same digit, so the suffix is spared.
std::string Element(uint64_t value) { return value < 10 ? std::to_string(value) : Hexadecimal(value); }

// A shift by 64 is undefined in C++, so eight bytes get their own answer; size 3 gives 0xFFFFFF.
uint64_t Mask(uint32_t size) { return size >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * size)) - 1; }

// The 64-bit value of a scalar, sign-extended from its width for a signed type.
int64_t ValueOf(PaType* type, const SsValue& value) {
  // Word 0 holds the low half, word 1 the high half.
  uint64_t bits = uint64_t(value.ToValue(0)) | uint64_t(value.ToValue(1)) << 32;
  const uint64_t width = 8 * type->Size();
  if (width >= 64) return int64_t(bits);
  bits &= Mask(uint32_t(type->Size()));
  // A signed one-byte 0xFF has bit 7 set, so all higher bits are filled and the result is -1; an
  // unsigned one stays 255.
  if (type->IsSigned() && bits >> (width - 1) & 1) bits |= ~Mask(uint32_t(type->Size()));
  return int64_t(bits);
}

// Characters the assembler reads as themselves inside double quotes.
bool Plain(uint8_t c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

std::string Quoted(const uint8_t* data, uint64_t count) {
  std::string text = "\"";
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t c = data[i];
    if (Plain(c)) {
      text += char(c);
    } else if (c == '"' || c == '\\') {
      text += '\\';
      text += char(c);
    } else if (c == '\t') {
      text += "\\t";
    } else {
      char octal[8];
      // The three digits are fixed because a digit may follow in the string: byte 1 before the
      // character 2 gives \0012, which a shorter escape would run together.
      std::snprintf(octal, sizeof octal, "\\%03o", unsigned(c));
      text += octal;
    }
  }
  return text + "\"";
}

}  // namespace

BeVariablesBasicType::BeVariablesBasicType(OgOutput& output, std::string indentation, bool littleEndian,
                                           BeVariablesTargetDependent& target, OgSegmentPart& part, bool pack)
    : output_(output),
      indentation_(std::move(indentation)),
      littleEndian_(littleEndian),
      target_(target),
      part_(part),
      pack_(pack) {}

// FlushPending returns at once when no line is pending, so destroying the writer after End writes
// nothing twice.
BeVariablesBasicType::~BeVariablesBasicType() { FlushPending(); }

uint64_t BeVariablesBasicType::End() {
  FlushPending();
  return 0;
}

// Sizes above four do not get here from OutputLines, which splits them first.
const char* BeVariablesBasicType::Directive(uint32_t size) const {
  switch (size) {
    case 1:
      return target_.ByteDirective();
    case 2:
      return target_.WordDirective();
    case 3:
      return target_.ThreeByteDirective();
    case 4:
      return target_.LongDirective();
    default:
      BeInternalError(kWriter, "Funny size");
  }
}

void BeVariablesBasicType::OutputLines(uint32_t size, const PaSymbol* label, int64_t value, bool hexadecimal) {
  // This guards the recursion as well: a size of 5 to 8 splits into 4 and a rest of 1 to 4.
  if (size == 0 || size > 8) BeInternalError(kWriter, "Funny size");
  if (size > 4) {
    // The label's address lies in the low part, so its pointers must fit there.
    if (label) {
      PaType* type = label->Type();
      if (!type || !type->HasMemoryAttribute()) FatalGeneralError("Oops can't point to this memory");
      if (type->PointerTo()->Size() > 4)
        FatalGeneralError("Assumption that we only have pointers less than 32 bits are obiously wrong");
    }
    // The signed shift keeps the sign in the high part. An eight-byte -2 splits into high -1 and
    // low 4294967294, which in decimal and little-endian order reads 4294967294, -1.
    const int64_t high = value >> 32;
    const int64_t low = int64_t(uint64_t(value) & 0xFFFFFFFFu);
    // The part at the lower address goes out first. Six bytes in little-endian order are a
    // four-byte item followed by a two-byte one; big-endian order has the two-byte item first.
    if (littleEndian_) {
      OutputLines(4, label, low, hexadecimal);
      OutputLines(size - 4, nullptr, high, hexadecimal);
    } else {
      OutputLines(size - 4, nullptr, high, hexadecimal);
      OutputLines(4, label, low, hexadecimal);
    }
    return;
  }
  std::string text;
  if (label) {
    // A zero value leaves the bare name. With offset 16 in hexadecimal the name is followed by +
    // 10H.
    text = output_.LabelForSymbol(*label)->OutputName();
    // An offset before the symbol is written as a subtraction: masked, it would lie far beyond.
    if (value < 0)
      text += " - " + (hexadecimal ? Hexadecimal(uint64_t(-value)) : std::to_string(-value));
    else if (value > 0)
      text += " + " + (hexadecimal ? Hexadecimal(uint64_t(value)) : std::to_string(value));
  } else if (!hexadecimal && value < 0 && size != 3) {
    text = std::to_string(value);
  } else {
    // Masking drops the bits beyond the item's width. A three-byte -1 in decimal also comes this
    // way and is written as 16777215.
    const uint64_t masked = uint64_t(value) & Mask(size);
    text = hexadecimal ? Hexadecimal(masked) : std::to_string(masked);
  }
  AddItem(Directive(size), text, size);
}

void BeVariablesBasicType::AddItem(const char* directive, const std::string& text, uint64_t bytes) {
  if (!pendingDirective_.empty()) {
    // The sum is the length of the line if the item joined it: 1 for the space after the
    // directive, 2 for the comma and space before the new text.
    const size_t joined = indentation_.size() + pendingDirective_.size() + 1 + pendingItems_.size() + 2 + text.size();
    // Directives are compared as text, so items of two sizes share a line if the target gives both
    // the same directive. A joined line has at most 76 characters; 8 of indentation and DC32 with
    // its space leave 63 for items.
    if (pack_ && pendingDirective_ == directive && joined + 3 < kLineLimit) {
      pendingItems_ += ", " + text;
      pendingBytes_ += bytes;
      return;
    }
    FlushPending();
  }
  // The first item is taken whatever its length, so one long item can exceed the limit.
  pendingDirective_ = directive;
  pendingItems_ = text;
  pendingBytes_ = bytes;
}

void BeVariablesBasicType::WriteLine(const std::string& directive, const std::string& items, uint64_t bytes) {
  part_.AddText(indentation_ + directive + " " + items, uint32_t(bytes));
}

void BeVariablesBasicType::FlushPending() {
  // An empty directive is the mark of no pending line, so the directives given to AddItem must not
  // be empty.
  if (pendingDirective_.empty()) return;
  WriteLine(pendingDirective_, pendingItems_, pendingBytes_);
  pendingDirective_.clear();
  pendingItems_.clear();
  pendingBytes_ = 0;
}

void BeVariablesBasicType::WriteBytes(const uint8_t* data, uint64_t count, uint32_t elementSize) {
  // Earlier items lie at lower addresses and must be written before these lines, which bypass the
  // pending one.
  FlushPending();
  const char* directive = Directive(elementSize);
  std::string items;
  uint64_t inLine = 0;
  for (uint64_t element = 0; element < count; ++element) {
    uint64_t value = 0;
    for (uint32_t i = 0; i < elementSize; ++i) {
      const uint8_t byte = data[element * elementSize + i];
      // The bytes 12H and 34H as one two-byte element give 3412H in little-endian order and 1234H
      // in big-endian order.
      value |= uint64_t(byte) << 8 * (littleEndian_ ? i : elementSize - 1 - i);
    }
    items += (inLine ? ", " : "") + Element(value);
    // The limit counts elements, not bytes: a full line of four-byte elements stands for 32 bytes.
    if (++inLine == kBytesPerLine) {
      WriteLine(directive, items, inLine * elementSize);
      items.clear();
      inLine = 0;
    }
  }
  if (inLine) WriteLine(directive, items, inLine * elementSize);
}

void BeVariablesBasicType::WriteCharacters(const uint8_t* data, uint64_t count) {
  FlushPending();
  bool terminated = count > 0 && count <= kLongestStringLine && data[count - 1] == 0;
  // A zero before the last byte rules out the string line. The last byte was tested above and is
  // left out here.
  for (uint64_t i = 0; terminated && i + 1 < count; ++i) terminated = data[i] != 0;
  if (!terminated) {
    WriteBytes(data, count, 1);
    return;
  }
  // The text leaves out the final zero but the byte count includes it, so the string directive has
  // to supply that byte. A lone zero byte becomes an empty string of one byte.
  WriteLine(target_.StringDirective(), Quoted(data, count - 1), count);
}

void BeVariablesBasicType::ZeroFill(uint64_t bytes) {
  if (bytes == 0) return;
  // A fill directive takes the number of bytes as its operand, so one short item covers a fill of
  // any length.
  if (const char* fill = target_.FillDirective()) {
    AddItem(fill, std::to_string(bytes), bytes);
    return;
  }
  static const std::string kEightZeros = "0, 0, 0, 0, 0, 0, 0, 0";
  // One item here is a group of eight values, so groups may share a line like other items. Twenty
  // bytes give two groups and a rest of four zeros.
  for (; bytes >= kBytesPerLine; bytes -= kBytesPerLine) AddItem(target_.ByteDirective(), kEightZeros, kBytesPerLine);
  if (bytes == 0) return;
  std::string rest = "0";
  for (uint64_t i = 1; i < bytes; ++i) rest += ", 0";
  AddItem(target_.ByteDirective(), rest, bytes);
}

void BeVariablesBasicType::Bytes(uint64_t size, const uint8_t* data, uint16_t charWidth) {
  if (charWidth == 8) {
    WriteCharacters(data, size);
    return;
  }
  // Width 12 ends here, and 16 goes on as two-byte elements. Width 0 passes this test but fails
  // the range check in WideBytes.
  if (charWidth % 8 != 0) FatalGeneralError("BeVariablesBasicType - unexpected char size");
  WideBytes(size, data, charWidth / 8u, uint16_t(charWidth / 8u));
}

void BeVariablesBasicType::WideBytes(uint64_t size, const uint8_t* data, uint32_t bytesPerElement, uint16_t) {
  if (bytesPerElement < 1 || bytesPerElement > 4) FatalGeneralError("BeVariablesBasicType - unexpected char size");
  // The size comes in bytes, whereas WriteBytes counts elements.
  WriteBytes(data, size / bytesPerElement, bytesPerElement);
}

void BeVariablesBasicType::Integer(PaType* type, const SsValue& value) {
  OutputLines(uint32_t(type->Size()), nullptr, ValueOf(type, value), false);
}

void BeVariablesBasicType::BitsOf(PaType* type, const SsValue& value) {
  // A value of 32 bits or fewer has no second word to ask for.
  uint64_t bits = value.ToValue(0);
  if (type->Size() > 4) bits |= uint64_t(value.ToValue(1)) << 32;
  // OutputLines masks hexadecimal items to their size, so no sign extension is needed first.
  OutputLines(uint32_t(type->Size()), nullptr, int64_t(bits), true);
}

// The bit pattern is written, not a decimal fraction: a single-precision 1.0 becomes 3F800000H.
void BeVariablesBasicType::Float(PaType* type, const SsValue& value) { BitsOf(type, value); }

void BeVariablesBasicType::FixedPoint(PaType* type, const SsValue& value) { BitsOf(type, value); }

void BeVariablesBasicType::IntegerAsPointer(PaType* type, const SsValue& value) { BitsOf(type, value); }

void BeVariablesBasicType::SymbolAddress(PaType* type, PaSymbol* symbol, const SsValue& offset) {
  // The offset is cut to the type's width and, for a signed type, sign-extended, so a negative one
  // can be written as a subtraction.
  OutputLines(uint32_t(type->Size()), symbol, ValueOf(type, offset), true);
}

void BeVariablesBasicType::SymbolAddressOffset(PaType* type, PaSymbol* symbol, const SsValue& offset) {
  // Unlike in SymbolAddress, the offset is taken as a full 64-bit number whatever the type's width
  // or sign.
  const int64_t value = int64_t(uint64_t(offset.ToValue(0)) | uint64_t(offset.ToValue(1)) << 32);
  OutputLines(uint32_t(type->Size()), symbol, value, true);
}
