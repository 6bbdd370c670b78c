/* Floating literals: the kind from the suffix, and the value rounded once from all digits by
   the target's text-to-float hook in that kind (for the STM8 target double is the 32-bit
   float, so 0.1 and 0.1f are the same value). */
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/literals/literals.h"

#include <string>

namespace {

bool is_imaginary_suffix(char c) { return c == 'i' || c == 'I' || c == 'j' || c == 'J'; }

}  // namespace

void scan_float_literal(bool hexadecimal, literal_error* error) {
  const char* text = curr_literal.text;
  const char* end = curr_literal.end;
  bool imaginary = false;
  uint8_t kind = fk_double;
  for (int suffixes = 0; suffixes < 2 && end > text; ++suffixes) {
    char c = end[-1];
    if (is_imaginary_suffix(c) && !imaginary) {
      imaginary = true;
    } else if ((c == 'f' || c == 'F') && !hexadecimal) {
      kind = fk_float;
    } else if (c == 'l' || c == 'L') {
      kind = fk_long_double;
    } else if ((c == 'f' || c == 'F') && hexadecimal && end - text > 2 && (end[-2] == '+' || end[-2] == '-' || (end[-2] >= '0' && end[-2] <= '9'))) {
      /* In a hexadecimal literal an f after the binary exponent is a suffix. */
      kind = fk_float;
    } else {
      break;
    }
    --end;
  }
  std::string digits(text, end);
  /* "1e" and "1e+" read as if a 0 followed. */
  if (!hexadecimal && !digits.empty()) {
    char last = digits.back();
    bool after_sign = (last == '+' || last == '-') && digits.size() > 1 &&
                      (digits[digits.size() - 2] == 'e' || digits[digits.size() - 2] == 'E');
    if (last == 'e' || last == 'E' || after_sign) digits += '0';
  }
  pa_float_image value;
  int failed;
  int inexact;
  pa_float_from_text_inexact(kind, digits.c_str(), &value, &failed, &inexact);
  constant_entry* constant = curr_literal.constant;
  if (failed) {
    if (!error->message) {
      error->message = ec_bad_float_value;
      error->position = curr_literal.position;
    }
    make_error_constant(constant);
    return;
  }
  if (imaginary) {
    reset_constant_record(constant, ck_complex);
    constant->type = cached_complex_type(kind);
    pa_float_image zero;
    pa_float_from_text(kind, "0", &zero, &failed);
    constant->complex->real = zero;
    constant->complex->imaginary = value;
  } else {
    reset_constant_record(constant, ck_float);
    constant->type = cached_float_type(kind);
    constant->floating = value;
  }
  if (hexadecimal && inexact) diag_warning_at(ec_inexact_fp_conversion, &curr_literal.position);
}
