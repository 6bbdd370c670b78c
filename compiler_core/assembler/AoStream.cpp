// An item's contents through the current writer.
#include "compiler_core/assembler/AoStream.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/output/elf/ElfInstrData.h"
#include "compiler_core/assembler/AoOutput.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"

namespace {

// Turns each data request of an item into one call on the current writer, choosing the ELF
// overload with the item's ElfInstrData or the other one with its byte buffer. Floating constants
// become integer bit patterns first, so writers receive them as plain integers. The plain, addend
// and fill forms all end in Data, which moves the running offset and size after the write. A
// writer must have been set before the first write, else an internal error is raised.
AoOutput& Writer() {
  AoOutput* output = AoCurrentOutput();
  if (!output) AsInternalError("AoStream", "no assembler output writer");
  return *output;
}

const SsFloatType& SingleType() {
  static const SsFloatType type(32, 8, true, SsFloatType::kToNearest);
  return type;
}

// Word 1 is the high half and word 0 the low half. The high word is widened before the shift,
// because shifting a 32-bit value by 32 is undefined.
int64_t ToInteger(const SsValue& value) {
  static const SsIntegralType int64Type(64, true);
  SsValue integer = SsValue::Convert(value, int64Type);
  return int64_t(uint64_t(integer.ToValue(1)) << 32 | integer.ToValue(0));
}

// A fractional constant in [-1, 1) scaled to a signed integer of the width; values outside
// saturate with As073.
int64_t Fractional(const SsValue& value, int32_t bits, const DiSourceRange& range) {
  if (bits > 32)
    AsInternalErrorAt("AoStream::Data", std::to_string(bits) + "-bit fractional not implemented",
                                          range);
  const SsFloatType& type = AeFloatType();
  SsValue scaled = value;
  // 1.0 itself is out of range: at 16 bits it would scale to 32768, one past the largest signed
  // value. The replacement stays below the limit even at 32 bits, where it scales to about
  // 2147483647.79. Exactly -1.0 is accepted.
  if (value >= SsValue::FromText(type, "1.0")) {
    AsReportWarning(73, range, ">= 1.0");
    scaled = SsValue::FromText(type, "0.9999999999");
  } else if (value < SsValue::FromText(type, "-1.0")) {
    AsReportWarning(73, range, "< -1.0");
    scaled = SsValue::FromText(type, "-1.0");
  }
  // The factor is 2^(bits-1), so 0.5 at 16 bits becomes 0.5 * 32768 = 16384.
  scaled.MulAssign(SsValue::FromU64(type, uint64_t(1) << (bits - 1)));
  return ToInteger(scaled);
}

// The IEEE pattern of a floating constant: single precision for 32 bits, else double.
int64_t FloatPattern(const SsValue& value, int32_t bits) {
  // For example, 1.0 at 32 bits gives 0x3F800000.
  if (bits == 32) return int64_t(SsValue::Convert(value, SingleType()).ToValue(0));
  SsValue wide = SsValue::Convert(value, AeFloatType());
  return int64_t(uint64_t(wide.ToValue(1)) << 32 | wide.ToValue(0));
}

}  // namespace

void AoStream::Reset() {
  // The base and the ELF data are kept; they change only through their setters.
  buffer_ = ByteVector();
  offset_ = 0;
  size_ = 0;
}

void AoStream::Data(int32_t bits, AeExpression& expression, const Options& options) {
  // The address of this datum, base plus current offset, is built before the offset moves and goes
  // to the writer as the reference.
  AeExpression location = base_ ? AeExpression::MakeBinary(kOpAdd, *base_, AeExpression(offset_, base_->Position()))
                                : AeExpression(offset_, DiSourceRange());
  AeExpression converted;
  AeExpression* written = &expression;
  AeExprConstant* constant = expression.RootConstant();
  // Only a floating constant at the root is replaced, and by a local expression, so the caller's
  // expression stays as it was. Attribute 1 selects the fractional form.
  if (AeExprConstantFloat* floating = constant ? constant->AsFloat() : nullptr) {
    int64_t value = floating->attribute == 1 ? Fractional(floating->value, bits, expression.Position())
                                             : FloatPattern(floating->value, bits);
    converted = AeExpression(value, expression.Position());
    written = &converted;
  }
  AcCore& core = AcCore::Instance();
  if (core.ElfMode()) {
    AoElfDumpArgs args;
    args.chooseRelocation = options.valueKind == 1;
    args.predetermined = options.addendFlag;
    args.type = uint8_t(options.extraAction);
    args.base = options.addend;
    args.data = elfData_.get();
    args.mode = options.finalOption;
    Writer().DumpExpression(*written, bits, &location, args);
  } else {
    Writer().DumpExpression(*written, bits, &location, buffer_);
  }
  // Both counters are in bytes: 32 bits add 4. They part ways after Org, which sets the offset but
  // leaves the size alone.
  offset_ += bits / 8;
  size_ += bits / 8;
}

void AoStream::DataPlain(int32_t bits, AeExpression& expression) {
  Options options;
  options.finalOption = AcCore::Instance().DataOption();
  Data(bits, expression, options);
}

void AoStream::DataWithAddend(int32_t bits, AeExpression& expression, int32_t extraAction, AeExpression& addend,
                              int32_t valueKind, int32_t finalOption) {
  // Data reads the options only in ELF mode, so an addend would be silently lost in the other
  // format.
  if (!AcCore::Instance().ElfMode()) FatalGeneralError("ELF mode expected");
  if (!addend.Validate(AeExpression::kSolved, false, false))
    AsInternalErrorAt("AoStream::Data", "Addend did not evaluate to constant.", addend.Position());
  Options options;
  options.valueKind = valueKind;
  options.addendFlag = true;
  options.extraAction = extraAction;
  // The low 32 bits are kept and zero-extended, so an addend of -4 is passed on as 4294967292.
  options.addend = int64_t(uint32_t(addend.Value()));
  options.finalOption = finalOption;
  Data(bits, expression, options);
}

void AoStream::FillData(int32_t bits, AeExpression& count, AeExpression& value) {
  if (!count.Validate(AeExpression::kSolved | AeExpression::kAbsolute, false, false))
    AsInternalErrorAt("AoStream::FillData", "Count expression must be solved and absolute",
                                          count.Position());
  // Each copy is written through Data at its own offset, so its reference address differs from the
  // last. A count of zero or less writes nothing.
  for (int64_t i = 0; i < count.Value(); ++i) DataPlain(bits, value);
}

void AoStream::Org(int64_t baseValue, AeExpression& expression, const DiSourceRange&) {
  // The origin lies in the item's own segment.
  AeExprConstant* base = base_ ? base_->RootConstant() : nullptr;
  int32_t segment = base ? base->segment : 0;
  if (AcCore::Instance().ElfMode())
    Writer().DumpOrg(expression, segment, elfData_.get());
  else
    Writer().DumpOrg(expression, segment, buffer_);
  // The offset is relative to the item's base: with a base value of 0x100, an origin of 0x180 sets
  // it to 0x80.
  offset_ = expression.Value() - baseValue;
}

void AoStream::Require(AeExpression& expression) {
  AcCore& core = AcCore::Instance();
  if (core.ElfMode())
    Writer().DumpRequire(expression, elfData_.get(), core.DataOption());
  else
    Writer().DumpRequire(expression, buffer_);
}

void AoStream::CodeText(int32_t, const DiSourceRange& range, std::string& text) {
  if (AcCore::Instance().ElfMode())
    Writer().CodeText(elfData_.get(), text);
  else
    Writer().CodeText(buffer_, text, range);
}

void AoStream::ExpressionLimit(AeExpression& expression) {
  // In ELF mode the request is dropped without calling the writer.
  if (!AcCore::Instance().ElfMode()) Writer().DumpExpressionLimit(expression, buffer_);
}
