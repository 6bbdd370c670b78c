/* The record that carries one declaration through its parse: the specifiers fill its specifier
   part, each declarator its declarator part, and the declaration routines read both and write
   the declared entity back. Every user starts from a copy of the one blank state. Also the
   routine-declarator information, the template-declaration parse record and the template
   substitution list. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"

#include <cstdint>

struct parameter_decl_record;
struct symbol_entry;
struct type_entry;
struct vla_fixup_record;

/* Storage-class codes of declarations. */
enum decl_storage_class : uint8_t {
  dsc_extern = 0,
  dsc_static = 1,
  dsc_auto = 2,
  dsc_none = 3,
  dsc_typedef = 4,
  dsc_register = 5,
};

/* `specifier_flags`: what the specifiers found. */
enum decl_specifier_flag : uint32_t {
  dsf_type_given = 0x1,
  dsf_inline = 0x2,
  dsf_virtual = 0x4,
  dsf_friend = 0x8,
  dsf_tag_declared = 0x10,
  dsf_type_defined = 0x20,
  dsf_void_only = 0x40,
  dsf_no_declarator_construct = 0x80,
  dsf_no_type = 0x100,
  dsf_tag_only = 0x200,
  dsf_constructor = 0x400,
  dsf_destructor = 0x800,
  dsf_mutable = 0x1000,
  dsf_explicit = 0x2000,
  dsf_incomplete = 0x4000,
  dsf_typename_tag = 0x10000,
  dsf_object_attributes = 0x80000,
};

/* `declarator_flags`: what the current declarator read; zero for every declarator. */
enum declarator_flag : uint32_t {
  drf_paren_initializer = 0x1,
  drf_declarator_id = 0x2,
  drf_parent_from_qualifier = 0x4,
  drf_class_reactivated = 0x8,
  drf_constructor = 0x10,
  drf_destructor = 0x20,
  drf_derived_parts = 0x40,
  drf_pointer_to_member = 0x80,
  drf_old_gnu_paren_bracket = 0x100,
  drf_special_member_a = 0x200,
  drf_special_member_b = 0x400,
};

enum decl_context_flag_1 : uint8_t {
  dc1_member = 0x01,
  dc1_recheck_attributes = 0x02,
  dc1_is_definition = 0x04,
  dc1_nested_declarator = 0x08,
  dc1_nested_type_name = 0x10,
  dc1_type_name = 0x20,
  dc1_function_qualifiers = 0x40,
  dc1_cpp0x_features = 0x80,
};

enum decl_context_flag_2 : uint8_t {
  dc2_trailing_return = 0x01,
  dc2_new_type_id = 0x10,
  dc2_sizeof_type_name = 0x20,
  dc2_template_argument = 0x40,
  dc2_dimension_mode = 0x80,
};
inline constexpr uint8_t dc2_per_declarator = 0x02 | 0x04 | 0x08 | 0x80;

enum decl_context_flag_3 : uint8_t {
  dc3_meaningless_qualifiers_pending = 0x01,
  dc3_auto_is_type_specifier = 0x02,
  dc3_auto_type_used = 0x04,
  dc3_asm_not_declaration = 0x08,
  dc3_namespace_scope = 0x10,
  dc3_kr_parameters = 0x20,
  dc3_header_stop_allowed = 0x40,
  dc3_linkage_spec_single = 0x80,
};

enum decl_context_flag_4 : uint8_t {
  /* Set by the specifiers: neither a type nor attributes were found. */
  dc4_no_type_no_attributes = 0x01,
  dc4_no_declarators_handled = 0x02,
  dc4_specifier_error = 0x04,
  /* The held stop tokens, one bit each: ";", ",", "=", "{", "@". */
  dc4_stop_semicolon = 0x08,
  dc4_stop_comma = 0x10,
  dc4_stop_equals = 0x20,
  dc4_stop_lbrace = 0x40,
  dc4_stop_at = 0x80,
};
inline constexpr uint8_t dc4_stop_tokens = 0xF8;

enum decl_context_flag_5 : uint8_t {
  dc5_pop_linkage_spec = 0x01,
  dc5_deduction_deferred = 0x02,
  dc5_no_prior_entity = 0x04,
  dc5_no_element_checks = 0x20,
};
inline constexpr uint8_t dc5_per_declarator = 0x02 | 0x04 | 0x08;
inline constexpr uint8_t dc6_per_declarator = 0x08 | 0x10 | 0x40;

/* The "@" placement of a declaration, or the one `#pragma location` gave. */
enum location_kind : uint8_t {
  lk_none = 0,
  lk_absolute = 1,
  lk_segment = 2,
  lk_register = 3,
};
struct location_record {
  uint8_t kind;
  uint64_t address;
  const char* name;
  source_position position;
};

/* Attributes of the declared entity gathered by the specifiers and the declarator. */
struct entity_attribute_record {
  void* link;    /* 0 whenever placement is merged */
  uint8_t flags; /* eaf_* */
  uint32_t object_attributes[4];
  /* Memory and type attributes that belong to the declared object; function-type attributes
     move from here onto a routine type. */
  qualifier_set declaration_qualifiers;
  location_record location;
  void* target_set; /* attached by the target hooks; kept by routines */
  /* The entities `#pragma required` names (the entry of a variable or routine, its IL entry
     kind in the word), the latest first; they go to the head of the entity's list. */
  entry_list_element* required_entities;
  uint64_t data_alignment;
  bool no_linkage;
  uint32_t constrange_present;
  constant_entry constrange_low;
  constant_entry constrange_high;
  uintptr_t word;
};
enum entity_attribute_flag : uint8_t {
  eaf_linkage_spec_single = 0x01,
  eaf_after_extension = 0x02,
};

struct attribute_list {
  attribute_entry* head;
  attribute_entry* tail;
};

struct decl_parse_state;
/* An action that waits for the end of the current declarator. */
struct pending_decl_action {
  pending_decl_action* next;
  void (*action)(decl_parse_state* state, pending_decl_action* node);
};

/* One result of a declarator (an entity it made), kept until the next declarator. */
struct declarator_result {
  declarator_result* next;
  void* entity;
};

/* `initializer_flags`: the declarator has an initializer; an initializer's value is being read. */
enum decl_initializer_flag : uint8_t {
  dif_has_initializer = 0x01,
  dif_inside_initializer = 0x02,
};

struct decl_parse_state {
  symbol_entry* entity;
  uint32_t specifier_flags;  /* dsf_* */
  uint32_t declarator_flags; /* drf_* */
  source_position start_position;
  source_position type_specifier_position;
  source_position declarator_start_position;
  source_position declarator_end_position;
  source_position trailing_return_position;
  qualifier_set specifier_qualifiers;
  source_position qualifier_position;
  /* Where the specifiers saw these keywords last. */
  source_position restrict_position;
  source_position inline_position;
  source_position virtual_position;
  source_position auto_position;
  source_position object_attribute_position;
  source_range source_ranges[3];
  uint8_t context_flags_1;
  uint8_t context_flags_2;
  uint8_t context_flags_3;
  uint8_t context_flags_4;
  uint8_t context_flags_5;
  uint8_t context_flags_6;
  attribute_list attributes;           /* written before the specifiers */
  attribute_list specifier_attributes; /* written among the specifiers */
  attribute_list declarator_attributes;
  entity_attribute_record attribute_record;
  uintptr_t variable_word;
  const char* asm_name;
  source_position asm_name_position;
  uintptr_t explicit_storage_class;
  source_position storage_position;
  uint8_t specified_storage_class; /* decl_storage_class */
  uint8_t effective_storage_class;
  type_entry* specifier_type;
  /* The specifier type as the specifiers ended; nothing after them changes it. */
  type_entry* kept_specifier_type;
  type_entry* declarator_type;
  type_entry* declared_type;
  type_entry* prior_type;
  type_entry* auto_placeholder;
  type_entry* reset_type;
  declarator_result* declarator_results;
  uintptr_t declarator_output;
  uint8_t requested_alignment;
  parameter_decl_record* kr_parameter_entry;
  void* insertion_cursor;
  pending_decl_action* pending_actions;
  uint8_t initializer_flags; /* dif_* */
  /* The values an initializer has read ahead (see the initializer code), or null. */
  struct operand_list* initializer_values;
};

/* Routine-declarator information: what the outermost function suffix of one declarator says. */
enum func_info_flag : uint8_t {
  fif_inline = 0x02,
  fif_definition = 0x04,
  fif_defaulted = 0x08,
  fif_deleted = 0x10,
  fif_main = 0x20,
  fif_implicit = 0x40,
  fif_type_from_typedef = 0x80,
};
enum func_info_flag_2 : uint8_t {
  fif2_default_argument = 0x01,
  fif2_prototyped = 0x02,
  fif2_ellipsis = 0x04,
  fif2_void_list = 0x08,
};
struct func_info {
  parameter_decl_record* parameters;
  uintptr_t words[2];
  source_position exception_spec_position;
  uintptr_t word;
  int32_t prototype_scope_depth;
  vla_fixup_record* vla_fixups;
  uintptr_t further_word;
  uint8_t flags;   /* fif_* */
  uint8_t flags_2; /* fif2_* */
  uint8_t pack_alignment;
  void* pointer;
};

/* A template declaration's parse record; the layout beyond the first part belongs to the
   template code. */
struct template_decl_record {
  decl_parse_state state;
  uintptr_t words_a[4];
  source_position position;
  int32_t minus_one[2];
  uintptr_t words_b[4];
  token_cache caches[2];
  bool flags[2];
  void* pointer;
  decl_positions positions;
  uintptr_t word_a;
  source_range range;
  uintptr_t word_b;
};
inline constexpr int template_decl_shared_cache = 1; /* flags[1]: the second cache is shared */

struct template_subst_list {
  void* first;
  void* last;
  int32_t count;
};

/* The blank state; filled once at start-up and only copied afterwards. */
extern const decl_parse_state& blank_decl_parse_state;

/* A state from the blank one, started at `start`. */
void init_decl_parse_state(decl_parse_state* state, const source_position& start);
void reset_state_for_next_declarator(decl_parse_state* state);
/* "auto" stands for a type the initializer gives: none once "-> type" names it. */
inline bool auto_type_to_deduce(const decl_parse_state* state) {
  return (state->context_flags_3 & dc3_auto_type_used) && !(state->context_flags_2 & dc2_trailing_return);
}
/* Runs the actions queued on the state, in order, giving their nodes back; an action may not
   queue another. */
void run_pending_actions(decl_parse_state* state);
void add_pending_decl_action(decl_parse_state* state, void (*action)(decl_parse_state*, pending_decl_action*));

/* Appends `more` (may be null) to the list. */
void append_attribute_list(attribute_list* list, attribute_entry* more);
/* Unlinks, in order, the attributes of the list that `take` selects; the others stay. */
template <typename Take>
attribute_entry* take_from_attribute_list(attribute_list* from, Take take) {
  attribute_entry* taken = nullptr;
  attribute_entry** taken_link = &taken;
  attribute_entry* kept = nullptr;
  attribute_entry** kept_link = &kept;
  for (attribute_entry* attribute = from->head; attribute;) {
    attribute_entry* next = attribute->next;
    attribute->next = nullptr;
    attribute_entry**& link = take(attribute) ? taken_link : kept_link;
    *link = attribute;
    link = &attribute->next;
    attribute = next;
  }
  *from = {};
  append_attribute_list(from, kept);
  return taken;
}

void init_func_info(func_info* info);
void init_template_decl_record(template_decl_record* record, const source_position& start, bool cpp0x_features);
void free_template_decl_record(template_decl_record* record);
void init_template_subst_list(template_subst_list* list);

/* Fills the blank state; the declaration code's start-up calls it. */
void decl_parse_state_one_time_init();
