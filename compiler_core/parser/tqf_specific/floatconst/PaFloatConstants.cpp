// Floating constants of the front end computed with the target's scalar types. Each operation
// starts from the operands' value words with a clear status; the status it leaves says whether
// the front end must report an error (anything but underflow and inexact, or underflow to zero)
// and whether the result is inexact, and is dropped when the result is stored.
#include "compiler_core/parser/tqf_specific/floatconst/PaFloatConstants.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsFlags.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"


// Indexed by kind, 0 to 2. The entries start out null and must point to floating types before a
// kind is used; the types must outlive the images, which keep pointers to them.
const SsAbstractType* pa_float_kind_types[3] = {};

namespace {

// The most characters a constant's text may take, without the terminating zero.
constexpr unsigned float_text_length = 30;

const SsAbstractType& type_of_kind(int kind) {
  // Checks the range before the table is read; an unset entry and a type that is not floating end
  // in the same fatal error.
  const SsAbstractType* type = kind >= 0 && kind < 3 ? pa_float_kind_types[kind] : nullptr;
  if (!type || !type->AsFloat()) FatalGeneralError("Didn't get a scalar float type from PACreate");
  return *type;
}

// The value of an image with a clear status.
SsValueData value_of(const pa_float_image& image) {
  SsValueData data;
  data.words = image.words;
  return data;
}

// Keeps only the type and the words; the flags are left behind, so a status must be reported from
// the data and not from the stored image.
void store(pa_float_image* destination, const SsAbstractType& type, const SsValueData& data) {
  destination->type = &type;
  destination->words = data.words;
}

int status_error(const SsAbstractType& type, const SsValueData& data) {
  // Only the low eight flag bits count for the status.
  uint32_t flags = data.flags & 0xFF;
  if (flags & ~uint32_t(kSsUnderflow | kSsInexact)) return 1;
  // Underflow alone is tolerated while something of the value is left: a result rounded to a
  // subnormal passes, one rounded to zero is an error.
  return (flags & kSsUnderflow) && type.IsZero(data) ? 1 : 0;
}

void report_status(const SsAbstractType& type, const SsValueData& data, int* error, int* inexact) {
  *error = status_error(type, data);
  // Callers that do not care about exactness pass null here, while the error pointer is required.
  if (inexact) *inexact = (data.flags & kSsInexact) ? 1 : 0;
}

using binary_operation = void (SsAbstractType::*)(SsValueData&, const SsValueData&, const SsAbstractType&) const;

// The result has the type of the left operand. Everything is computed in a local value before the
// store, so the destination may be the same image as an operand.
void apply_binary(binary_operation operation, const pa_float_image& left, const pa_float_image& right,
                  pa_float_image* destination, int* error, int* inexact) {
  *error = 0;
  *inexact = 0;
  const SsAbstractType& type = *left.type;
  // The operation works in place on this copy, which collects the result and its flags together.
  SsValueData result = value_of(left);
  (type.*operation)(result, value_of(right), *right.type);
  store(destination, type, result);
  report_status(type, result, error, inexact);
}

/* A decimal constant with more significant digits than can decide the rounding of `type`, cut
   to that many and written as digits and an exponent: a 1 behind them stands for the nonzero
   digits that were cut, which is all they can change. The exact conversion takes time in the
   square of the digits, so a constant of a million digits took seconds. Other texts (hexadecimal,
   the names of the special values, malformed ones) are kept, and so are the usual ones. */
std::string with_deciding_digits(const SsFloatType& type, const char* text) {
  // The halfway point between the two least subnormals has a significant digit per bit below
  // 1.0, and the digits of the integer part come on top.
  const size_t deciding = size_t(type.Precision()) + size_t(SsFloatType::kBiasK - type.Emin()) + 4;
  const char* p = text;
  std::string kept;
  // From here the text is read once, collecting the digits without leading zeros and the power of
  // ten of the last one kept. For "0.0012" that gives 12 and -4.
  bool point = false;
  bool cut_nonzero = false;
  int64_t exponent = 0;  // of the last digit kept
  for (;; ++p) {
    // Only the first point is taken; a second one ends the loop and is caught as trailing text.
    if (*p == '.' && !point) {
      point = true;
      continue;
    }
    if (*p < '0' || *p > '9') break;
    // Leading zeros are not significant and are not stored, but behind the point each still moves
    // the value one decimal place down.
    if (kept.empty() && *p == '0') {
      if (point) --exponent;
      continue;
    }
    if (kept.size() < deciding) {
      kept += *p;
      if (point) --exponent;
    } else {
      // A digit cut before the point still counts as a power of ten, so the exponent grows; one
      // cut behind the point only matters for being nonzero.
      cut_nonzero |= *p != '0';
      if (!point) ++exponent;
    }
  }
  // Signed texts and names stop the loop at their first character and hexadecimal ones after the
  // 0, so they have no digits kept and are returned as they came.
  if (kept.size() < deciding || p == text) return text;
  if (*p == 'e' || *p == 'E') {
    const char* digits = p + 1;
    bool negative = *digits == '-';
    if (*digits == '+' || *digits == '-') ++digits;
    int64_t written = 0;
    for (p = digits; *p >= '0' && *p <= '9'; ++p) {
      // The check comes before the multiplication, which keeps the number near ten thousand
      // million at most and far from overflowing 64 bits.
      if (written > 1000000000) return text;  // the conversion reports it out of range as it is
      written = written * 10 + (*p - '0');
    }
    // An exponent letter without digits is malformed, and the conversion gets to see it unchanged.
    if (p == digits) return text;
    // The written exponent adds to the one from the point: 1.5e3 has digits 15 and exponent -1,
    // which becomes 2, and 15e2 is 1500.
    exponent += negative ? -written : written;
  }
  // Anything left over, such as a suffix, means this is not a plain decimal constant.
  if (*p != '\0') return text;
  // If three digits were deciding, 12345 would be kept as 123 with exponent 2 and written as
  // 1231e1. That is 12310, which lies strictly between 12300 and 12400 as the full number does, so
  // it rounds the same way and stays inexact.
  if (cut_nonzero) {
    kept += '1';
    --exponent;
  }
  return kept + "e" + std::to_string(exponent);
}

// The one path for all texts, the names of special values included. The error pointer is required,
// the inexact one may be null.
void from_text(int kind, const char* text, pa_float_image* destination, int* error, int* inexact) {
  *error = 0;
  if (inexact) *inexact = 0;
  const SsAbstractType& type = type_of_kind(kind);
  SsValueData data;
  // The shortened text is a temporary that lives until the end of this statement, so its
  // characters stay valid during the conversion.
  type.FromText(data, with_deciding_digits(*type.AsFloat(), text).c_str());
  store(destination, type, data);
  report_status(type, data, error, inexact);
}

// The same two words mean different numbers by signedness: with all 64 bits set the signed type
// reads -1, the unsigned one 18446744073709551615.
void from_64_bits(int kind, uint32_t low, uint32_t high, bool is_signed, pa_float_image* destination, int* error) {
  static const SsIntegralType signed_64(64, true);
  static const SsIntegralType unsigned_64(64, false);
  const SsIntegralType& integer_type = is_signed ? signed_64 : unsigned_64;
  *error = 0;
  SsValueData integer;
  integer_type.FromU64(integer, low, high);
  const SsAbstractType& type = type_of_kind(kind);
  SsValueData data;
  // The conversion rounds to the floating type, and the status is taken from the floating result,
  // not from the integer.
  type.CastAssign(data, integer, integer_type);
  store(destination, type, data);
  *error = status_error(type, data);
}

void to_64_bits(const pa_float_image& image, bool is_signed, uint32_t result[2], int* flag_a, int* flag_b) {
  static const SsIntegralType signed_64(64, true);
  static const SsIntegralType unsigned_64(64, false);
  const SsIntegralType& integer_type = is_signed ? signed_64 : unsigned_64;
  *flag_a = 0;
  *flag_b = 0;
  SsValueData integer;
  // The conversion runs in the integer type, which decides how the value is brought into 64 bits;
  // its two 32-bit words are then read out one by one.
  integer_type.CastAssign(integer, value_of(image), *image.type);
  result[0] = integer_type.ToValue(integer, 0);
  result[1] = integer_type.ToValue(integer, 1);
}

std::string to_text(const pa_float_image& image, const char* format) {
  // The extra zeroed byte keeps the text terminated when all 30 characters are used.
  char buffer[float_text_length + 1] = {};
  image.type->ToString(value_of(image), buffer, float_text_length, format);
  return buffer;
}

}  // namespace

SsValue pa_float_value(const pa_float_image& image) {
  // Image and value are bridged by the type's target bytes. The zeroed buffer gives bytes the type
  // does not write a fixed content.
  uint8_t bytes[sizeof(SsValueData)] = {};
  image.type->ToTargetBytes(value_of(image), bytes);
  SsValue value = SsValue::Zero(*image.type);
  value.AssignTargetBytes(bytes);
  return value;
}

int pa_float_nan(pa_float_image* destination, int kind) {
  int error;
  // The name passes with_deciding_digits unchanged, as it has no digits. The status is dropped and
  // the function returns 1 in any case.
  from_text(kind, "NaN", destination, &error, nullptr);
  return 1;
}

int pa_float_plus_infinity(pa_float_image* destination, int kind) {
  int error;
  from_text(kind, "+INF", destination, &error, nullptr);
  return 1;
}

int pa_float_infinity(pa_float_image* destination, int kind) { return pa_float_plus_infinity(destination, kind); }

bool pa_float_is_nan(const pa_float_image& image) { return image.type->IsNaN(value_of(image)); }

bool pa_float_is_infinite(const pa_float_image& image) { return image.type->IsInfinite(value_of(image)); }

bool pa_constant_is_zero(int, const pa_float_image& image) { return image.type->IsZero(value_of(image)); }

bool pa_float_is_negative(int, const pa_float_image& image) {
  SsValueData value = value_of(image);
  // A NaN can carry a sign, but it does not count as a negative number.
  return image.type->IsNegative(value) && !image.type->IsNaN(value);
}

bool pa_float_identical(int, const pa_float_image& a, const pa_float_image& b) {
  // Compares the representation, not the number: a NaN is identical to one with the same words,
  // although pa_fp_compare calls the two unordered. Equal words of different types are not
  // identical.
  return a.type == b.type && a.words == b.words;
}

uint32_t pa_float_hash(const pa_float_image& image) {
  uint8_t bytes[32] = {};
  image.type->ToTargetBytes(value_of(image), bytes);
  uint32_t sum = 0;
  // A plain sum ignores the order of the bytes: 1, 2 and 2, 1 both give 3. Equal hashes therefore
  // still need pa_float_identical to decide.
  for (uint8_t byte : bytes) sum += byte;
  return sum;
}

void pa_float_from_text(int kind, const char* text, pa_float_image* destination, int* error) {
  from_text(kind, text, destination, error, nullptr);
}

void pa_float_from_text_inexact(int kind, const char* text, pa_float_image* destination, int* error, int* inexact) {
  from_text(kind, text, destination, error, inexact);
}

void pa_float_convert(const pa_float_image& source, int source_kind, pa_float_image* destination,
                      int destination_kind, int* error, int* inexact) {
  *error = 0;
  *inexact = 0;
  // With equal kinds the image is copied without any rounding, so both status results stay 0.
  if (source_kind == destination_kind) {
    *destination = source;
    return;
  }
  const SsAbstractType& type = type_of_kind(destination_kind);
  SsValueData data;
  type.CastAssign(data, value_of(source), *source.type);
  store(destination, type, data);
  report_status(type, data, error, inexact);
}

void pa_fp_add(int, const pa_float_image& left, const pa_float_image& right, pa_float_image* destination, int* error,
               int* inexact) {
  // The kind argument is ignored here and in the other arithmetic functions; the types stored in
  // the images decide.
  apply_binary(&SsAbstractType::AddAssign, left, right, destination, error, inexact);
}

void pa_fp_subtract(int, const pa_float_image& left, const pa_float_image& right, pa_float_image* destination,
                    int* error, int* inexact) {
  apply_binary(&SsAbstractType::SubAssign, left, right, destination, error, inexact);
}

void pa_fp_multiply(int, const pa_float_image& left, const pa_float_image& right, pa_float_image* destination,
                    int* error, int* inexact) {
  apply_binary(&SsAbstractType::MulAssign, left, right, destination, error, inexact);
}

void pa_fp_divide(int, const pa_float_image& left, const pa_float_image& right, pa_float_image* destination,
                  int* error, int* inexact) {
  apply_binary(&SsAbstractType::DivAssign, left, right, destination, error, inexact);
}

void pa_fp_negate(int, const pa_float_image& value, pa_float_image* destination, int* error, int* inexact) {
  *error = 0;
  *inexact = 0;
  SsValueData result = value_of(value);
  // Works on the copy, so the destination may be the source image itself.
  value.type->NegateAssign(result);
  store(destination, *value.type, result);
  report_status(*value.type, result, error, inexact);
}

int pa_fp_compare(int, const pa_float_image& left, const pa_float_image& right, int* unordered) {
  *unordered = 0;
  const SsAbstractType& type = *left.type;
  SsValueData left_value = value_of(left);
  SsValueData right_value = value_of(right);
  // NaN is sorted out first, each operand being asked through its own type. The 0 returned then
  // does not mean equal, so callers have to look at the unordered result before the return value.
  if (type.IsNaN(left_value) || right.type->IsNaN(right_value)) {
    *unordered = 1;
    return 0;
  }
  // Both values are compared in the left operand's type, so the right image should have that type
  // too.
  if (type.Greater(left_value, right_value)) return 1;
  if (type.Less(left_value, right_value)) return -1;
  return 0;
}

void pa_float_from_integer(int kind, uint32_t low, uint32_t high, pa_float_image* destination, int* error) {
  from_64_bits(kind, low, high, true, destination, error);
}

void pa_float_from_unsigned(int kind, uint32_t low, uint32_t high, pa_float_image* destination, int* error) {
  from_64_bits(kind, low, high, false, destination, error);
}

void pa_float_to_signed(int, const pa_float_image& image, uint32_t result[2], int* flag_a, int* flag_b) {
  to_64_bits(image, true, result, flag_a, flag_b);
}

void pa_float_to_unsigned(int, const pa_float_image& image, uint32_t result[2], int* flag_a, int* flag_b) {
  to_64_bits(image, false, result, flag_a, flag_b);
}

std::string pa_float_to_decimal_text(int, const pa_float_image& image, int* infinite, int* minus_infinity, int* nan) {
  SsValueData value = value_of(image);
  bool is_minus_infinity = image.type->IsMinusInfinity(value);
  // Each of the three results is optional and may be null; the text is made in every case, for
  // infinities and NaN as well.
  if (infinite) *infinite = image.type->IsInfinite(value);
  if (minus_infinity) *minus_infinity = is_minus_infinity;
  if (nan) *nan = image.type->IsNaN(value);
  return to_text(image, "d");
}

// Differs from the decimal text only in the format passed on, and is held to the same maximum
// length.
std::string pa_float_to_hex_text(int, const pa_float_image& image) { return to_text(image, "x"); }

void pa_float_gnu_out_of_range(const pa_float_image&, void*, void*) { FatalGeneralError("Implement this"); }
