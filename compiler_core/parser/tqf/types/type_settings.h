/* The target configuration and the language switches that the type system reads. The
   adapter fills them before parsing; they stay fixed for the whole compilation. Sizes are in
   bytes, alignments in bytes. */
#pragma once

#include <cstdint>

struct size_and_alignment {
  uint64_t size;
  uint8_t alignment;
};

inline constexpr int32_t float_kind_count = 3;

struct target_type_config {
  size_and_alignment short_type;
  size_and_alignment int_type;
  size_and_alignment long_type;
  size_and_alignment long_long_type;
  /* float, double, long double */
  size_and_alignment float_types[float_kind_count];
  size_and_alignment ptr_to_data_member;
  size_and_alignment ptr_to_member_function;
  /* Indexed by integer kind; only the target-defined kinds 5-8, 11-14 and 17-20 are read. */
  size_and_alignment extended_integers[23];
  uint8_t bits_per_byte;
  /* Multi-byte values are stored least significant byte first. */
  bool little_endian;
  bool plain_char_is_signed;
  uint8_t wchar_t_int_kind;
  uint8_t char16_t_int_kind;
  uint8_t char32_t_int_kind;
  uint8_t bool_int_kind;
  /* The integer kind that the target names among its own integer types. */
  uint8_t designated_int_kind;
};

extern target_type_config target_types;

/* Language switches of the type system. */
struct type_language_config {
  /* Enumerated types count as integer types (C; C++ only in a compatibility mode). */
  bool enum_types_are_integral;
  bool wchar_t_is_keyword;
  bool char16_char32_enabled;
  bool exceptions_enabled;
  bool rvalue_references_enabled;
  /* String literals have const-qualified elements. */
  bool string_literals_const;
  /* String literals (and addresses of them) are shared between equal uses. */
  bool share_strings;
  bool gnu_c_mode;
  bool gnu_cplusplus_mode;
  /* The emulated GNU version, as 40000 for 4.0.0. */
  uint32_t gnu_version;
  /* The front-end setting that keeps the IL of template declarations. */
  bool keep_template_il;
  /* Variable-length arrays are accepted. */
  bool vla_enabled;
  /* Classes qualified with a memory attribute are checked against that memory's size. */
  bool check_class_size_in_memory;
};

extern type_language_config type_language;

/* GNU C or GNU C++: the modes in which GNU's extensions and their laxer messages apply. */
inline bool any_gnu_mode() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }
