/* Whether a value of one type converts to another and with which message: qualification
   conversions over several pointer levels with the target's memory attributes at each level,
   pointer-to-member conversions, implicit conversions of non-class types, the C++ casts and the
   cast notation, and exception handler matching. The checks fill a conversion summary
   (class_derivation.h); the callers issue the messages. */
#pragma once

#include "compiler_core/parser/tqf/types/class_derivation.h"

#include <cstdint>

/* The language modes the conversion checks read; the adapter sets them from the options. */
struct conversion_settings_record {
  /* Pointers and integers mix as in K&R C (with the caller's message). */
  bool kr_pointer_integer_mixing;
  /* The strict compatibility setting: every check is made strictly. */
  bool strict_compatibility;
  /* A const-only difference between character pointers is accepted (char_pointer_rule). */
  bool char_pointer_const_rule;
  /* The compatibility modes that relax this-qualifier and qualification matching. */
  bool compatibility_mode;
  /* C++: an integer converts to an enumerated type with warning 188. */
  bool integer_to_enum_allowed;
  bool imaginary_types_enabled;
};
extern conversion_settings_record conversion_settings;

/* What the conversion checks ask of the target adapter and of the expression and template
   code; installed by them. */
struct conversion_hook_table {
  /* The pointer type a pointer converts to across memory attributes, or null when the target
     refuses; `message` may receive a message number. */
  type_entry* (*pointer_conversion_type)(type_entry* from, type_entry* to, bool explicit_conversion, int32_t* message);
  /* Whether the target reinterprets one pointer as the other; `message` as above. */
  bool (*reinterpret_pointer_conversion)(type_entry* from, type_entry* to, int32_t* message);
  /* The qualifier bit of the packed data type attribute; -1 when there is none. */
  int32_t (*packed_attribute_bit)();
  bool (*is_null_pointer_constant)(expr_node* operand);
};
extern conversion_hook_table conversion_hooks;

/* Qualification and pointer-to-member conversions. */
bool is_qualification_conversion(type_entry* from, type_entry* to, bool ignore_losses, bool* added);
bool pointer_conversion_is_valid(type_entry* from, type_entry* to, bool* added, bool leaves_free, uint8_t* out_flag,
                                 type_entry** from_leaf, type_entry** to_leaf);
bool pointer_conversion_is_valid_simple(type_entry* from, type_entry* to, bool* added, uint8_t* out_flag,
                                        bool leaves_free);
bool casts_away_constness(type_entry* from, type_entry* to, uint8_t* out_flag);
bool member_types_convert(type_entry* to_member, type_entry* from_member, bool strict, bool* added);
bool routine_types_match_with_this(type_entry* a, type_entry* b, bool strict);
bool this_qualifiers_match(type_entry* a, type_entry* b, bool allow_loss, bool accept_any);
bool compare_types_for_conversion(type_entry* from, bool has_operand, expr_node* operand, type_entry* to,
                                  bool explicit_conversion, conversion_info* summary);
bool pointer_size_not_smaller(type_entry* a, type_entry* b);

/* Implicit conversions of non-class types; `message` is the caller's message for a
   questionable pointer or integer conversion (513, 144, 167...). */
bool standard_conversion_is_possible(type_entry* source, bool has_operand, bool char_rule, expr_node* operand,
                                     type_entry* dest, bool explicit_conversion, bool strict, int32_t message,
                                     conversion_info* summary);
bool impl_pointer_conversion(type_entry* source, bool has_operand, bool char_rule, expr_node* operand,
                             type_entry* dest, bool explicit_conversion, bool strict, int32_t message,
                             conversion_info* summary);

/* The message a cast check hands back: number (0 none), whether it is only a warning, and the
   MISRA rule index (-1 none). */
struct cast_message {
  int32_t number;
  bool is_warning;
  int32_t rule_index;
};

bool static_cast_conversion_possible_full(type_entry* dest, type_entry* source, bool explicit_conversion,
                                          bool ignore_pointed_cv, bool strict, cast_message* message);
bool static_cast_conversion_possible(type_entry* dest, type_entry* source);
bool static_cast_inverse_conversion_possible(type_entry* dest, type_entry* source, bool strict,
                                             bool keep_constness_check);
bool reinterpret_cast_conversion_possible_full(type_entry* dest, type_entry* source, cast_message* message);
bool reinterpret_cast_conversion_possible(type_entry* dest, type_entry* source);
bool cast_conversion_possible(type_entry* source, bool operand_given, expr_node* operand, type_entry* dest,
                              bool* reinterpret, cast_message* message);
bool handler_matches_thrown_type(type_entry* handler_type, type_entry* thrown_type);
