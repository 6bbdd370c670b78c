// Range limits: the check on folded constants with its message text, and the record that
// lets the linker check a value known only at link time.
#include "compiler_core/assembler/AeLimit.h"

#include "compiler_core/assembler/AoOutput.h"
#include "compiler_core/assembler/AsMessages.h"

#include <sstream>

namespace {

bool IsDigitValue(int64_t v) { return v >= 0 && v <= 9; }

// 0 to 9 in decimal, else the low 32 bits in hexadecimal.
std::string ShortForm(int64_t v) {
  if (IsDigitValue(v)) return std::to_string(v);
  std::ostringstream text;
  text << std::showbase << std::hex << uint32_t(v);
  return text.str();
}

std::string NumberForm(int64_t v) {
  if (IsDigitValue(v)) return std::to_string(v);
  return ShortForm(v) + " (" + std::to_string(v) + ")";
}

void Resolve(AeExpression& bound) {
  bound.DropWork();
  bound.Solve();
}

bool IsAbsoluteConstant(AeExpression& bound) { return bound.Validate(AeExpression::kAbsolute, false, false); }

}  // namespace

AeLimit::AeLimit(int32_t kind, const AeExpression& lower, const AeExpression& upper, std::string message,
                 const DiSourceRange& range)
    : kind_(kind), lower_(lower), upper_(upper), message_(std::move(message)), range_(range) {}

std::string AeLimit::Text(int64_t value) const {
  int64_t lower = lower_.IsSolvedConstant() ? lower_.Value() : 0;
  int64_t upper = upper_.IsSolvedConstant() ? upper_.Value() : 0;
  std::string text = message_.empty() ? std::string() : "'" + message_ + "': ";
  text += "Allowed range is ";
  if (IsDigitValue(lower) && IsDigitValue(upper))
    text += std::to_string(lower) + " - " + std::to_string(upper);
  else
    text += ShortForm(lower) + " - " + ShortForm(upper) + " (" + std::to_string(lower) + " - " + std::to_string(upper) + ")";
  return text + ", value is " + NumberForm(value);
}

bool AeLimit::Check(int64_t value, bool report) {
  Resolve(lower_);
  Resolve(upper_);
  bool passed = true;
  switch (kind_) {
    case kNone: break;
    case kLower: passed = !IsAbsoluteConstant(lower_) || value >= lower_.Value(); break;
    case kUpper: passed = !IsAbsoluteConstant(upper_) || value <= upper_.Value(); break;
    case kRange:
      passed = !IsAbsoluteConstant(lower_) || !IsAbsoluteConstant(upper_) ||
               (value >= lower_.Value() && value <= upper_.Value());
      break;
    default:
      AsInternalErrorAt("AeLimit::Check", "Unimplemnted check type " + std::to_string(kind_), range_);
  }
  if (!passed && report && !reported_) {
    AsReportError(25, range_, Text(value));
    reported_ = true;
  }
  checked_ = true;
  return passed;
}

void AeLimit::Emit(const AeExpression& expression, ByteVector& buffer) {
  checked_ = true;
  Resolve(lower_);
  Resolve(upper_);
  std::string text = message_.empty() ? "Limit exceeded\n" : message_ + "\n";
  if (AoOutput* output = AoCurrentOutput()) output->DumpLimit(text, lower_, upper_, &expression, buffer);
}
