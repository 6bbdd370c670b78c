/* The prototypes of the predeclared built-ins, one row per prototype with the names that share
   it; a family row stands for the double, float and long double functions X, Xf and Xl. Each
   is declared as an extern function of the file scope at the null position, and its routine
   keeps the kind its spelling has in the kind table. */
#include "compiler_core/parser/tqf/sys_predef/predeclared_builtins.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/sys_predef/builtin_kinds.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstring>
#include <map>
#include <sstream>
#include <string>

namespace {

// Codes for the result and parameter types of the prototype table. The codes from bt_void up to,
// but not including, bt_t index prototype_types::types; bt_t and bt_t_pointer have no entry there,
// and type_of works them out for each member of a family. The comparisons with bt_t in types_exist
// rest on this order. A new concrete type therefore goes before bt_t and needs its own assignment
// in make_prototype_types, or its entry stays null and the rows that use it are skipped.
enum builtin_type : uint8_t {
  // Zero, so that the parameter slots a row leaves out read as absent without being written.
  bt_none = 0,
  bt_void,
  bt_int,
  bt_unsigned,
  bt_long,
  bt_unsigned_long,
  bt_long_long,
  bt_unsigned_long_long,
  bt_char,
  bt_float,
  bt_double,
  bt_long_double,
  bt_void_pointer,
  bt_char_pointer,
  bt_int_pointer,
  bt_const_void_pointer,
  bt_const_char_pointer,
  bt_size,
  bt_wint,
  bt_intmax,
  bt_signed_size,
  bt_va_list,
  bt_uint32,
  bt_uint64,
  /* The family's floating type, and a pointer to it. */
  bt_t,
  bt_t_pointer,
  builtin_type_count,
};

enum builtin_prototype_flag : uint8_t {
  bpf_family = 0x01,
  // Adds an ellipsis after the listed parameters. A row with no listed parameters, such as the one
  // with constant_p, then names no argument type at all.
  bpf_ellipsis = 0x02,
  bpf_no_return = 0x04,
};

struct builtin_prototype {
  // Names separated by white space, without the __builtin_ prefix and, in a family row, without
  // the f or l suffix.
  const char* names;
  builtin_type result;
  // Filled from the left; the slots left over are bt_none. Six is the longest list in use, by
  // __vsnprintf_chk, so a longer prototype needs a larger array.
  builtin_type params[6];
  uint8_t flags;
};

// Each spelling built from a row must be in builtin_function_kind_names, or entering the built-ins
// ends in an assertion. Names that have only their shape in common may share a row, as strncpy
// does with __strcpy_chk. Where a list runs over several string literals, each literal but the
// last ends in a space; without it the last name of one would fuse with the first of the next.
// Streams and jump buffers are plain void pointers here, so the table needs no type from a library
// header.
constexpr builtin_prototype prototypes[] = {
    {"acos acosh asin asinh atan atanh cbrt ceil cos cosh erf erfc exp exp10 exp2 expm1 fabs "
     "floor gamma j0 j1 lgamma log log10 log1p log2 logb nearbyint pow10 rint round significand "
     "sin sinh sqrt tan tanh tgamma trunc y0 y1",
     bt_t, {bt_t}, bpf_family},
    {"atan2 copysign drem fdim fmax fmin fmod hypot nextafter pow remainder scalb", bt_t, {bt_t, bt_t}, bpf_family},
    {"fma", bt_t, {bt_t, bt_t, bt_t}, bpf_family},
    {"frexp", bt_t, {bt_t, bt_int_pointer}, bpf_family},
    {"huge_val inf", bt_t, {}, bpf_family},
    {"ilogb signbit", bt_int, {bt_t}, bpf_family},
    {"jn yn", bt_t, {bt_int, bt_t}, bpf_family},
    {"ldexp powi scalbn", bt_t, {bt_t, bt_int}, bpf_family},
    {"scalbln", bt_t, {bt_t, bt_long}, bpf_family},
    {"nexttoward", bt_t, {bt_t, bt_long_double}, bpf_family},
    {"lrint lround", bt_long, {bt_t}, bpf_family},
    {"llrint llround", bt_long_long, {bt_t}, bpf_family},
    {"modf", bt_t, {bt_t, bt_t_pointer}, bpf_family},
    {"nan nans", bt_t, {bt_const_char_pointer}, bpf_family},
    {"remquo", bt_t, {bt_t, bt_t, bt_int_pointer}, bpf_family},
    {"sincos", bt_void, {bt_t, bt_t_pointer, bt_t_pointer}, bpf_family},
    {"__memcpy_chk __memmove_chk __mempcpy_chk",
     bt_void_pointer, {bt_void_pointer, bt_const_void_pointer, bt_size, bt_size}, 0},
    {"__memset_chk", bt_void_pointer, {bt_void_pointer, bt_int, bt_size, bt_size}, 0},
    {"__snprintf_chk", bt_int, {bt_char_pointer, bt_size, bt_int, bt_size, bt_const_char_pointer}, bpf_ellipsis},
    {"__sprintf_chk", bt_int, {bt_char_pointer, bt_int, bt_size, bt_const_char_pointer}, bpf_ellipsis},
    {"__stpcpy_chk __strcat_chk __strcpy_chk strncat strncpy",
     bt_char_pointer, {bt_char_pointer, bt_const_char_pointer, bt_size}, 0},
    {"__strncat_chk __strncpy_chk", bt_char_pointer, {bt_char_pointer, bt_const_char_pointer, bt_size, bt_size}, 0},
    {"__vsnprintf_chk", bt_int, {bt_char_pointer, bt_size, bt_int, bt_size, bt_const_char_pointer, bt_va_list}, 0},
    {"__vsprintf_chk", bt_int, {bt_char_pointer, bt_int, bt_size, bt_const_char_pointer, bt_va_list}, 0},
    {"abort trap", bt_void, {}, bpf_no_return},
    {"exit _exit _Exit", bt_void, {bt_int}, bpf_no_return},
    {"longjmp", bt_void, {bt_void_pointer, bt_int}, bpf_no_return},
    {"abs args_info eh_return_data_regno isalnum isalpha isascii isblank iscntrl isdigit isgraph "
     "islower isprint ispunct isspace isupper isxdigit putchar putchar_unlocked toascii tolower "
     "toupper",
     bt_int, {bt_int}, 0},
    {"labs", bt_long, {bt_long}, 0},
    {"llabs", bt_long_long, {bt_long_long}, 0},
    {"imaxabs", bt_intmax, {bt_intmax}, 0},
    {"iswalnum iswalpha iswblank iswcntrl iswdigit iswgraph iswlower iswprint iswpunct iswspace "
     "iswupper iswxdigit",
     bt_int, {bt_wint}, 0},
    {"towlower towupper", bt_wint, {bt_wint}, 0},
    {"clz ctz ffs parity popcount", bt_int, {bt_unsigned}, 0},
    {"clzl ctzl ffsl parityl popcountl", bt_int, {bt_unsigned_long}, 0},
    {"clzll ctzll ffsll parityll popcountll", bt_int, {bt_unsigned_long_long}, 0},
    {"bswap32", bt_uint32, {bt_uint32}, 0},
    {"bswap64", bt_uint64, {bt_uint64}, 0},
    {"choose_expr classify_type constant_p isgreater isgreaterequal isless islessequal "
     "islessgreater isunordered isnan isinf",
     bt_int, {}, bpf_ellipsis},
    {"fpclassify", bt_int, {bt_int, bt_int, bt_int, bt_int, bt_int}, bpf_ellipsis},
    {"va_arg_pack va_arg_pack_len", bt_int, {}, 0},
    {"expect", bt_long, {bt_long, bt_long}, 0},
    {"aggregate_incoming_address apply_args dwarf_cfa saveregs", bt_void_pointer, {}, 0},
    {"dwarf_fp_regnum dwarf_sp_column", bt_unsigned, {}, 0},
    {"frame_address return_address", bt_void_pointer, {bt_unsigned}, 0},
    {"extract_return_addr frob_return_addr", bt_void_pointer, {bt_void_pointer}, 0},
    {"init_dwarf_reg_size_table return", bt_void, {bt_void_pointer}, 0},
    {"unwind_init", bt_void, {}, 0},
    {"apply", bt_void_pointer, {bt_void_pointer, bt_void_pointer, bt_unsigned}, 0},
    {"next_arg", bt_void_pointer, {}, bpf_ellipsis},
    {"setjmp", bt_int, {bt_void_pointer}, 0},
    {"object_size", bt_size, {bt_const_void_pointer, bt_int}, 0},
    {"prefetch", bt_void, {bt_const_void_pointer}, bpf_ellipsis},
    {"alloca malloc", bt_void_pointer, {bt_size}, 0},
    {"calloc", bt_void_pointer, {bt_size, bt_size}, 0},
    {"bcmp memcmp", bt_int, {bt_const_void_pointer, bt_const_void_pointer, bt_size}, 0},
    {"bcopy", bt_void, {bt_const_void_pointer, bt_void_pointer, bt_size}, 0},
    {"bzero", bt_void, {bt_void_pointer, bt_size}, 0},
    {"memchr", bt_void_pointer, {bt_const_void_pointer, bt_int, bt_size}, 0},
    {"memcpy memmove mempcpy", bt_void_pointer, {bt_void_pointer, bt_const_void_pointer, bt_size}, 0},
    {"memset", bt_void_pointer, {bt_void_pointer, bt_int, bt_size}, 0},
    {"stpcpy strcat strcpy", bt_char_pointer, {bt_char_pointer, bt_const_char_pointer}, 0},
    {"index rindex strchr strrchr", bt_char_pointer, {bt_const_char_pointer, bt_int}, 0},
    {"dgettext strpbrk strstr", bt_char_pointer, {bt_const_char_pointer, bt_const_char_pointer}, 0},
    {"dcgettext", bt_char_pointer, {bt_const_char_pointer, bt_const_char_pointer, bt_int}, 0},
    {"gettext strdup", bt_char_pointer, {bt_const_char_pointer}, 0},
    {"strcmp", bt_int, {bt_const_char_pointer, bt_const_char_pointer}, 0},
    {"strncmp", bt_int, {bt_const_char_pointer, bt_const_char_pointer, bt_size}, 0},
    {"strcspn strspn", bt_size, {bt_const_char_pointer, bt_const_char_pointer}, 0},
    {"strlen", bt_size, {bt_const_char_pointer}, 0},
    {"strfmon", bt_signed_size, {bt_char_pointer, bt_size, bt_const_char_pointer}, bpf_ellipsis},
    {"fprintf fprintf_unlocked fscanf", bt_int, {bt_void_pointer, bt_const_char_pointer}, bpf_ellipsis},
    {"fputc fputc_unlocked", bt_int, {bt_int, bt_void_pointer}, 0},
    {"fputs fputs_unlocked", bt_int, {bt_const_char_pointer, bt_void_pointer}, 0},
    {"fwrite fwrite_unlocked", bt_size, {bt_const_void_pointer, bt_size, bt_size, bt_void_pointer}, 0},
    {"printf printf_unlocked scanf", bt_int, {bt_const_char_pointer}, bpf_ellipsis},
    {"puts puts_unlocked", bt_int, {bt_const_char_pointer}, 0},
    {"snprintf", bt_int, {bt_char_pointer, bt_size, bt_const_char_pointer}, bpf_ellipsis},
    {"sprintf", bt_int, {bt_char_pointer, bt_const_char_pointer}, bpf_ellipsis},
    {"sscanf", bt_int, {bt_const_char_pointer, bt_const_char_pointer}, bpf_ellipsis},
    {"vfprintf vfscanf", bt_int, {bt_void_pointer, bt_const_char_pointer, bt_va_list}, 0},
    {"vprintf vscanf", bt_int, {bt_const_char_pointer, bt_va_list}, 0},
    {"vsnprintf", bt_int, {bt_char_pointer, bt_size, bt_const_char_pointer, bt_va_list}, 0},
    {"vsprintf", bt_int, {bt_char_pointer, bt_const_char_pointer, bt_va_list}, 0},
    {"vsscanf", bt_int, {bt_const_char_pointer, bt_const_char_pointer, bt_va_list}, 0},
};

constexpr uint8_t float_kind_float = 0;
constexpr uint8_t float_kind_double = 1;
constexpr uint8_t float_kind_long_double = 2;

/* The types the prototypes use, made once per entry of the built-ins. */
struct prototype_types {
  // Indexed by builtin_type. The entries of bt_none, bt_t and bt_t_pointer stay null, and so does
  // a fixed-width type the target lacks.
  type_entry* types[builtin_type_count];
};

type_entry* pointer_to(type_entry* type) { return make_pointer_type(type, true, false); }

/* The unsigned integer type of that many bits, or null when the target has none (STM8 has no
   64-bit integer: the byte swap of 64 bits is then not predeclared). */
type_entry* unsigned_type_of_bits(uint32_t bits) {
  uint8_t kind = integer_kind_of_size(bits, false);
  // The kind count is one past the last kind and stands for "no such kind". The null made from it
  // is what types_exist looks for.
  return kind == integer_kind_count ? nullptr : cached_integer_type(kind);
}

// Fills the table in order of dependence: the pointer entries are built from the void, char and
// int entries, so those must be assigned first. The record starts out all null, which lets an
// entry without a type be told from one that has been made.
prototype_types make_prototype_types() {
  prototype_types made{};
  type_entry** t = made.types;
  t[bt_void] = cached_void_type();
  t[bt_int] = cached_integer_type(ik_int);
  t[bt_unsigned] = cached_integer_type(ik_unsigned_int);
  t[bt_long] = cached_integer_type(ik_long);
  t[bt_unsigned_long] = cached_integer_type(ik_unsigned_long);
  t[bt_long_long] = cached_integer_type(ik_long_long);
  t[bt_unsigned_long_long] = cached_integer_type(ik_unsigned_long_long);
  t[bt_char] = cached_integer_type(ik_char);
  t[bt_float] = cached_float_type(float_kind_float);
  t[bt_double] = cached_float_type(float_kind_double);
  t[bt_long_double] = cached_float_type(float_kind_long_double);
  t[bt_void_pointer] = pointer_to(t[bt_void]);
  t[bt_char_pointer] = pointer_to(t[bt_char]);
  t[bt_int_pointer] = pointer_to(t[bt_int]);
  // The const goes on the pointed-to type before the pointer is made, giving a pointer to const
  // void and not a const pointer.
  t[bt_const_void_pointer] = pointer_to(qualified_type(t[bt_void], tq_const, 0));
  t[bt_const_char_pointer] = pointer_to(qualified_type(t[bt_char], tq_const, 0));
  uint8_t size_kind = target_config.size_t_int_kind;
  t[bt_size] = cached_integer_type(size_kind);
  // Relies on each unsigned kind coming directly after its signed counterpart. With size_t as
  // ik_unsigned_long, one less gives ik_long, the result type of strfmon. A size kind that is
  // already signed is kept.
  t[bt_signed_size] = cached_integer_type(int_kind_is_signed[size_kind] ? size_kind : uint8_t(size_kind - 1));
  t[bt_wint] = cached_integer_type(ik_int);
  t[bt_intmax] = cached_integer_type(ik_long_long);
  // The built-ins are entered before any source: they declare no va_list of their own, so that
  // <stdarg.h> may still define it.
  type_entry* va_list = existing_va_list_type();
  // Without a known va_list the parameter is a void pointer. Where va_list is an array type, as on
  // x86-64 Linux, the parameter becomes a pointer to its element: C adjusts array parameters that
  // way, and these types are put together directly, with no parameter declaration parsed that
  // would do it. Any other va_list is used unchanged.
  t[bt_va_list] = !va_list ? t[bt_void_pointer] : type_is_array(va_list) ? array_to_pointer_type(va_list) : va_list;
  t[bt_uint32] = unsigned_type_of_bits(32);
  // May be null. The bswap64 row is then left out as a whole, while the other rows are unaffected.
  t[bt_uint64] = unsigned_type_of_bits(64);
  return made;
}

// Turns a code into a type for one member of a family. The floating argument matters only for bt_t
// and bt_t_pointer; rows outside the families use neither code. bt_none would yield null, so
// routine_type_of filters it out before asking.
type_entry* type_of(builtin_type code, type_entry* floating, const prototype_types& made) {
  if (code == bt_t) return floating;
  if (code == bt_t_pointer) return pointer_to(floating);
  return made.types[code];
}

/* Whether every type of the row exists on the target. */
bool types_exist(const builtin_prototype& row, const prototype_types& made) {
  // The family codes are exempt because their table entries are null by design; testing them would
  // drop the family rows on every target.
  if (row.result < bt_t && !made.types[row.result]) return false;
  for (builtin_type param : row.params)
    if (param != bt_none && param < bt_t && !made.types[param]) return false;
  return true;
}

// Builds a new routine type on each call, so the ellipsis flag set below belongs to one
// declaration and cannot show up in another. For fprintf the result is int, with a void pointer
// and a pointer to const char as parameters, followed by the ellipsis.
type_entry* routine_type_of(const builtin_prototype& row, type_entry* floating, const prototype_types& made) {
  type_entry* type = make_routine_type_with_params(type_of(row.result, floating, made));
  // Parameters are appended in row order, which is their order in the call.
  for (builtin_type param : row.params)
    if (param != bt_none) append_routine_type_param(type, type_of(param, floating, made));
  // The flag lives in the routine supplement, which is reached through the underlying type once
  // any typerefs are skipped.
  if (row.flags & bpf_ellipsis) f_skip_typerefs(type)->routine.supplement->routine_flags |= rf_ellipsis;
  return type;
}

/* Declares one built-in as an extern function of the file scope. */
void enter_predeclared_builtin(const std::string& name, type_entry* type, uint16_t kind) {
  // Builds by hand the locator and declaration state for decl_routine, since there is no source
  // text to parse them from. The steps depend on each other: the identifier must exist before the
  // locator can name it, and the routine must be declared before its kind can be stored.
  identifier_entry* identifier = nullptr;
  find_or_enter_identifier(name.c_str(), name.size(), &identifier);
  id_locator locator = locator_template;
  locator.identifier = identifier;
  locator.position = null_source_position;
  func_info info;
  init_func_info(&info);
  decl_parse_state state;
  init_decl_parse_state(&state, null_source_position);
  // Both storage classes are set because no specifiers are parsed from which the effective one
  // could be worked out.
  state.specified_storage_class = state.effective_storage_class = dsc_extern;
  state.declared_type = state.specifier_type = type;
  decl_routine(&locator, &state, &info, srk_declaration, nullptr, nullptr, nullptr, nullptr);
  // The declaration is expected to have become the active symbol of its identifier. The check
  // below makes sure that it is a routine with an entry before the kind is written through it.
  symbol_entry* symbol = identifier->active;
  if (!symbol || symbol->kind != sk_routine || !symbol->value.routine)
    assertion_failed("enter_predeclared_builtin:", name.c_str());
  // This number is what makes is_builtin_routine true for the routine. Kinds handed in here start
  // at 1, so 0 remains the mark of an ordinary function.
  symbol->value.routine->special.ordinary = kind;
}

// Two built-ins depend on more than the general GNU test. choose_expr needs gnu_c_mode, so GNU C++
// alone does not get it; fpclassify needs a gnu_version of at least 40400, so 40399 leaves it
// undeclared. A name left out here is not entered in the file scope by this code.
bool entered_in_this_mode(uint16_t kind) {
  if (kind == bk_choose_expr) return type_language.gnu_c_mode;
  if (kind == bk_fpclassify) return type_language.gnu_version >= 40400;
  return true;
}

}  // namespace

// Inverts the kind table into a map from spelling to number, makes the shared types, then walks
// the rows and declares each name. It must run while the file scope is current and after the
// target's integer kinds and size_t kind are settled, since the types are made from them.
void enter_gnu_predeclared_builtins() {
  if (!type_language.gnu_c_mode && !type_language.gnu_cplusplus_mode) return;
  // The name table is matched to the enumeration by position alone. One name too few before this
  // point would move "last" to index 456, one too many to 458, and the kinds would be off by one;
  // finding "last" exactly at 457 rules out such a shift.
  const char* last = builtin_function_kind_names[bk_last_function];
  if (!last || std::strcmp(last, "last") != 0)
    diag_internal_error("enter_gnu_predecl...: init of builtin_function_kind_names is bad");
  std::map<std::string, uint16_t> kinds;
  // Starts at 1 because entry 0 is null and cannot become a string. It stops before "last", so no
  // prototype can be matched to a pseudo-operator.
  for (uint16_t kind = 1; kind < bk_last_function; ++kind) kinds[builtin_function_kind_names[kind]] = kind;
  prototype_types made = make_prototype_types();
  // The member with the empty suffix must stay first: a row outside the families uses that member
  // only.
  static const struct {
    const char* suffix;
    builtin_type type;
  } family[] = {{"", bt_double}, {"f", bt_float}, {"l", bt_long_double}};
  for (const builtin_prototype& row : prototypes) {
    // Tested once per row, before any name is read, so a row is entered with all its names or not
    // at all.
    if (!types_exist(row, made)) continue;
    std::istringstream names(row.names);
    for (std::string name; names >> name;) {
      for (const auto& member : family) {
        // In a family row "acos" gives __builtin_acos, __builtin_acosf and __builtin_acosl with
        // double, float and long double. In a plain row "strlen" gives just __builtin_strlen,
        // which the map takes to kind 407.
        std::string spelling = "__builtin_" + name + ((row.flags & bpf_family) ? member.suffix : "");
        auto found = kinds.find(spelling);
        if (found == kinds.end()) assertion_failed("enter_gnu_predeclared_builtins:", "name not in the kind table");
        // Comes after the table lookup, so a misspelled name is reported even in a mode that would
        // not enter it.
        if (entered_in_this_mode(found->second))
          enter_predeclared_builtin(spelling, routine_type_of(row, made.types[member.type], made), found->second);
        // Without this, a plain name would be declared three times under the same spelling.
        if (!(row.flags & bpf_family)) break;
      }
    }
  }
}
