/* The IL entry kinds, the source correspondence header with which every named entity
   begins, and the records whose allocators no other module owns. Fields that no caller
   names yet are kept by role (flag bytes, words) at their place in the record. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct constant_entry;
struct correspondence_record;
struct dynamic_init;
struct expr_node;
struct il_scope;
struct name_qualifier;
struct object_lifetime;
struct statement_entry;
struct symbol_entry;
struct type_entry;

enum il_entry_kind : uint8_t {
#define IL_ENTRY_KIND(number, name) iek_##name = number,
#include "compiler_core/parser/tqf/il_alloc/il_entry_kinds.def"
#undef IL_ENTRY_KIND
  iek_count
};

/* The qualifier word and the extended qualifier word of a type. */
struct qualifier_set {
  uint32_t qualifiers;
  uint32_t extended;
};

struct attribute_entry;
struct decl_source_ranges;
struct routine_entry;

/* Bits of `source_corresp::flags_a` (the local mark and template default are set at allocation). */
enum source_corresp_flag_a : uint8_t {
  scfa_template_default = 0x04,
  scfa_has_pragmas = 0x40,
  scfa_local = 0x80,
};

struct source_corresp {
  symbol_entry* symbol; /* transient */
  const char* name;
  const char* second_name;
  correspondence_record* correspondence; /* transient */
  il_scope* parent_scope;
  routine_entry* enclosing_routine;
  source_position position;
  decl_source_ranges* decl_ranges;
  name_qualifier* qualifier;
  uint8_t flags_a;
  uint8_t flags_b;
  uint8_t flags_c;
  uint8_t flags_d;
  attribute_entry* attributes;
  uint8_t attribute_marks; /* attribute_mark bits */
};

/* Bits of `source_corresp::flags_d`, which the end-of-unit decision of the cfront modes reads:
   whether the output needs the entity (its need state), whether the file-scope walks pass over
   it, and whether a type is a secondary copy that stands for another unit's entity (the type's
   `copied_entity`). */
enum source_corresp_flag_d : uint8_t {
  scfd_need_state = 0x03,
  scfd_skipped = 0x04,
  scfd_secondary_copy = 0x08,
};
/* Need states; 3 counts as needed too. */
enum need_state : uint8_t {
  ns_unreferenced = 0,
  ns_undecided = 1, /* referenced, not decided */
  ns_needed = 2,
};
inline uint8_t need_state_of(const source_corresp& entity) { return entity.flags_d & scfd_need_state; }
inline bool need_state_is_needed(const source_corresp& entity) { return need_state_of(entity) >= ns_needed; }
inline void set_need_state(source_corresp& entity, uint8_t state) {
  entity.flags_d = uint8_t((entity.flags_d & ~scfd_need_state) | state);
}

/* Bits of `source_corresp::flags_b` the lowering sets: the name slot holds an external name and
   the source name is kept in `second_name`; the external name was made up rather than mangled. */
inline constexpr uint8_t scfb_external_name = 0x04;
inline constexpr uint8_t scfb_generated_name = 0x08;

/* The name the entity was declared with, also once the lowering has put its external name in
   its place; null for an entity declared without one, whatever name the lowering made up. */
inline const char* declared_name(const source_corresp& entity) {
  if (entity.flags_b & scfb_generated_name) return nullptr;
  return (entity.flags_b & scfb_external_name) ? entity.second_name : entity.name;
}

/* What attributes mark on any entity: `deprecated`, `unused`, and on types `may_alias` and the
   packing of an enum. */
enum attribute_mark : uint8_t {
  am_deprecated = 0x01,
  am_unused = 0x02,
  am_may_alias = 0x04,
  am_packed_enum = 0x08,
};

/* What GNU attributes ask of variables and routines (`attribute_flags` of both). */
/* (The weak flags, vf0_weak and rf1_weak, and rf1_gnu_inline are in decls/decl_marks.h.) */
enum gnu_attribute_flag : uint16_t {
  gaf_weakref = 0x0002,
  gaf_used = 0x0004,
  gaf_common = 0x0008,          /* variables */
  gaf_nocommon = 0x0010,        /* variables */
  gaf_nothrow = 0x0008,         /* routines */
  gaf_constructor = 0x0010,     /* routines */
  gaf_destructor = 0x0020,      /* routines */
  gaf_pure = 0x0040,            /* routines */
  gaf_malloc = 0x0080,          /* routines */
  gaf_always_inline = 0x0100,   /* routines */
  gaf_no_instrument = 0x0400,   /* routines: no_instrument_function */
  gaf_no_memory_check = 0x0800, /* routines: no_check_memory_usage */
  gaf_pending_alias = 0x1000,   /* an alias waits to be resolved at the end of the unit */
};

/* What GNU attributes ask of a parameter of a routine type. */
enum parameter_attribute_flag : uint8_t {
  paf_transparent_union = 0x02,
};

/* What every allocator copies into a new entity's header. */
extern source_corresp source_corresp_template;
/* The linkage of new routine types: 2 C++, 3 C. */
extern uint8_t default_routine_linkage;

struct decl_source_ranges {
  source_range ranges[3];
};

struct source_range_record {
  source_position start;
  source_position end;
};

/* One argument of an attribute: kind 0 ends a list (or stands for an empty one), 1 a token,
   2 an identifier (both with their code and spelling), 3 a constant, 4 a type. */
struct attribute_arg_entry {
  attribute_arg_entry* next;
  uint8_t kind;
  source_position start;
  source_position end;
  uint16_t value; /* the token code */
  const char* text;
  constant_entry* constant;
  type_entry* type;
};

/* One attribute as written (attribute/attributes.h names the codes of its bytes). */
struct attribute_entry {
  attribute_entry* next;
  uint8_t kind; /* 0: disabled */
  uint8_t syntax;
  uint8_t location;
  uint8_t flags;
  const char* name;
  const char* namespace_name;
  attribute_arg_entry* arguments;
  source_range* group_range; /* the whole specifier the attribute came from */
  void* entity_context;      /* only while its handler runs */
  source_position position;
  source_position end_position;
};

struct entry_list_element {
  entry_list_element* next;
  void* entry;
  uintptr_t word; /* given by the caller */
  uint8_t flags;
};

struct param_type_entry {
  param_type_entry* next;
  type_entry* type;
  type_entry* declared_type;
  const char* name;
  uint8_t flags_a;
  uint8_t flags_b;
  qualifier_set qualifiers;
  expr_node* default_arg;
  entry_list_element* entries;
  decl_source_ranges* decl_ranges;
  attribute_entry* attributes;
  uint8_t attribute_flags; /* parameter_attribute_flag bits */
  /* The bounds of a `__constrange` parameter (flags_a & ptf_constrange): the arguments must be
     integral constants in this range. */
  constant_entry* range_low;
  constant_entry* range_high;
};
inline constexpr uint8_t ptf_constrange = 0x08;

/* Where the target places an entity: nowhere in particular, at an absolute address, in a
   named segment or in a named section. */
enum entity_location_kind : uint8_t {
  elk_none = 0,
  elk_absolute = 1,
  elk_segment = 2,
  elk_section = 3,
};
struct entity_location {
  uint8_t kind;
  uint64_t address;  /* elk_absolute */
  const char* name;  /* elk_segment and elk_section */
};

/* What a variable's `initializer` is. */
enum variable_init_kind : uint8_t {
  vik_none = 0,
  vik_constant = 1,     /* a constant_entry */
  vik_dynamic = 2,      /* a dynamic_init */
  vik_zero = 3,         /* none: the variable is defined with the zero value */
  vik_local_static = 4, /* a local static's, kept with the routine's local static initializers */
};

struct variable_entry {
  source_corresp header;
  variable_entry* next;
  type_entry* type;
  param_type_entry* param;
  void* further;
  uint8_t storage_kind; /* 0, 1 and 3: static storage; 2: automatic */
  uint8_t second_kind;
  uint8_t flags[4];     /* flags[1] starts as 0x40 */
  uint8_t use_marks;    /* what the end-of-scope checks read: referenced, used, unused allowed */
  int32_t words[2];
  int32_t number;       /* in the running count of variables */
  void* back_end_symbol;
  void* routine_variable_pairs;
  routine_entry* routine;
  const char* flagged_text;
  uint8_t init_kind; /* a variable_init_kind */
  void* initializer;
  source_range_record* range;
  entry_list_element* entries; /* the entities `#pragma required` names, the latest first */
  struct template_entry* templ;
  const char* text;
  variable_entry* variable_a;
  const char* name_text;
  variable_entry* variable_b;
  uint32_t object_attributes[4]; /* the extended object attributes, one bit per slot */
  entity_location location;
  /* The segment the variable goes to when it names none itself; null for the target's choice. */
  const char* default_segment;
  /* The alignment the declaration asked for, and the one the target set for the object; 0 for
     none. */
  uint64_t declared_alignment;
  uint64_t object_alignment;
  /* In the cfront modes, what the unit emits of a needed static data member: 3 its definition,
     0 nothing. */
  uint8_t output_kind;
  /* What GNU attributes ask of the variable (gnu_attribute_flag bits), the section it goes
     to, the routine that cleans it up, the entity it aliases and its assembler-level name. */
  uint16_t attribute_flags;
  const char* section_name;
  routine_entry* cleanup_routine;
  void* alias_target;
  const char* assembler_name;
  /* The register a GNU register variable is bound to by its asm name (a named register of the
     extended-asm support); 0 for none. */
  uint8_t asm_register_number;
  /* What the back end's symbol answers read of the variable's origin (variable_origin_mark). */
  uint8_t origin_marks;
};

struct field_entry {
  source_corresp header;
  field_entry* next;
  type_entry* type;
  constant_entry* constant;
  void* further;
  uint8_t bit_size;
  uint8_t bit_offset;
  uint8_t flags;
  uint64_t offset;
  uint32_t words[2];
  /* Class layout: the width as written (wider than `bit_size` only for a C++ bit field wider
     than its type), the alignment an `aligned` attribute asked for (0 for none), the offset of
     the storage unit holding a bit field, and the field_layout_flag bits. */
  uint32_t declared_bit_size;
  uint8_t explicit_alignment;
  uint8_t layout_flags;
  uint64_t container_offset;
};

enum field_layout_flag : uint8_t {
  flf_bit_field = 0x01,
  flf_packed = 0x02,
  flf_laid_out = 0x04,
};

struct exception_spec_type_entry {
  exception_spec_type_entry* next;
  type_entry* type;
  uint8_t flags_a;
  uint8_t flags_b;
  source_position position;
};

struct exception_spec_entry {
  exception_spec_type_entry* types;
  source_range range;
};

/* Special kinds of routines. */
enum routine_special_kind : uint8_t {
  rsk_ordinary = 0,
  rsk_constructor = 1,
  rsk_destructor = 2,
  rsk_conversion = 3,
  rsk_operator = 4,
};

struct routine_entry {
  source_corresp header;
  routine_entry* next;
  type_entry* type;
  int32_t body_region; /* 0 while the routine has no body region */
  uint8_t storage_kind;
  uint8_t special_kind;
  uint8_t operator_byte; /* 255 until the class declaration code sets it */
  union {
    uint16_t ordinary;
    struct {
      void* transient; /* cleared again when IL is copied */
      void* second;
    } structor;
    uint8_t operator_kind;
  } special;
  uint8_t flags[4]; /* flags[1] & 0x04 is set in C++ mode */
  uint8_t member_flags; /* routine_member_flag bits, set by the class and declaration code */
  int32_t counters[2];
  int32_t virtual_index; /* the routine's slot in its class's virtual function table, -1 for none */
  void* routine_variable_pairs;
  struct type_list_element* types;
  struct template_arg_entry* template_args;
  struct template_entry* templ;
  const char* text_a;
  routine_entry* routine_a;
  const char* text_b;
  routine_entry* related[5];
  void* back_end_symbol; /* the back-end adapter's symbol object, made on first request */
  uint32_t object_attributes[4]; /* the extended object attributes, one bit per slot */
  /* Where "@" placed the routine (never a register), the entities `#pragma required` names
     (as a variable's `entries`), and the target's set of the declarations (its interrupt
     vectors). */
  entity_location location;
  entry_list_element* required_entities;
  void* target_set;
  /* What "#pragma function_effects" says of the routine (bytes A and B), and the category
     "#pragma call_graph_root" gives it (null when it is not a root). */
  uint8_t effects[2];
  const char* call_graph_root;
  /* What GNU attributes ask of the routine (gnu_attribute_flag bits), the section it goes
     to, the entity it aliases and its assembler-level name. */
  uint16_t attribute_flags;
  const char* section_name;
  void* alias_target;
  const char* assembler_name;
  /* What "#pragma inline" asked of the routine (routine_inline_request bits). */
  uint8_t inline_request;
  /* What the back end asks of the routine beyond its declarations (routine_symbol_mark bits,
     il/entity_marks.h). */
  uint8_t symbol_marks;
  /* In the cfront modes, what the unit emits of a needed routine: 3 its body, 0 nothing. */
  uint8_t output_kind;
  /* The classes that declare the routine a friend. */
  struct befriending_class* befriending_classes;
  /* A constructor or destructor: which variant it is (0 until the lowering decides; 1 complete
     object, 2 base object, 3 deleting), and for a base-object variant whether it does exactly
     what the complete-object one does (its class has no virtual bases). A made variant keeps
     the routine it was made from in related[3]. */
  uint8_t variant_kind;
  bool same_as_complete;
  /* A thunk whose code the back end makes from its target's body (where the target's thunk
     option asks for that): the target and the two adjustments of `this`; a routine whose two
     adjustments are 0 is no such thunk. */
  routine_entry* thunk_target;
  int64_t thunk_adjustments[2];
  /* A routine made from a base routine: where the routine type carries the variant mark, the
     back end makes its code from the base routine's body; without the mark, its calls are the
     base routine's calls, unless its class keeps its variants' calls (cf1_own_variant_calls). */
  routine_entry* base_routine;
};

/* Bits of `routine_entry::member_flags`. A needed class needs its virtual functions (its virtual
   table names them) whether or not anything calls them. A virtual function is one declared so
   or one that overrides a virtual function of a base class; a pure one was declared "= 0". An
   explicit constructor takes no part in copy initialization. A routine (member or not) declared
   "= delete" may not be used; one declared "= default" gets the body the compiler would give an
   implicit member. */
enum routine_member_flag : uint8_t {
  rmf_virtual = 0x02,
  rmf_pure = 0x04,
  rmf_overrider = 0x08,
  rmf_deleted = 0x10,
  rmf_defaulted = 0x20,
  rmf_explicit = 0x80,
};

/* Bits of `routine_entry::inline_request`. */
enum routine_inline_request : uint8_t {
  rir_forced = 0x01,
  rir_declared_inline = 0x02,
  rir_no_body = 0x04,
};

struct label_entry {
  source_corresp header;
  label_entry* next;
  statement_entry* statement;
  int32_t word;
  uint8_t flags; /* bits 0x01 and 0x80 are kept; 0x01 is set */
  void* back_end_symbol; /* the back-end adapter's symbol object, made on first request */
};

struct namespace_entry {
  source_corresp header;
  namespace_entry* next;
  int32_t kind;
  il_scope* scope;
};

struct using_declaration_entry {
  using_declaration_entry* next;
  source_position position;
  uint8_t flags;
  void* words[3];
  attribute_entry* attributes; /* of a using-directive */
};

/* Kinds of template an IL template entry stands for. */
enum il_template_kind : uint8_t {
  itk_none = 0,
  itk_class_template = 1,
  itk_function_template = 2,
  itk_member_function = 3,
  itk_static_data_member = 4,
  itk_member_class = 5,
  itk_template_template_param = 6,
};

/* Flag bits of an IL template entry. */
enum il_template_flag : uint8_t {
  iltf_prototype_storage_class_1 = 0x10, /* the prototype routine has storage class 1 */
  iltf_filled = 0x20,                    /* filled from the declared symbol */
};

struct template_decl;

struct template_entry {
  source_corresp header;
  uint8_t template_kind; /* il_template_kind */
  uint8_t exported;
  /* Template template parameters: the pack flag, the position in the list and the level. */
  uint8_t pack;
  uint8_t flags; /* il_template_flag */
  int32_t param_position;
  int32_t param_level;
  source_position position;
  source_range range;
  void* entity; /* the prototype class, routine or variable (template entities in the IL) */
  template_entry* first_declaration;
  template_entry* definition;      /* the entry whose declaration is the definition */
  template_entry* template_member; /* of a member of a class-template instance */
  struct template_symbol_supplement* supplement; /* template template parameters */
  template_decl* headers;          /* one per "template <...>" header, outermost first */
  uint32_t token_hash;             /* of the definition's tokens */
  decl_source_ranges* declaration_ranges;
};

/* A parameter of a header as the IL keeps it. */
enum template_decl_param_kind : uint8_t {
  tdpk_type = 1,
  tdpk_constant = 2,
  tdpk_template = 3,
};

struct template_decl_param {
  source_corresp header; /* a copy of the parameter entity's */
  template_decl_param* next;
  uint8_t kind; /* template_decl_param_kind */
  uint8_t pack;
  void* entity;        /* type, constant or IL template entry */
  void* default_value; /* as the parameter has it */
};

/* One "template <...>" header of a declaration. */
struct template_decl {
  template_decl* next;
  template_decl_param* first_param;
  il_scope* scope;
  source_position keyword_position;
};

struct template_parameter_entry {
  source_corresp header;
  template_parameter_entry* next;
  uint8_t bytes[2];
};

struct template_param_list_entry {
  template_param_list_entry* next;
  template_parameter_entry* first;
  source_position position;
  int32_t word;
};

/* Template argument kinds. */
enum template_arg_kind : uint8_t {
  tak_type = 0,
  tak_nontype = 1,
  tak_template = 2,
  tak_pack_start = 3, /* precedes the arguments of one pack; stands for nothing itself */
};

/* Flag bits of a template argument. */
enum template_arg_flag : uint8_t {
  taf_raw_integer = 0x01,    /* a nontype value held as a 64-bit integer in the two value words */
  taf_explicit = 0x02,       /* written in an argument list, or naming the template's own parameter */
  taf_pack_element = 0x08,   /* an element of an expanded pack: not counted against parameters */
  taf_pack_expansion = 0x10, /* a pack expansion (in a parameter-made list: a parameter pack) */
};

struct template_arg_entry {
  template_arg_entry* next;
  uint8_t kind;
  int32_t word;
  uint8_t flags; /* low five bits cleared at allocation */
  void* value[2];
  void* extra;
};

/* flags[0] of a macro entry. */
enum macro_entry_flag : uint8_t {
  mef_predefined = 0x01, /* defined by the command line or by a predefinition */
  mef_from_text = 0x02,  /* made from ready-made text rather than read from a #define */
  mef_undefine = 0x04,   /* an #undef */
};

struct macro_entry {
  source_corresp header; /* the macro's name and its position in the directive */
  macro_entry* next;
  uint8_t flags[6];
  source_range range; /* of the definition */
  const char* text;   /* the directive in standard form */
};

struct macro_table_slot {
  int32_t minus_one;
  int32_t words[2];
  uint16_t half_a;
  int32_t word;
  uint16_t half_b;
};

inline constexpr int macro_table_slots = 128;

struct macro_table_node {
  void* words[5];
  macro_table_slot slots[macro_table_slots];
};

struct asm_operand_entry {
  asm_operand_entry* next;
  const char* constraint;
  expr_node* expression;
  int32_t minus_one;
  uint8_t byte;
  source_position start;
  source_position end;
  void* word;
};

struct asm_clobber_entry {
  asm_clobber_entry* next;
  int32_t reg;
};

struct asm_entry {
  source_corresp header;
  uint8_t flags; /* bits 0x01 and 0x02 cleared at allocation */
  asm_entry* next;
  constant_entry* text;
  asm_operand_entry* operands;
  asm_clobber_entry* clobbers;
};

struct type_list_element {
  type_list_element* next;
  type_entry* type;
};

/* The lists of file-scope entities (types, variables, namespaces) that a routine body's scope
   held when the body closed, kept so that they outlive the body's memory. */
struct routine_local_entities {
  routine_local_entities* next;
  routine_entry* routine;
  int32_t entity_number;
  type_entry* types;
  variable_entry* variables;
  namespace_entry* namespaces;
};

struct il_list_node {
  il_list_node* next;
  void* entry;
};

struct copied_expr_tree_entry {
  void* pointers[3];
  uint8_t flags;
  source_position positions[3];
};

struct copied_class_decl_entry {
  void* pointers[2];
  uint8_t flags;
  source_position positions[2];
};

struct local_static_init_entry {
  local_static_init_entry* next;
  variable_entry* variable;
  uint8_t init_kind; /* vik_constant or vik_dynamic */
  void* initializer;
  object_lifetime* lifetime;
};

struct vla_dimension_entry {
  vla_dimension_entry* next;
  type_entry* array_type;
  expr_node* size;
  vla_dimension_entry* redirect;
  intptr_t word;
  source_position position;
};

struct pragma_entry {
  pragma_entry* next;
  uint8_t kind;
  uint8_t bytes[2];
  int32_t word_a;
  source_position position;
  int32_t word_b;
  union {
    uint8_t byte;            /* kind 16 */
    constant_entry* constants; /* kinds 74 to 83 */
  } data;
  /* The recorded text of a kind that keeps it, else null. */
  const char* text;
  /* The entity the pragma was bound to and its entry kind (0 and null for none). */
  uint8_t entry_kind;
  void* entry;
};
