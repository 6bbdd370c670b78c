/* The target parameters the front end reads beyond the type sizes of `target_types`: the
   kinds of size_t and vtable entries, floating formats, pack limits and the limits
   derived from them; their defaults, the check that a configuration is usable and the derived
   values computed when a compilation starts. The adapter overwrites the defaults with the
   STM8 values and runs the check. */
#pragma once

#include <cstdint>

struct float_format {
  int32_t mantissa_digits;
  int32_t minimum_exponent;
  int32_t maximum_exponent;
};

struct target_config_record {
  /* Bits per character of host strings written for the target (at most 8). */
  uint32_t targ_host_string_char_bit;
  uint8_t size_t_int_kind;
  uint64_t targ_size_t_max;
  uint8_t vtable_entry_int_kind;
  /* float, double, long double */
  float_format float_formats[3];
  uint8_t targ_minimum_pack_alignment;
  uint8_t targ_maximum_pack_alignment;
  /* The adapter has written the integer sizes; long long then is the largest integer. */
  bool integer_kinds_set_by_adapter;
  /* Sizes of the character kinds, kept with their integer kinds. */
  uint64_t wchar_t_size;
  uint64_t char16_t_size;
  uint64_t char32_t_size;
  /* The character sizes as first configured, kept before the first check. */
  uint64_t configured_char_size;
  uint64_t configured_wchar_t_size;
  uint64_t configured_char16_t_size;
  uint64_t configured_char32_t_size;

  /* Derived by target_init for each compilation. */
  uint8_t plain_char_int_kind;
  uint8_t largest_signed_int_kind;
  uint8_t largest_unsigned_int_kind;
  bool not_c;
  uint64_t object_size_limit;
  uint64_t second_size_limit;
  bool size_limits_set;
};

extern target_config_record target_config;

/* Writes every default, here and in `target_types`, then the character-kind sizes. */
void set_default_target_configuration();
/* Stops with an internal error at the first parameter that makes the target unusable. */
void check_target_config();
/* Keeps the configured character sizes and checks the configuration, once per run. */
void target_one_time_init();
/* The values derived from the configuration and the language mode, once per compilation. */
void target_init();

/* A named value of asm register and clobber names; 0 for an unknown name. */
uint8_t lookup_named_value(const char* name);
