// The hooks through which the front end computes with floating constants: every floating
// value it scans, folds, converts, compares, hashes or prints is an image of a target value,
// computed in the target scalar type that the target type setup registered for its float
// kind (0 float, 1 double, 2 long double). Error and inexact are out flags, cleared first.
#pragma once

#include "compiler_core/util/scalar/SsValue.h"

#include <array>
#include <cstdint>
#include <string>

// A floating constant of the front end: the target scalar type and the words of the value.
// An image holds no status: what an operation reported is answered through its out flags
// and never reaches a later operation on the result. Two images are identical when their
// types and all their words are equal.
struct pa_float_image {
  const SsAbstractType* type;
  std::array<uint32_t, 7> words;
};

// The scalar type of each float kind, filled by the target type setup.
extern const SsAbstractType* pa_float_kind_types[3];

SsValue pa_float_value(const pa_float_image& image);
int pa_float_nan(pa_float_image* destination, int kind);
int pa_float_plus_infinity(pa_float_image* destination, int kind);
int pa_float_infinity(pa_float_image* destination, int kind);
bool pa_float_is_nan(const pa_float_image& image);
bool pa_float_is_infinite(const pa_float_image& image);
bool pa_constant_is_zero(int kind, const pa_float_image& image);
bool pa_float_is_negative(int kind, const pa_float_image& image);
bool pa_float_identical(int kind, const pa_float_image& a, const pa_float_image& b);
uint32_t pa_float_hash(const pa_float_image& image);
void pa_float_from_text(int kind, const char* text, pa_float_image* destination, int* error);
void pa_float_from_text_inexact(int kind, const char* text, pa_float_image* destination, int* error, int* inexact);
void pa_float_convert(const pa_float_image& source, int source_kind, pa_float_image* destination, int destination_kind,
                      int* error, int* inexact);
void pa_fp_add(int kind, const pa_float_image& left, const pa_float_image& right, pa_float_image* destination,
               int* error, int* inexact);
void pa_fp_subtract(int kind, const pa_float_image& left, const pa_float_image& right, pa_float_image* destination,
                    int* error, int* inexact);
void pa_fp_multiply(int kind, const pa_float_image& left, const pa_float_image& right, pa_float_image* destination,
                    int* error, int* inexact);
void pa_fp_divide(int kind, const pa_float_image& left, const pa_float_image& right, pa_float_image* destination,
                  int* error, int* inexact);
void pa_fp_negate(int kind, const pa_float_image& value, pa_float_image* destination, int* error, int* inexact);
// 1 when left > right, -1 when left < right, else 0; `unordered` set when either is a NaN.
int pa_fp_compare(int kind, const pa_float_image& left, const pa_float_image& right, int* unordered);
void pa_float_from_integer(int kind, uint32_t low, uint32_t high, pa_float_image* destination, int* error);
void pa_float_from_unsigned(int kind, uint32_t low, uint32_t high, pa_float_image* destination, int* error);
// The result as two 32-bit halves; both flags are cleared and never set.
void pa_float_to_signed(int kind, const pa_float_image& image, uint32_t result[2], int* flag_a, int* flag_b);
void pa_float_to_unsigned(int kind, const pa_float_image& image, uint32_t result[2], int* flag_a, int* flag_b);
// The texts are the caller's: a later call does not change them. Each out flag may be null.
std::string pa_float_to_decimal_text(int kind, const pa_float_image& image, int* infinite, int* minus_infinity,
                                     int* nan);
std::string pa_float_to_hex_text(int kind, const pa_float_image& image);
[[noreturn]] void pa_float_gnu_out_of_range(const pa_float_image& image, void* result, void* target_type);
