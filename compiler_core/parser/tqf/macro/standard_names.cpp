/* Sorted tables of the standard library's names, searched by unsigned byte comparison. A C99
   pattern stands for names that differ only in one run of digits (int8_t, int16_t: int*_t). */
#include "compiler_core/parser/tqf/macro/standard_names.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr int32_t misra_redefined_name_rule = 92;
constexpr int32_t misra_reused_name_rule = 143;
constexpr size_t max_pattern_length = 39;

constexpr const char* c90_names[] = {
    "BUFSIZ", "CHAR_BIT", "CHAR_MAX", "CHAR_MIN", "CLOCKS_PER_SEC", "DBL_DIG", "DBL_EPSILON", "DBL_MANT_DIG",
    "DBL_MAX", "DBL_MAX_10_EXP", "DBL_MAX_EXP", "DBL_MIN", "DBL_MIN_10_EXP", "DBL_MIN_EXP", "EDOM", "EILSEQ",
    "EOF", "ERANGE", "EXIT_FAILURE", "EXIT_SUCCESS", "FILE", "FILENAME_MAX", "FLT_DIG", "FLT_EPSILON",
    "FLT_MANT_DIG", "FLT_MAX", "FLT_MAX_10_EXP", "FLT_MAX_EXP", "FLT_MIN", "FLT_MIN_10_EXP", "FLT_MIN_EXP",
    "FLT_RADIX", "FLT_ROUNDS", "FOPEN_MAX", "HUGE_VAL", "INT_MAX", "INT_MIN", "LC_ALL", "LC_COLLATE",
    "LC_CTYPE", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LDBL_DIG", "LDBL_EPSILON", "LDBL_MANT_DIG",
    "LDBL_MAX", "LDBL_MAX_10_EXP", "LDBL_MAX_EXP", "LDBL_MIN", "LDBL_MIN_10_EXP", "LDBL_MIN_EXP", "LLONG_MAX",
    "LLONG_MIN", "LONG_MAX", "LONG_MIN", "MB_CUR_MAX", "MB_LEN_MAX", "NULL", "RAND_MAX", "SCHAR_MAX",
    "SCHAR_MIN", "SEEK_CUR", "SEEK_END", "SEEK_SET", "SHRT_MAX", "SHRT_MIN", "SIGABRT", "SIGFPE", "SIGILL",
    "SIGINT", "SIGSEGV", "SIGTERM", "SIG_DFL", "SIG_ERR", "SIG_IGN", "TMP_MAX", "UCHAR_MAX", "UINT_MAX",
    "ULLONG_MAX", "ULONG_MAX", "USHRT_MAX", "WCHAR_MAX", "WCHAR_MIN", "WEOF", "_IOFBF", "_IOLBF", "_IONBF",
    "__STDC__", "and", "and_eq", "auto", "bitand", "bitor", "break", "case", "char", "clock_t", "compl",
    "const", "continue", "default", "div_t", "do", "double", "else", "enum", "errno", "extern", "float",
    "for", "fpos_t", "goto", "if", "int", "jmp_buf", "lconv", "ldiv_t", "lldiv_t", "long", "mbstate_t", "not",
    "not_eq", "offsetof", "or", "or_eq", "ptrdiff_t", "register", "return", "short", "sig_atomic_t", "signed",
    "size_t", "sizeof", "static", "stderr", "stdin", "stdout", "struct", "switch", "time_t", "tm", "typedef",
    "union", "unsigned", "va_list", "void", "volatile", "wchar_t", "wctrans_t", "wctype_t", "while", "wint_t",
    "xor", "xor_eq",
};

constexpr const char* c99_names[] = {
    "FE_ALL_EXCEPT", "FE_DFL_ENV", "FE_DIVBYZERO", "FE_DOWNWARD", "FE_INEXACT", "FE_INVALID", "FE_OVERFLOW",
    "FE_TONEAREST", "FE_TOWARDZERO", "FE_UNDERFLOW", "FE_UPWARD", "FP_FAST_FMA", "FP_FAST_FMAF",
    "FP_FAST_FMAL", "FP_ILOGB0", "FP_ILOGBNAN", "FP_INFINITE", "FP_NAN", "FP_NORMAL", "FP_SUBNORMAL",
    "FP_ZERO", "HUGE_VALF", "HUGE_VALL", "I", "INFINITY", "INTMAX_C", "INTMAX_MAX", "INTMAX_MIN",
    "INTPTR_MAX", "INTPTR_MIN", "L_tmpnam", "MATH_ERREXCEPT", "MATH_ERRNO", "NAN", "PTRDIFF_MAX",
    "PTRDIFF_MIN", "SIG_ATOMIC_MAX", "SIG_ATOMIC_MIN", "SIZE_MAX", "UINTMAX_C", "UINTMAX_MAX", "UINTPTR_MAX",
    "WCHAR_MAX", "WCHAR_MIN", "WINT_MAX", "WINT_MIN", "_Bool", "_Complex", "_Complex_I", "_Imaginary",
    "_Imaginary_I", "__STDC_HOSTED__", "__STDC_IEC_559_COMPLEX__", "__STDC_IEC_559__", "__STDC_ISO_10646__",
    "__STDC_VERSION__", "__bool_true_false_are_defined", "acos", "acosh", "asin", "asinh", "assert", "atan",
    "atan2", "atanh", "bool", "carg", "cbrt", "ceil", "cimag", "complex", "conj", "copysign", "cos", "cosh",
    "cproj", "creal", "double_t", "erf", "erfc", "exp", "exp2", "expm1", "fabs", "false", "fdim", "fenv_t",
    "fexcept_t", "float_t", "floor", "fma", "fmax", "fmin", "fmod", "fpclassify", "frexp", "hypot", "ilogb",
    "imaginary", "imaxdiv_t", "intmax_t", "intptr_t", "isfinite", "isgreater", "isgreaterequal", "isinf",
    "isless", "islessequal", "islessgreater", "isnan", "isnormal", "isunordered", "ldexp", "ldiv_t", "lgamma",
    "lldiv_t", "llrint", "llround", "log", "log10", "log1p", "log2", "logb", "lrint", "lround",
    "math_errhandling", "nearbyint", "nextafter", "nexttoward", "pow", "remainder", "remquo", "rint", "round",
    "scalbln", "scalbn", "signbit", "sin", "sinh", "sqrt", "tan", "tanh", "tgamma", "true", "trunc",
    "uintmax_t", "uintptr_t", "va_arg", "va_copy", "va_end", "va_start",
};

constexpr const char* c99_patterns[] = {
    "INT*_MAX", "INT*_MIN", "INT_FAST*_MAX", "INT_FAST*_MIN", "INT_LEAST*_MAX", "INT_LEAST*_MIN", "PRI*",
    "SCN*", "UINT*_MAX", "UINT_FAST*_MAX", "UINT_LEAST*_MAX", "int*_t", "int_fast*_t", "int_least*_t",
    "uint*_t", "uint_fast*_t", "uint_least*_t",
};

constexpr const char* c90_functions[] = {
    "abort", "abs", "acos", "acosh", "arg", "asctime", "asin", "asinh", "assert", "atan", "atan2", "atanh",
    "atexit", "atof", "atoi", "atol", "atoll", "bsearch", "btowc", "calloc", "ceil", "clearerr", "clock",
    "copy", "cos", "cosh", "ctime", "difftime", "div", "end", "exit", "exp", "fabs", "fclose", "feof",
    "ferror", "fflush", "fgetc", "fgetpos", "fgets", "fgetwc", "fgetws", "floor", "fmod", "fopen", "fprintf",
    "fputc", "fputs", "fputwc", "fputws", "fread", "free", "freopen", "frexp", "fscanf", "fseek", "fsetpos",
    "ftell", "fwide", "fwprintf", "fwrite", "fwscanf", "getc", "getchar", "getenv", "gets", "getwc",
    "getwchar", "gmtime", "isalnum", "isalpha", "iscntrl", "isdigit", "isgraph", "islower", "isprint",
    "ispunct", "isspace", "isupper", "iswalnum", "iswalpha", "iswcntrl", "iswctype", "iswdigit", "iswgraph",
    "iswlower", "iswprint", "iswpunct", "iswspace", "iswupper", "iswxdigit", "isxdigit", "labs", "ldexp",
    "ldiv", "llabs", "lldiv", "localeconv", "localtime", "log", "log10", "longjmp", "malloc", "mblen",
    "mbrlen", "mbrtowc", "mbsinit", "mbsrtowcs", "mbstowcs", "mbtowc", "memchr", "memcmp", "memcpy",
    "memmove", "memset", "mktime", "modf", "perror", "pow", "printf", "putc", "putchar", "puts", "putwc",
    "putwchar", "qsort", "raise", "rand", "realloc", "remove", "rename", "rewind", "scanf", "setbuf",
    "setjmp", "setlocale", "setvbuf", "signal", "sin", "sinh", "snprintf", "sprintf", "sqrt", "srand",
    "sscanf", "start", "strcat", "strchr", "strcmp", "strcoll", "strcpy", "strcspn", "strerror", "strftime",
    "strlen", "strncat", "strncmp", "strncpy", "strpbrk", "strrchr", "strspn", "strstr", "strtod", "strtof",
    "strtok", "strtol", "strtold", "strtoll", "strtoul", "strtoull", "strxfrm", "swprintf", "swscanf",
    "system", "tan", "tanh", "time", "tmpfile", "tmpnam", "tolower", "toupper", "towctrans", "towlower",
    "towupper", "ungetc", "ungetwc", "vfprintf", "vfscanf", "vfwprintf", "vfwscanf", "vprintf", "vscanf",
    "vsnprintf", "vsprintf", "vsscanf", "vswprintf", "vswscanf", "vwprintf", "vwscanf", "wcrtomb", "wcscat",
    "wcschr", "wcscmp", "wcscoll", "wcscpy", "wcscspn", "wcsftime", "wcsfxtime", "wcslen", "wcsncat",
    "wcsncmp", "wcsncpy", "wcspbrk", "wcsrchr", "wcsrtombs", "wcsspn", "wcsstr", "wcstod", "wcstof", "wcstok",
    "wcstol", "wcstold", "wcstoll", "wcstombs", "wcstoul", "wcstoull", "wcsxfrm", "wctob", "wctomb",
    "wctrans", "wctype", "wmemchr", "wmemcmp", "wmemcpy", "wmemmove", "wmemset", "wprintf", "wscanf",
};

constexpr const char* c99_functions[] = {
    "_Exit", "acosf", "acoshf", "acoshl", "acosl", "asinf", "asinhf", "asinhl", "asinl", "atan2f", "atan2l",
    "atanf", "atanhf", "atanhl", "atanl", "cabs", "cabsf", "cabsl", "cacos", "cacosf", "cacosh", "cacoshf",
    "cacoshl", "cacosl", "carg", "cargf", "cargl", "casin", "casinf", "casinh", "casinhf", "casinhl",
    "casinl", "catan", "catanf", "catanh", "catanhf", "catanhl", "catanl", "cbrt", "cbrtf", "cbrtl", "ccos",
    "ccosf", "ccosh", "ccoshf", "ccoshl", "ccosl", "ceilf", "ceill", "cexp", "cexpf", "cexpl", "cimag",
    "cimagf", "cimagl", "clog", "clogf", "clogl", "conj", "conjf", "conjl", "copysign", "copysignf",
    "copysignl", "cosf", "coshf", "coshl", "cosl", "cpow", "cpowf", "cpowl", "cproj", "cprojf", "cprojl",
    "creal", "crealf", "creall", "csin", "csinf", "csinh", "csinhf", "csinhl", "csinl", "csqrt", "csqrtf",
    "csqrtl", "ctan", "ctanf", "ctanh", "ctanhf", "ctanhl", "ctanl", "erf", "erfc", "erfcf", "erfcl", "erff",
    "erfl", "exp2", "exp2f", "exp2l", "expf", "expl", "expm1", "expm1f", "expm1l", "fabsf", "fabsl", "fdim",
    "fdimf", "fdiml", "feclearexcept", "fegetenv", "fegetexceptflag", "fegetround", "feholdexcept",
    "feraiseexcept", "fesetenv", "fesetexceptflag", "fesetround", "fetestexcept", "feupdateenv", "floorf",
    "floorl", "fma", "fmaf", "fmal", "fmax", "fmaxf", "fmaxl", "fmin", "fminf", "fminl", "fmodf", "fmodl",
    "frexpf", "frexpl", "hypot", "hypotf", "hypotl", "ilogb", "ilogbf", "ilogbl", "imaxabs", "imaxdiv",
    "isblank", "iswblank", "ldexpf", "ldexpl", "lgamma", "lgammaf", "lgammal", "llrint", "llrintf", "llrintl",
    "llround", "llroundf", "llroundl", "log10f", "log10l", "log1p", "log1pf", "log1pl", "log2", "log2f",
    "log2l", "logb", "logbf", "logbl", "logf", "logl", "lrint", "lrintf", "lrintl", "lround", "lroundf",
    "lroundl", "modff", "modfl", "nan", "nanf", "nanl", "nearbyint", "nearbyintf", "nearbyintl", "nextafter",
    "nextafterf", "nextafterl", "nexttoward", "nexttowardf", "nexttowardl", "powf", "powl", "remainder",
    "remainderf", "remainderl", "remquo", "remquof", "remquol", "rint", "rintf", "rintl", "round", "roundf",
    "roundl", "scalbln", "scalblnf", "scalblnl", "scalbn", "scalbnf", "scalbnl", "sinf", "sinhf", "sinhl",
    "sinl", "sqrtf", "sqrtl", "strtoimax", "strtoumax", "tanf", "tanhf", "tanhl", "tanl", "tgamma", "tgammaf",
    "tgammal", "trunc", "truncf", "truncl", "wcstoimax", "wcstoumax",
};

bool unsigned_less(const char* a, const char* b) {
  return std::strcmp(a, b) < 0;  // strcmp compares as unsigned char
}

template <size_t N>
bool listed(const char* const (&table)[N], const char* name) {
  return std::binary_search(std::begin(table), std::end(table), name, unsigned_less);
}

/* PRI* and SCN* stand for the format macros of <inttypes.h>: conversion letters before the
   digits (PRIx32, SCNdLEAST16), so their star covers more than the digit run. */
bool is_format_macro(const char* name) {
  if (std::strncmp(name, "PRI", 3) != 0 && std::strncmp(name, "SCN", 3) != 0) return false;
  const char* p = name + 3;
  const char* letters = p;
  while (*p >= 'a' && *p <= 'z') ++p;
  if (p == letters) return false;
  while (*p >= 'A' && *p <= 'Z') ++p;
  const char* digits = p;
  while (*p >= '0' && *p <= '9') ++p;
  return p != digits && *p == '\0';
}

bool matches_c99_pattern(const char* name) {
  std::string pattern;
  bool digits_seen = false;
  for (const char* p = name; *p;) {
    if (*p >= '0' && *p <= '9') {
      if (digits_seen) return false;
      digits_seen = true;
      while (*p >= '0' && *p <= '9') ++p;
      pattern += '*';
      continue;
    }
    pattern += *p++;
  }
  if (!digits_seen || pattern.size() > max_pattern_length) return false;
  return listed(c99_patterns, pattern.c_str()) || is_format_macro(name);
}

}  // namespace

bool is_standard_library_name(const char* name) {
  if (c99_mode && (listed(c99_names, name) || matches_c99_pattern(name))) return true;
  return listed(c90_names, name);
}

bool is_standard_library_function_name(const char* name) {
  return (c99_mode && listed(c99_functions, name)) || listed(c90_functions, name);
}

void check_misra_standard_name(const char* name) {
  if (!rule_is_active(misra_redefined_name_rule) && !rule_is_active(misra_reused_name_rule)) return;
  if (!is_standard_library_name(name) && !is_standard_library_function_name(name)) return;
  if (!diag_at_if_enabled(ds_discretionary_error, ec_misra_macro_names, misra_redefined_name_rule, diag_token_position()))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_redefining_standard_name, misra_reused_name_rule,
                       diag_token_position());
}
