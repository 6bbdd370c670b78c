/* Constant records: every compile-time value of the front end (integer, floating and string
   literals, addresses, pointers to members, aggregates, template-dependent values), their
   allocation and kind setting, the zero and reference tests, and the copies that place a
   constant in the right IL region. Hashing, comparison and sharing: constant_sharing.h. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/floatconst/PaFloatConstants.h"

#include <cstdint>

enum constant_kind : uint8_t {
  ck_error = 0,
  ck_integer = 1,
  ck_string = 2,
  ck_float = 3,
  ck_complex = 4,
  ck_imaginary = 5,
  ck_address = 6,
  ck_ptr_to_member = 7,
  ck_address_difference = 8,
  ck_dynamic_init = 9,
  ck_aggregate = 10,
  ck_pooled_aggregate = 11,
  ck_encoded_aggregate = 12,
  ck_init_repeat = 13,
  ck_template_param = 14,
  ck_designator = 15,
};
inline constexpr uint8_t last_constant_kind = ck_designator;

enum address_kind : uint8_t {
  ak_routine = 0,
  ak_variable = 1,
  ak_constant = 2,
  ak_uuidof = 3,
  ak_typeid = 4,
  ak_function_name = 5,
  ak_label = 6,
};

enum template_param_constant_kind : uint8_t {
  tpc_parameter = 0,
  tpc_expression = 1,
  tpc_named_value = 2,
  tpc_named_operator = 3,
  tpc_conversion = 4,
  tpc_address = 5,
  tpc_sizeof = 6,
  tpc_alignof = 7,
  tpc_has_constructor = 8,
  tpc_has_destructor = 9,
  tpc_bitwise_assignment = 10,
  tpc_bitwise_construction = 11,
  tpc_uuidof_address = 12,
  tpc_typeid_address = 13,
  tpc_template_id = 14,
};
inline constexpr uint8_t last_template_param_constant_kind = tpc_template_id;

/* Flag byte A. */
inline constexpr uint8_t cfa_char_kind_mask = 0x03;
inline constexpr uint8_t cfa_implicit_conversion = 0x04;
inline constexpr uint8_t cfa_pooled = 0x80;
/* The same bit read as: the value was given a new type by a conversion. */
inline constexpr uint8_t cfa_is_converted = cfa_implicit_conversion;
/* That conversion was an explicit cast. */
inline constexpr uint8_t cfa_explicit_conversion = 0x08;
/* A conversion changed the value (truncation or a change of sign). */
inline constexpr uint8_t cfa_value_changed_by_conversion = 0x10;
/* Flag byte B: integer-constant flags that take part in identity. */
inline constexpr uint8_t cfb_identity_bits = 0x04 | 0x40 | 0x80;
/* Computed from an operand that is not a plain integer constant: not a null pointer constant
   in standard modes. */
inline constexpr uint8_t cfb_derived_from_conversion = 0x01;
/* Passed through a pointer conversion that changed the pointer's representation. */
inline constexpr uint8_t cfb_representation_changed = 0x02;
/* A bit pattern rather than a number (octal or hexadecimal literals, results of ~ & | ^ and
   of negating an unsigned value): its sign changes are remarks. */
inline constexpr uint8_t cfb_bit_pattern_value = 0x04;
/* The literal's text was the single character 0. */
inline constexpr uint8_t cfb_plain_zero_literal = 0x08;
/* A pointer to member reinterpreted between unrelated classes. */
inline constexpr uint8_t cfb_reinterpreted_ptr_to_member = 0x10;
/* A character constant (its character kind in flag byte A). */
inline constexpr uint8_t cfb_char_literal = 0x40;
/* The value is, or was folded from, a numeric literal of the source. */
inline constexpr uint8_t cfb_from_literal = 0x80;
/* Pointer-to-member flag byte. */
inline constexpr uint8_t pmf_routine_member = 0x02;
/* The base class record runs the other way: the member's class derives from the pointer's
   class, and the record's offset counts negatively. */
inline constexpr uint8_t pmf_base_record_negated = 0x01;

/* The value of a complex constant: the real part, then the imaginary part. */
struct complex_constant_value {
  pa_float_image real;
  pa_float_image imaginary;
};

/* The entity of a predefined function-name string address. */
struct function_name_record {
  const char* text;
  int32_t value;
  void* entity;
};

struct constant_entry {
  source_corresp header;
  constant_entry* next;
  type_entry* type;
  expr_node* expr; /* a constant that carries its expression is never shared */
  void* word_after_expr;
  uint8_t flags_a;
  uint8_t flags_b;
  uint8_t flags_c;
  uint8_t kind;
  void* kind_word;
  void* cleared_words[9];
  void* back_end_symbol; /* the back-end adapter's symbol object, made on first request */
  /* A named constant laid out as an object: its data-object attributes (one bit per slot), the
     alignment its declaration asked for and the one the target set; 0 for none. */
  uint32_t object_attributes[4];
  uint64_t declared_alignment;
  uint64_t object_alignment;
  union {
    struct {
      uint64_t value;
      type_entry* companion_type;
    } integer;
    struct {
      uint64_t length;
      const char* bytes;
      void* words[1];
      /* The literal's number within the function body it appears in; 0 until numbered. */
      int32_t literal_number;
      /* Hashed and compared; set while the string is bound to a function's region. */
      uintptr_t region_word;
    } string;
    pa_float_image floating; /* float and imaginary */
    complex_constant_value* complex;
    struct {
      uint8_t address_kind;
      void* entity;
      uint64_t offset;
    } address;
    struct {
      /* With a member of a base of the pointer's class: the base class record relating them. */
      base_class_entry* base_record;
      void* qualifier;
      uint8_t flags;
      void* member;
    } ptr_to_member;
    struct {
      constant_entry* minuend;
      constant_entry* subtrahend;
    } difference;
    dynamic_init* init;
    struct {
      constant_entry* first;
      constant_entry* last;
    } aggregate;
    struct {
      const uint8_t* bytes;
      uint64_t length;
    } encoded;
    struct {
      constant_entry* element;
      uint64_t count;
      uint8_t flags;
    } repeat;
    struct {
      uint8_t kind;
      uint8_t bytes[2];
      void* w1;
      void* w2;
      uint8_t flags;
    } template_param;
    struct {
      field_entry* field;
      uint64_t index;
    } designator;
  };
};

constant_entry* alloc_constant(uint8_t kind);
constant_entry* alloc_file_scope_constant(uint8_t kind);
void reset_constant_record(constant_entry* constant, uint8_t kind);
/* Any record will do, an IL entry or a value on the stack or in an operand: the one piece of
   storage a value owns, the pair of a complex value, lives in file-scope memory, so nothing
   depends on where the record itself lies. */
void set_constant_kind(constant_entry* constant, uint8_t kind);
void set_template_param_constant_kind(constant_entry* constant, uint8_t tpc_kind);
void make_error_constant(constant_entry* constant);
constant_entry* alloc_error_constant();
void integer_constant_of_kind(constant_entry* constant, uint64_t value, uint8_t int_kind);
void set_integer_constant_of_kind(constant_entry* constant, uint64_t value, uint8_t int_kind);
function_name_record* make_function_name_record(const char* text, int32_t value, void* entity);

/* The variable whose address the constant is, looking through conversions to the same type. */
bool variable_of_address_constant(constant_entry* constant, variable_entry** variable, bool allow_array_conversion);
bool is_zero_constant(constant_entry* constant);
bool integer_constant_of_tagged_type(constant_entry* constant);
bool is_plain_string_constant(constant_entry* constant);
bool has_non_file_scope_ref(constant_entry* constant);
bool nontype_templ_arg_constant_references_non_external_entity(constant_entry* constant);

constant_entry* copy_constant_record(constant_entry* source, constant_entry* destination);
constant_entry* duplicate_constant(constant_entry* constant);
void clear_constant_links(constant_entry* constant);
/* The same, except that template parameter constants keep their whole header. */
void clear_constant_links_sparing_template_params(constant_entry* constant);
/* What every copy into file-scope memory drops: references into function memory. */
void file_scope_constant_cleanup(constant_entry* constant);

/* Association records of the deep copy: original to copy. */
struct constant_copy_assoc {
  constant_copy_assoc* next;
  void* original;
  void* copy;
};
constant_copy_assoc* alloc_constant_copy_assoc(void* original, void* copy);
void* find_constant_copy(constant_copy_assoc* list, void* original);
void free_constant_copy_assocs(constant_copy_assoc* list);
/* A translation unit starts with no freed association records: they lie in an earlier unit's
   memory, and each unit keeps its own list when it is switched away from and back. */
void reset_constant_copy_assoc_free_list();
void register_constant_copy_assoc_variables();

void string_to_aggregate(constant_entry* constant);
type_entry* string_element_type(uint8_t char_kind);
