/* Type records: one `type_entry` per type of a translation unit, a common part, a kind and a
   kind-specific part; routine, class, typeref and template-parameter types carry a separately
   allocated supplement. Records live in file-scope IL memory and are never freed one by one. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

struct base_class_entry;
struct derived_type_entry;
struct exception_spec_entry;

enum type_kind : uint8_t {
  tk_error = 0,
  tk_void = 1,
  tk_integer = 2,
  tk_float = 3,
  tk_imaginary = 4,
  tk_complex = 5,
  tk_pointer = 6,
  tk_routine = 7,
  tk_array = 8,
  tk_class = 9,
  tk_struct = 10,
  tk_union = 11,
  tk_typeref = 12,
  tk_ptr_to_member = 13,
  tk_template_param = 14,
  tk_nullptr = 15,
  tk_unknown = 16,
};
inline constexpr uint8_t last_type_kind = tk_unknown;

/* Odd kinds from 1 on are signed, even kinds unsigned; kind 0 is plain char. The extended
   pairs are the target's own integer types, placed in the rank order. */
enum integer_kind : uint8_t {
  ik_char = 0,
  ik_signed_char = 1,
  ik_unsigned_char = 2,
  ik_short = 3,
  ik_unsigned_short = 4,
  ik_extended_1 = 5,
  ik_unsigned_extended_1 = 6,
  ik_extended_2 = 7,
  ik_unsigned_extended_2 = 8,
  ik_int = 9,
  ik_unsigned_int = 10,
  ik_extended_3 = 11,
  ik_unsigned_extended_3 = 12,
  ik_extended_4 = 13,
  ik_unsigned_extended_4 = 14,
  ik_long = 15,
  ik_unsigned_long = 16,
  ik_extended_5 = 17,
  ik_unsigned_extended_5 = 18,
  ik_extended_6 = 19,
  ik_unsigned_extended_6 = 20,
  ik_long_long = 21,
  ik_unsigned_long_long = 22,
};
inline constexpr int32_t integer_kind_count = 23;

enum float_kind : uint8_t {
  fk_float = 0,
  fk_double = 1,
  fk_long_double = 2,
};

/* 1 for the signed kinds; the plain-char entry is set at target initialisation, and the byte
   after the 23 kinds is a guard. */
extern uint8_t int_kind_is_signed[integer_kind_count + 1];
inline constexpr uint8_t int_kind_is_signed_guard = 99;
/* The unsigned kind of the same size; the byte after the 23 kinds is the end marker. */
extern const uint8_t unsigned_int_kind_of[integer_kind_count + 1];
inline constexpr uint8_t unsigned_int_kind_of_end = 111;

enum type_flag : uint8_t {
  tf_incomplete = 0x01,
  tf_rtti_needed = 0x02,
  tf_explicit_alignment = 0x08,
};
/* On a tk_nullptr record: the form written decltype(nullptr). */
inline constexpr uint8_t tf_decltype_nullptr = 0x01;

enum int_flag : uint8_t {
  if_written_signed = 0x01,
  if_enum = 0x04,
  if_wchar_t = 0x40,
  if_bool = 0x80,
};

/* The second flag byte of an integer type (`integer.flags`), for enumerations. */
enum integer_flag : uint8_t {
  /* `enum class`: its enumerators are named through the enum and convert to nothing implicitly. */
  ief_scoped_enum = 0x08,
  /* An enum base fixed the integer kind; the base type is in the supplement. */
  ief_fixed_underlying_type = 0x10,
};

enum pointer_flag : uint8_t {
  pf_reference = 0x01,
  pf_rvalue = 0x02,
};

enum array_flag : uint8_t {
  af_dependent_constant_bound = 0x01,
  af_dependent_expression_bound = 0x02,
  af_variable_length = 0x04,
  af_bound_expression_recorded = 0x08,
  af_vla_dimension_recorded = 0x10,
  af_memory_size_checked = 0x20,
  af_bound_given = 0x40,
  af_kept = 0x80,
};

enum typeref_flag : uint8_t {
  /* A typedef flagged by "#pragma important_typedef". */
  trf_important_typedef = 0x01,
  trf_prints_name_shorter = 0x02,
  trf_prints_referenced_shorter = 0x04,
  /* The typedef names a variable-length array type. */
  trf_vla = 0x10,
  trf_decltype = 0x20,
  trf_decltype_of_name = 0x40,
  trf_typeof = 0x80,
};
enum typeref_flag2 : uint8_t {
  trf2_typeof_type = 0x01,
  trf2_dependent_typedef = 0x02,
  /* The memory-size check of a class qualified with a memory attribute has been made. */
  trf2_class_size_checked = 0x04,
  /* A type that attributes written on a declarator made of the type it refers to. */
  trf2_attributed = 0x08,
  trf2_kept = 0x80,
};

/* Class flag bytes. */
inline constexpr uint8_t cf1_abstract = 0x20;
/* Calls of a routine of the class made from a base routine stay its own (see
   routine_entry::base_routine). */
inline constexpr uint8_t cf1_own_variant_calls = 0x10;
/* An instance that is not instantiated from its template (an explicit specialization, or one
   whose instantiation was stopped). */
inline constexpr uint8_t cf1_do_not_instantiate = 0x80;
inline constexpr uint8_t cf2_polymorphic = 0x01;
inline constexpr uint8_t cf2_template_instance = 0x10;
inline constexpr uint8_t cf2_dependent = 0x20;
inline constexpr uint8_t cf3_has_body = 0x40;
inline constexpr uint8_t cf4_transparent_union = 0x04;

enum routine_flag : uint8_t {
  rf_ellipsis = 0x01,
  rf_prototyped = 0x02,
  rf_old_style_definition = 0x08,
  rf_composite = 0x10,
  /* A call without prototype was reported once for this type (prototypes required). */
  rf_missing_prototype_reported = 0x20,
};
enum routine_format_kind : uint8_t {
  rfk_none = 0,
  rfk_printf = 1,
  rfk_scanf = 2,
};
/* Parameter record flags (flags_b): a null pointer argument for the parameter is suspect. */
inline constexpr uint8_t ptf2_nonnull = 0x04;
/* The closures of the parameter's default argument are bound to their routine with the mark. */
inline constexpr uint8_t ptf2_default_arg_closures_marked = 0x08;
inline constexpr uint8_t rf2_linkage_shift = 4;
inline constexpr uint8_t rf2_linkage_mask = 0x30;

/* A bit of `routine_supplement::flags`: the parameters of the routine defined with this type may go
   unreferenced unreported ("ARGSUSED" before its definition). */
inline constexpr uint8_t rsf_arguments_used = 0x20;

/* The bit of `routine_supplement::local_storage` that keeps every local in static storage. */
inline constexpr uint8_t rls_static_locals = 0x02;

/* `routine_supplement::attribute_flags`. */
enum routine_type_attribute_flag : uint8_t {
  rtaf_noreturn = 0x01,
  rtaf_const = 0x02,
  rtaf_warn_unused_result = 0x04,
};

struct integer_supplement {
  void* words[2];
  /* Of an enumeration: the typedef "#pragma preferred_typedef" names it by, or null. */
  symbol_entry* preferred_typedef;
  /* Of an enumeration with an enum base: the base type as written. */
  type_entry* fixed_underlying_type;
};

struct routine_supplement {
  param_type_entry* param_types;
  /* The routine whose body region is open for this type. */
  routine_entry* body_routine;
  uint8_t routine_flags;
  uint8_t routine_flags2; /* bits 4-5 the language linkage */
  qualifier_set this_qualifiers;
  qualifier_set this_pointer_qualifiers;
  uint8_t flags;
  /* The printf- or scanf-like checks of calls: the position (from 1) of the format string
     parameter, -1 when none is named, and the kind of format. */
  int16_t format_param_index;
  uint8_t format_kind; /* routine_format_kind */
  /* One more than the position, counted back from the last argument, of the argument that
     must be a null pointer; 0 when none must. */
  int32_t sentinel_position;
  il_scope* prototype_scope;
  void* word_a;
  type_entry* member_class_type;
  void* word_b;
  exception_spec_entry* exception_spec;
  /* What GNU attributes give the function type: routine_type_attribute_flag bits. */
  uint8_t attribute_flags;
  /* Where the locals of an extern inline routine of this type live: a two-bit value whose high
     bit (rls_static_locals) puts every one of them in static storage; without it they stay where
     they are declared. */
  uint8_t local_storage;
  /* A routine of this type made from a base routine (routine_entry::base_routine) is that
     routine's body made again, not a routine its calls may skip for the base routine. */
  bool variant_mark;
  /* Of an unprototyped routine defined after "VARARGS n": the n arguments of a call to check. */
  int16_t checked_argument_count;
};

struct class_supplement {
  base_class_entry* base_classes;
  /* Types the class's output depends on beyond its bases and members. */
  type_list_element* related_types;
  il_scope* scope;
  /* The member list that the class declarations keep. */
  void* members;
  void* word_a;
  int16_t one;
  /* The last slot of the class's virtual function table given out, -1 while none is. */
  int16_t virtual_function_count;
  int32_t minus_three;
  int32_t minus_one_b;
  template_arg_entry* template_args;
  /* Of an instance defined by a partial specialization: the values of its parameters; of a
     partial specialization's own class: its parameters. Null otherwise. */
  template_arg_entry* partial_specialization_args;
  /* Cached hash of the class type for constants; 0 until computed. */
  uint32_t type_hash;
  void* words_a[5];
  qualifier_set class_qualifiers;
  uint8_t flags;
  uint8_t byte;
  /* An anonymous struct or union member: what its members are reached through. */
  uint8_t anonymous_member_kind; /* anonymous_member_kind */
  void* anonymous_member_object; /* the unnamed field (kind 2) or variable (kind 1) */
  /* Set when the class is lowered: the structure that stands for the class embedded as a base
     (the class itself unless virtual bases or tail padding make it differ). */
  type_entry* subobject_type;
  /* The direct base that shares the class's virtual function table pointer (at offset 0), null
     when a polymorphic class has a pointer of its own; and where the pointer lies. */
  base_class_entry* primary_base;
  uint64_t vptr_offset;
  void* words_b[3];
  /* Class layout: the `#pragma pack` or `packed` alignment (0 for none), the
     class_layout_flag bits, and the data size and alignment: the size without the tail
     padding that a derived class may reuse. */
  uint8_t packing_alignment;
  uint8_t layout_flags;
  uint8_t data_alignment;
  uint64_t data_size;
  /* The typedef "#pragma preferred_typedef" names the class by, or null. */
  symbol_entry* preferred_typedef;
  /* Closure classes: closure_class_flag bits, and the routine, member function or static data
     member whose closures the class is numbered among (null until bound). */
  uint8_t closure_flags;
  symbol_entry* numbering_context;
  /* Set by set_type_kind; the others are kept by the class declarations. */
  void* end_words[2];
  int32_t end_minus_one;
};

enum closure_class_flag : uint8_t {
  /* The class is the closure type of a lambda expression. */
  ccf_closure = 0x01,
  /* Numbered with the closures of its expression: its scope leaves it alone. */
  ccf_numbered = 0x02,
  /* Its numbering context was bound with the context's mark. */
  ccf_context_marked = 0x04,
};

enum class_layout_flag : uint8_t {
  clf_packed = 0x01,
  /* Every class starts at alignment 1 instead of the target's default struct alignment. */
  clf_byte_aligned = 0x02,
  /* The layout cannot be computed (the class code knows why); only the final step runs. */
  clf_no_layout = 0x04,
  clf_layout_pending = 0x08,
  clf_empty = 0x10,
  clf_has_empty_subobject = 0x20,
  /* The anonymous object of an unnamed union has been declared. */
  clf_anonymous_object_declared = 0x40,
};

/* What an anonymous struct or union member is: the object through which its members are
   reached is an unnamed field of the enclosing class, or an unnamed variable. */
enum anonymous_member_kind : uint8_t {
  amk_none = 0,
  amk_variable = 1,
  amk_field = 2,
};

struct typeref_supplement {
  void* words[3];
  int32_t minus_one;
  void* word;
  source_range range;
};

struct template_param_supplement {
  void* words[2];
  intptr_t position;
  /* 0 while unknown; -1 for the auto placeholder. */
  intptr_t identity;
};

/* What the last walk of a typeref record's chain found (types/typeref_chains.h): where the
   chain ends, whether a record of it has an attached type, and what its qualifiers add to a
   set they are combined onto. Current while `generation` is the walks' current one. */
struct typeref_chain_memo {
  type_entry* end;
  uint32_t generation; /* 0: no walk has passed this record */
  bool has_attached_type;
  uint32_t basic;            /* the basic qualifier bits of every record */
  uint32_t first_memory;     /* the memory-number bits of the first record with tq_memory */
  uint32_t last_memory;      /* the memory-number bits of the last record */
  uint32_t extended_flagged; /* the extended bits of records with tq_extended */
  uint32_t extended_lead;    /* the extended bits of records before the first with tq_extended */
};

struct type_entry {
  source_corresp header;
  type_entry* next;
  derived_type_entry* derived_types;
  int32_t unread_word;
  uint64_t size;
  uint8_t alignment;
  uint8_t kind;
  uint8_t type_flags;
  uint8_t memory_attribute_settled;
  uint8_t later_flags;
  uint32_t later_words[2];
  /* The back-end adapter's type object of this record, and for classes, structs, unions and
     typedefs its symbol object; each made on first request and kept with this record. */
  void* adapter_type;
  void* back_end_symbol;
  /* A secondary copy (source_corresp flag scfd_secondary_copy): the entity it copies. */
  type_entry* copied_entity;
  union {
    struct {
      uint8_t int_kind;
      uint8_t int_flags;
      uint8_t flags;
      void* int_entity; /* the enumeration link */
      integer_supplement* supplement;
    } integer;
    struct {
      uint8_t float_kind;
    } floating;
    struct {
      type_entry* pointed_to_type;
      uint8_t pointer_flags;
    } pointer;
    struct {
      type_entry* return_type;
      routine_supplement* supplement;
    } routine;
    struct {
      type_entry* element_type;
      qualifier_set array_qualifiers;
      uint8_t array_flags;
      uint8_t flags2;
      union {
        uint64_t element_count;
        constant_entry* bound_constant;  /* flag 0x01 */
        expr_node* bound_expression;     /* flags 0x02 and 0x04 */
      };
      void* word;
      type_entry* copied_from_array;
      il_scope* vla_scope;
    } array;
    struct {
      field_entry* fields;
      class_supplement* supplement;
      void* word;
      uint8_t class_flags[4];
      uint8_t fifth_byte;
    } class_type;
    struct {
      type_entry* referenced_type;
      typeref_supplement* supplement;
      void* words[2];
      qualifier_set typeref_qualifiers;
      uint8_t typeref_flags;
      uint8_t typeref_flags2;
      /* A second type that some typedefs stand for; null for most. */
      type_entry* attached_type;
      typeref_chain_memo chain;
    } typeref;
    struct {
      type_entry* member_class_type;
      type_entry* member_type;
    } ptr_to_member;
    struct {
      uint8_t template_param_kind;
      uint8_t flags;
      template_param_supplement* supplement;
    } template_param;
  };
};

/* Entries of a type's derived-type list: the pointers, references, qualified variants and
   pointers to members made from it. */
enum derivation_kind : uint8_t {
  dk_qualified = 0,
  dk_rvalue_reference = 1,
  dk_lvalue_reference = 2,
  dk_ptr_to_member = 3,
  dk_requalified_array = 4,
  dk_pointer = 5,
};

struct derived_type_entry {
  derived_type_entry* next;
  type_entry* derived_type;
  uint8_t derivation_kind;
  uint8_t flags; /* 0x01: temporary, dropped at wrap-up */
};
inline constexpr uint8_t dtf_temporary = 0x01;

inline bool is_class_kind(uint8_t kind) { return kind == tk_class || kind == tk_struct || kind == tk_union; }
/* The class type (no typedef) is the closure type of a lambda expression. */
inline bool is_closure_class(const type_entry* type) {
  return is_class_kind(type->kind) && (type->class_type.supplement->closure_flags & ccf_closure);
}

type_entry* alloc_type(uint8_t kind);
void set_type_kind(type_entry* type, uint8_t kind);
void reset_class_type_to_incomplete(type_entry* type);
/* A two-word list node (next, item) in the current region. */
il_list_node* alloc_il_node8();
