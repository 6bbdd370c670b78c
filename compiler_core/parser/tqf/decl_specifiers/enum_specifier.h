/* The enum specifier: an enum head with its tag, and the enumerator list of a definition. */
#pragma once

#include "compiler_core/parser/tqf/decl_specifiers/specifier_scan.h"

#include <cstdint>

/* Integer-type flags of an enum type, beside the flags the type records define. */
inline constexpr uint8_t if_small_enum = 0x08; /* its values would fit a kind narrower than int */

/* How small an enum may be, set by the adapter from the target and the options. */
struct enum_settings_record {
  bool short_enums;
  /* The target lets GNU C enums take a kind narrower than int. */
  bool short_enums_in_gnu_c;
  /* The target keeps an enum at the kind it had before its enumerators were seen, unless a base,
     a mode or packing says otherwise. */
  bool keep_kind_before_enumerators;
};

extern enum_settings_record enum_settings;

/* Reads `enum`, its head and a body if one follows; answers the enum type (the error type
   after an error in the head). `declared_tag` is set when the head declared or defined its
   tag rather than referring to one, `defined` when a body was read. */
type_entry* enum_specifier(specifier_scan& scan, bool* declared_tag, bool* defined);
