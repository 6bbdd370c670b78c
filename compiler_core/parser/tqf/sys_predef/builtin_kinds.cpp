/* The spelling of every built-in kind. The functions come in the order of their names with
   underscores and case disregarded (the checking variants first, a few late additions last);
   the numbers are stored in routine entries and must not move. */
#include "compiler_core/parser/tqf/sys_predef/builtin_kinds.h"

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

// Indexed by built-in kind: slot 0 is null, slot 15 is "__builtin_abs". A name put in the middle
// would shift each later one, so an addition has to leave the existing slots where they are. The
// "last" after "__builtin_fpclassify" also occupies a slot, parting the functions from the
// operators and type traits that follow; the final "last" closes the table. Too many names fail to
// compile, but too few only leave null slots at the end, so code that reads a name by number
// depends on table and enum being changed together.
const char* const builtin_function_kind_names[bk_last + 1] = {
    nullptr, "__builtin___memcpy_chk", "__builtin___memmove_chk", "__builtin___mempcpy_chk",
    "__builtin___memset_chk", "__builtin___snprintf_chk", "__builtin___sprintf_chk", "__builtin___stpcpy_chk",
    "__builtin___strcat_chk", "__builtin___strcpy_chk", "__builtin___strncat_chk", "__builtin___strncpy_chk",
    "__builtin___vsnprintf_chk", "__builtin___vsprintf_chk", "__builtin_abort", "__builtin_abs",
    "__builtin_acos", "__builtin_acosf", "__builtin_acosh", "__builtin_acoshf", "__builtin_acoshl",
    "__builtin_acosl", "__builtin_aggregate_incoming_address", "__builtin_alloca", "__builtin_apply",
    "__builtin_apply_args", "__builtin_args_info", "__builtin_asin", "__builtin_asinf", "__builtin_asinh",
    "__builtin_asinhf", "__builtin_asinhl", "__builtin_asinl", "__builtin_atan", "__builtin_atan2",
    "__builtin_atan2f", "__builtin_atan2l", "__builtin_atanf", "__builtin_atanh", "__builtin_atanhf",
    "__builtin_atanhl", "__builtin_atanl", "__builtin_bcmp", "__builtin_bcopy", "__builtin_bzero",
    "__builtin_cabs", "__builtin_cabsf", "__builtin_cabsl", "__builtin_cacos", "__builtin_cacosf",
    "__builtin_cacosh", "__builtin_cacoshf", "__builtin_cacoshl", "__builtin_cacosl", "__builtin_calloc",
    "__builtin_carg", "__builtin_cargf", "__builtin_cargl", "__builtin_casin", "__builtin_casinf",
    "__builtin_casinh", "__builtin_casinhf", "__builtin_casinhl", "__builtin_casinl", "__builtin_catan",
    "__builtin_catanf", "__builtin_catanh", "__builtin_catanhf", "__builtin_catanhl", "__builtin_catanl",
    "__builtin_cbrt", "__builtin_cbrtf", "__builtin_cbrtl", "__builtin_ccos", "__builtin_ccosf",
    "__builtin_ccosh", "__builtin_ccoshf", "__builtin_ccoshl", "__builtin_ccosl", "__builtin_ceil",
    "__builtin_ceilf", "__builtin_ceill", "__builtin_cexp", "__builtin_cexpf", "__builtin_cexpl",
    "__builtin_choose_expr", "__builtin_cimag", "__builtin_cimagf", "__builtin_cimagl",
    "__builtin_classify_type", "__builtin_clog", "__builtin_clogf", "__builtin_clogl", "__builtin_clz",
    "__builtin_clzl", "__builtin_clzll", "__builtin_conj", "__builtin_conjf", "__builtin_conjl",
    "__builtin_constant_p", "__builtin_copysign", "__builtin_copysignf", "__builtin_copysignl",
    "__builtin_cos", "__builtin_cosf", "__builtin_cosh", "__builtin_coshf", "__builtin_coshl",
    "__builtin_cosl", "__builtin_cpow", "__builtin_cpowf", "__builtin_cpowl", "__builtin_cproj",
    "__builtin_cprojf", "__builtin_cprojl", "__builtin_creal", "__builtin_crealf", "__builtin_creall",
    "__builtin_csin", "__builtin_csinf", "__builtin_csinh", "__builtin_csinhf", "__builtin_csinhl",
    "__builtin_csinl", "__builtin_csqrt", "__builtin_csqrtf", "__builtin_csqrtl", "__builtin_ctan",
    "__builtin_ctanf", "__builtin_ctanh", "__builtin_ctanhf", "__builtin_ctanhl", "__builtin_ctanl",
    "__builtin_ctz", "__builtin_ctzl", "__builtin_ctzll", "__builtin_dcgettext", "__builtin_dgettext",
    "__builtin_drem", "__builtin_dremf", "__builtin_dreml", "__builtin_dwarf_cfa",
    "__builtin_dwarf_fp_regnum", "__builtin_dwarf_sp_column", "__builtin_eh_return",
    "__builtin_eh_return_data_regno", "__builtin_erf", "__builtin_erfc", "__builtin_erfcf", "__builtin_erfcl",
    "__builtin_erff", "__builtin_erfl", "__builtin_exit", "__builtin__exit", "__builtin__Exit",
    "__builtin_exp", "__builtin_exp10", "__builtin_exp10f", "__builtin_exp10l", "__builtin_exp2",
    "__builtin_exp2f", "__builtin_exp2l", "__builtin_expect", "__builtin_expf", "__builtin_expl",
    "__builtin_expm1", "__builtin_expm1f", "__builtin_expm1l", "__builtin_extract_return_addr",
    "__builtin_fabs", "__builtin_fabsf", "__builtin_fabsl", "__builtin_fdim", "__builtin_fdimf",
    "__builtin_fdiml", "__builtin_ffs", "__builtin_ffsl", "__builtin_ffsll", "__builtin_floor",
    "__builtin_floorf", "__builtin_floorl", "__builtin_fma", "__builtin_fmaf", "__builtin_fmal",
    "__builtin_fmax", "__builtin_fmaxf", "__builtin_fmaxl", "__builtin_fmin", "__builtin_fminf",
    "__builtin_fminl", "__builtin_fmod", "__builtin_fmodf", "__builtin_fmodl", "__builtin_fprintf",
    "__builtin_fprintf_unlocked", "__builtin_fputc", "__builtin_fputc_unlocked", "__builtin_fputs",
    "__builtin_fputs_unlocked", "__builtin_frame_address", "__builtin_frexp", "__builtin_frexpf",
    "__builtin_frexpl", "__builtin_frob_return_addr", "__builtin_fscanf", "__builtin_fwrite",
    "__builtin_fwrite_unlocked", "__builtin_gamma", "__builtin_gammaf", "__builtin_gammal",
    "__builtin_gettext", "__builtin_huge_val", "__builtin_huge_valf", "__builtin_huge_vall",
    "__builtin_hypot", "__builtin_hypotf", "__builtin_hypotl", "__builtin_ilogb", "__builtin_ilogbf",
    "__builtin_ilogbl", "__builtin_imaxabs", "__builtin_index", "__builtin_inf", "__builtin_inff",
    "__builtin_infl", "__builtin_init_dwarf_reg_size_table", "__builtin_isalnum", "__builtin_isalpha",
    "__builtin_isascii", "__builtin_isblank", "__builtin_iscntrl", "__builtin_isdigit", "__builtin_isgraph",
    "__builtin_isgreater", "__builtin_isgreaterequal", "__builtin_isless", "__builtin_islessequal",
    "__builtin_islessgreater", "__builtin_islower", "__builtin_isprint", "__builtin_ispunct",
    "__builtin_isspace", "__builtin_isunordered", "__builtin_isupper", "__builtin_iswalnum",
    "__builtin_iswalpha", "__builtin_iswblank", "__builtin_iswcntrl", "__builtin_iswdigit",
    "__builtin_iswgraph", "__builtin_iswlower", "__builtin_iswprint", "__builtin_iswpunct",
    "__builtin_iswspace", "__builtin_iswupper", "__builtin_iswxdigit", "__builtin_isxdigit", "__builtin_j0",
    "__builtin_j0f", "__builtin_j0l", "__builtin_j1", "__builtin_j1f", "__builtin_j1l", "__builtin_jn",
    "__builtin_jnf", "__builtin_jnl", "__builtin_labs", "__builtin_ldexp", "__builtin_ldexpf",
    "__builtin_ldexpl", "__builtin_lgamma", "__builtin_lgammaf", "__builtin_lgammal", "__builtin_llabs",
    "__builtin_llrint", "__builtin_llrintf", "__builtin_llrintl", "__builtin_llround", "__builtin_llroundf",
    "__builtin_llroundl", "__builtin_log", "__builtin_log10", "__builtin_log10f", "__builtin_log10l",
    "__builtin_log1p", "__builtin_log1pf", "__builtin_log1pl", "__builtin_log2", "__builtin_log2f",
    "__builtin_log2l", "__builtin_logb", "__builtin_logbf", "__builtin_logbl", "__builtin_logf",
    "__builtin_logl", "__builtin_longjmp", "__builtin_lrint", "__builtin_lrintf", "__builtin_lrintl",
    "__builtin_lround", "__builtin_lroundf", "__builtin_lroundl", "__builtin_malloc", "__builtin_memchr",
    "__builtin_memcmp", "__builtin_memcpy", "__builtin_memmove", "__builtin_mempcpy", "__builtin_memset",
    "__builtin_modf", "__builtin_modff", "__builtin_modfl", "__builtin_nan", "__builtin_nanf",
    "__builtin_nanl", "__builtin_nans", "__builtin_nansf", "__builtin_nansl", "__builtin_nearbyint",
    "__builtin_nearbyintf", "__builtin_nearbyintl", "__builtin_nextafter", "__builtin_nextafterf",
    "__builtin_nextafterl", "__builtin_next_arg", "__builtin_nexttoward", "__builtin_nexttowardf",
    "__builtin_nexttowardl", "__builtin_object_size", "__builtin_parity", "__builtin_parityl",
    "__builtin_parityll", "__builtin_popcount", "__builtin_popcountl", "__builtin_popcountll",
    "__builtin_pow", "__builtin_pow10", "__builtin_pow10f", "__builtin_pow10l", "__builtin_powf",
    "__builtin_powi", "__builtin_powif", "__builtin_powil", "__builtin_powl", "__builtin_prefetch",
    "__builtin_printf", "__builtin_printf_unlocked", "__builtin_putchar", "__builtin_putchar_unlocked",
    "__builtin_puts", "__builtin_puts_unlocked", "__builtin_remainder", "__builtin_remainderf",
    "__builtin_remainderl", "__builtin_remquo", "__builtin_remquof", "__builtin_remquol", "__builtin_return",
    "__builtin_return_address", "__builtin_rindex", "__builtin_rint", "__builtin_rintf", "__builtin_rintl",
    "__builtin_round", "__builtin_roundf", "__builtin_roundl", "__builtin_saveregs", "__builtin_scalb",
    "__builtin_scalbf", "__builtin_scalbl", "__builtin_scalbln", "__builtin_scalblnf", "__builtin_scalblnl",
    "__builtin_scalbn", "__builtin_scalbnf", "__builtin_scalbnl", "__builtin_scanf", "__builtin_setjmp",
    "__builtin_signbit", "__builtin_signbitf", "__builtin_signbitl", "__builtin_significand",
    "__builtin_significandf", "__builtin_significandl", "__builtin_sin", "__builtin_sincos",
    "__builtin_sincosf", "__builtin_sincosl", "__builtin_sinf", "__builtin_sinh", "__builtin_sinhf",
    "__builtin_sinhl", "__builtin_sinl", "__builtin_snprintf", "__builtin_sprintf", "__builtin_sqrt",
    "__builtin_sqrtf", "__builtin_sqrtl", "__builtin_sscanf", "__builtin_stpcpy", "__builtin_strcat",
    "__builtin_strchr", "__builtin_strcmp", "__builtin_strcpy", "__builtin_strcspn", "__builtin_strdup",
    "__builtin_strfmon", "__builtin_strlen", "__builtin_strncat", "__builtin_strncmp", "__builtin_strncpy",
    "__builtin_strpbrk", "__builtin_strrchr", "__builtin_strspn", "__builtin_strstr", "__builtin_tan",
    "__builtin_tanf", "__builtin_tanh", "__builtin_tanhf", "__builtin_tanhl", "__builtin_tanl",
    "__builtin_tgamma", "__builtin_tgammaf", "__builtin_tgammal", "__builtin_toascii", "__builtin_tolower",
    "__builtin_toupper", "__builtin_towlower", "__builtin_towupper", "__builtin_trap", "__builtin_trunc",
    "__builtin_truncf", "__builtin_truncl", "__builtin_unwind_init", "__builtin_vfprintf",
    "__builtin_vfscanf", "__builtin_vprintf", "__builtin_vscanf", "__builtin_vsnprintf", "__builtin_vsprintf",
    "__builtin_vsscanf", "__builtin_y0", "__builtin_y0f", "__builtin_y0l", "__builtin_y1", "__builtin_y1f",
    "__builtin_y1l", "__builtin_yn", "__builtin_ynf", "__builtin_ynl", "__builtin_va_arg_pack",
    "__builtin_va_arg_pack_len", "__builtin_bswap32", "__builtin_bswap64", "__builtin_isnan",
    "__builtin_isinf", "__builtin_fpclassify", "last", "__builtin_offsetof", "__has_assign", "__has_copy",
    "__has_nothrow_assign", "__has_nothrow_constructor", "__has_nothrow_copy", "__has_trivial_assign",
    "__has_trivial_constructor", "__has_trivial_copy", "__has_trivial_destructor", "__has_user_destructor",
    "__has_virtual_destructor", "__is_abstract", "__is_base_of", "__is_class", "__is_convertible_to",
    "__is_empty", "__is_enum", "__is_pod", "__is_polymorphic", "__is_union", "__builtin_types_compatible",
    "__INTADDR__", "__is_trivial", "__is_standard_layout", "last",
};

// Gives a routine's kind number, which can index builtin_function_kind_names or be passed to
// builtin_allowed_in_constant. A routine that is not built in yields bk_none, so callers need no
// test of their own first.
uint16_t builtin_kind_of(const routine_entry* routine) {
  // The test has to come first: special.ordinary is taken as a built-in kind only for a routine
  // that is_builtin_routine accepts, and for others its content must not be read as one.
  return is_builtin_routine(routine) ? routine->special.ordinary : uint16_t(bk_none);
}

// Answers from the kind number alone, without seeing the call or its arguments. True therefore
// means that this kind of built-in may appear in a constant expression, not that a particular call
// has a constant value.
bool builtin_allowed_in_constant(uint16_t kind) {
  // Several labels are written as a base kind plus 1, which names the middle member of a family of
  // three. This holds only while the three stay next to each other in the numbering. A name
  // inserted between them would make the +1 label accept the newcomer and refuse the old middle
  // one, and the compiler would notice only if two labels happened to collide.
  switch (kind) {
    // Of the absolute-value functions only the int form is accepted; "__builtin_labs",
    // "__builtin_llabs", "__builtin_imaxabs" and the "__builtin_fabs" family have kinds of their
    // own that are not listed, so they fall to the default.
    case bk_abs: case bk_choose_expr: case bk_classify_type: case bk_constant_p:
    // Worked through the table: "__builtin_clz" is in slot 93, "__builtin_clzl" in 94 and
    // "__builtin_clzll" in 95, so the +1 stands for the long form.
    case bk_clz: case bk_clz + 1: case bk_clzll:
    case bk_ctz: case bk_ctz + 1: case bk_ctzll:
    // As with clz and ctz, the suffixes run plain, l, ll, so the middle label is "__builtin_ffsl".
    case bk_ffs: case bk_ffs + 1: case bk_ffsll:
    // In the floating-point families the order is plain, f, l, so here the +1 is the float form,
    // "__builtin_huge_valf", and not a long one.
    case bk_huge_val: case bk_huge_val + 1: case bk_huge_vall:
    case bk_inf: case bk_inf + 1: case bk_infl:
    // Covers "__builtin_nan", "__builtin_nanf" and "__builtin_nanl". The signaling forms,
    // "__builtin_nans" and its two variants, come straight after them in the table and are not
    // accepted, so the run must not be extended by one more step.
    case bk_nan: case bk_nan + 1: case bk_nanl:
    // Back to the integer order: the +1 here and in the popcount line is the long form,
    // "__builtin_parityl" and "__builtin_popcountl".
    case bk_parity: case bk_parity + 1: case bk_parityll:
    case bk_popcount: case bk_popcount + 1: case bk_popcountll:
    // The float form is named outright because the +1 pattern does not work for this family: the
    // name after "__builtin_pow" in the table is "__builtin_pow10", and "__builtin_powf" comes
    // only after the three pow10 forms. The pow10 and powi functions lie between the accepted
    // kinds and are refused.
    case bk_pow: case bk_powf: case bk_powl:
    // The last three sit together among the late additions at the end of the functions. Their
    // neighbours "__builtin_bswap32" and "__builtin_bswap64" are not listed, and neither is any
    // other string function beside strlen.
    case bk_strlen: case bk_isnan: case bk_isinf: case bk_fpclassify:
      return true;
    // Refusal is the default, so a newly added kind stays out of constant expressions until it
    // gets a label above. The result for bk_none, and so for a routine that is not built in, is
    // also false. The type traits such as "__is_enum" and "__builtin_offsetof" end here too, so
    // false for them says only that this list does not name them.
    default:
      return false;
  }
}
