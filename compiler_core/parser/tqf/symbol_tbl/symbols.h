/* Identifier and symbol records: one identifier record per spelling with its three chains of
   symbols, one symbol record per meaning of a name in a scope, the kind-specific supplements,
   the identifier locator that carries a name through lookup and declaration, and the pointers
   block through which a scope holds its symbols. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct generic_hash_table;
struct macro_entry;
struct symbol_entry;

/* What a macro symbol's value holds for the symbol table (the macro module's record builds on
   it): the IL macro entry of the macro's latest definition. */
struct macro_symbol_value {
  macro_entry* il_entry;
};

struct identifier_entry {
  identifier_entry* bucket_next;
  const char* spelling;
  uint32_t length;
  uint32_t full_hash; /* before reduction to a bucket; keys the scopes' lookup tables */
  symbol_entry* active;
  symbol_entry* inactive;
  symbol_entry* extern_and_using;
  uint8_t operator_kind;
  symbol_entry* typedef_symbol; /* the last typedef of this name */
  uint8_t flags;                /* idf_* */
  /* The types of this name declared inside classes, for the nested-class anachronism. */
  struct symbol_list_node* nested_types;
};

enum identifier_flag : uint8_t {
  idf_wrapped_up_tag = 0x01, /* a tag name of a wrapped-up class scope (cfront mode) */
  idf_names_nested_types = 0x02,
};

enum symbol_kind : uint8_t {
  sk_keyword = 0,
  sk_macro = 1,
  sk_constant = 2,
  sk_type = 3,
  sk_class_or_struct = 4,
  sk_union = 5,
  sk_enum = 6,
  sk_variable = 7,
  sk_field = 8,
  sk_static_data_member = 9,
  sk_member_function = 10,
  sk_routine = 11,
  sk_label = 12,
  sk_undefined = 13,
  sk_extern_variable = 14,
  sk_extern_routine = 15,
  sk_projection = 16,
  sk_overloaded_function = 17,
  sk_parameter = 18,
  sk_class_template = 19,
  sk_function_template = 20,
  sk_namespace_symbol = 21,
  sk_namespace_projection = 22,
  symbol_kind_count = 23,
};

/* The name spaces in which two symbols of one name can conflict. */
enum name_space_kind : uint8_t {
  nsk_label = 0,
  nsk_tag = 1,
  nsk_ordinary = 2,
  nsk_macro = 3,
  nsk_keyword = 4,
  nsk_extern = 5,
};

/* Symbol flags; the byte each lives in is in its prefix. */
enum symbol_flag : uint8_t {
  sfa_relinked = 0x08,
  sfa_class_member = 0x10,
  sfa_not_entered = 0x20,
  sfa_kind_specific = 0x40,
  sfa_dependent_counterpart = 0x80,
  sfb_being_bound = 0x01,
  /* A class or enum whose type a cfront mode's references found the output to need. */
  sfb_cfront_type_wanted = 0x02,
  sfb_ambiguous = 0x04,
  sfb_on_extern_chain = 0x08,
  sfc_in_no_chain = 0x01,
  sfc_hidden_by_for_init = 0x10,
  sfc_in_overload_set = 0x20,
  sfc_kind_specific = 0x40,
  sfd_hidden_by_using_function = 0x02,
  sfd_declarator_parameter = 0x08,
  sfd_extended_keyword = 0x10,
  sfd_template_param = 0x20, /* a parameter of a template header */
};

/* The list tails, symbol lists and name-lookup table through which entities and symbols are
   added to one scope. */
struct scope_pointers_block {
  symbol_entry* first_symbol;
  symbol_entry* synthesized_symbols;
  symbol_entry* last_symbol;
  scope_list_tails tails;
  void* word;
  generic_hash_table* name_lookup_table;
  uint8_t closed; /* bit 0: the file or namespace scope has been popped */
};

struct symbol_entry {
  identifier_entry* identifier;
  symbol_entry* next;               /* in the identifier chain holding the symbol */
  symbol_entry* scope_next;         /* in the symbol list of its scope */
  symbol_entry* scope_prev;
  symbol_entry* lookup_next;        /* in its scope's name-lookup table entry */
  int32_t scope_number;             /* -1: in no scope */
  int32_t sequence_number;
  source_position position;
  void* parent;                     /* class type for a class member, else namespace entry */
  int32_t word;
  symbol_entry* dependent_counterpart;
  uint8_t kind;
  uint8_t flags_a;
  uint8_t flags_b;
  uint8_t flags_c;
  uint8_t flags_d;
  uint8_t bytes[3];
  /* Kind word 1 is the value the name stands for; the other words are kind-specific. */
  union {
    uint16_t token_code;
    macro_symbol_value* macro;
    constant_entry* constant;
    type_entry* type;
    variable_entry* variable;
    void* field;
    routine_entry* routine;
    label_entry* label;
    struct extern_supplement* extern_info;
    struct projection_supplement* projection;
    symbol_entry* first_overload;
    void* parameter;
    struct template_symbol_supplement* template_info;
    namespace_entry* namespace_entry_value;
    symbol_entry* projected;
  } value;
  union {
    int32_t discriminator; /* type symbols */
    /* Fields: the unnamed field through which a member promoted out of an anonymous struct or
       union is reached; null for other fields. */
    symbol_entry* access_path;
    struct class_symbol_supplement* class_info;
    struct enum_symbol_supplement* enum_info;
    uint8_t flag_byte; /* projections: the projection_* bits below */
    void* template_member;
    struct namespace_info* namespace_info;
  } word2;
  union {
    uint8_t byte;
    int32_t discriminator; /* variables */
  } word3;
  int32_t word4;
  void* back_end_symbol; /* the back-end adapter's symbol object, made on first request */
};

/* One friend of a class: a class, or a routine when `class_type` is null. */
struct friend_entry {
  friend_entry* next;
  struct type_entry* class_type;
  struct routine_entry* routine;
};

/* One class of a list of the classes that befriend a class or routine. */
struct befriending_class {
  befriending_class* next;
  struct type_entry* class_type;
};

struct class_symbol_supplement {
  void* word0;
  symbol_entry* constructor;
  void* completeness_word;
  symbol_entry* destructor;
  symbol_entry* assignment_operator;
  /* The class's friends, newest first, and the classes that declare it a friend. */
  friend_entry* friends;
  befriending_class* befriending_classes;
  void* word_a;
  symbol_entry* template_class;
  void* template_information;
  /* Of an instance: the partial specialization that defined it, or null. */
  symbol_entry* partial_specialization;
  source_position definition_position;
  int32_t class_scope_number; /* -1 until a class scope is pushed */
  int32_t word_b;
  symbol_entry* prototype;
  int32_t words_c[2];
  struct dependent_type_fixup* dependent_type_fixups;
  void* operator_lookup_namespaces;
  int32_t words_d[3];
  int32_t discriminator;
  uint8_t flags1;
  uint8_t flags2; /* bit 3: made in C mode */
  uint8_t bytes[2];
  uint8_t small_field;
  /* A class template's prototype: its definition is being parsed, in this scope. */
  bool being_instantiated;
  il_scope* instantiation_scope;
  scope_pointers_block pointers;
};

struct enum_symbol_supplement {
  struct dependent_type_fixup* dependent_type_fixups;
  int32_t discriminator;
};

struct extern_supplement {
  type_entry* type;
  void* entity;
  uint8_t flags;
};

struct projection_supplement {
  symbol_entry* projected;
  void* base_class;
};

struct namespace_info {
  scope_pointers_block pointers;
  void* operator_lookup_node;
  symbol_entry* namespace_symbol;
  void* words[3];
  int32_t saved_unnamed_counter;
  int32_t saved_closure_counter;
  uint8_t flags;
};

/* Flags of every template supplement. */
enum template_supplement_flag : uint8_t {
  tsf_owns_definition = 0x01, /* a specialization or the template itself */
  tsf_dependent_name = 0x02,  /* a member template named through a dependent scope */
  tsf_error_template = 0x04,  /* stands for an erroneous template name */
  tsf_has_pack = 0x08,        /* argument lists may differ in length */
};

/* Class flags of the class variant. */
enum template_class_flag : uint8_t {
  tscf_alias_template = 0x01,
  tscf_definition_provided = 0x02,
  tscf_linkage_bits = 0x0C,
  tscf_access_bits = 0x60, /* the access of the declaration, shifted by 5 */
  tscf_template_template_param = 0x80,
};

/* Flags-2 bit of a template template parameter whose list or default is rescanned. */
inline constexpr uint8_t tscf2_rescanned = 0x01;

struct template_param_list;
struct token_cache;

/* One instance of a class template in the template's list of instances. */
struct template_instance_node {
  template_instance_node* next;
  symbol_entry* instance;
};

/* The template supplement behind a symbol that takes part in templates. Every symbol has the
   common part; class symbols (and class templates) use the class variant, function templates
   and member functions the function variant. */
struct template_symbol_supplement {
  /* The cached definition (null: not defined) and the parameter list it is rescanned under. */
  token_cache* definition_tokens;
  template_param_list* param_list;
  int32_t instantiation_depth;
  void* pragmas;
  uint32_t declaration_token; /* tsn of the token that starts the declaration */
  befriending_class* befriending_classes;
  template_symbol_supplement* template_member;
  template_entry* il_template;
  attribute_entry* attributes;
  uint8_t flags; /* template_supplement_flag */
  /* Class variant. */
  uint8_t class_kind;
  uint8_t class_flags; /* template_class_flag */
  uint8_t class_flags_2;
  symbol_entry* prototype_symbol;
  symbol_entry* primary_template;
  symbol_entry* specializations; /* linked through their `next` */
  /* The instances made from the template, newest first, and the table that finds one by its
     argument list (made on first use). */
  template_instance_node* instances;
  generic_hash_table* instance_table;
  /* Whose qualifiers carry the memory attribute declared for the template; null for none. */
  struct type_entry* attribute_type;
  /* A template template parameter: itself, or the template it stands for while bound, with
     what the bound argument carries beside its template. */
  symbol_entry* canonical_symbol;
  void* bound_argument_extra;
  /* Function variant: the template's own parameter list. */
  template_param_list* function_param_list;
  /* Class variant: the member function bodies cut out of the definition, in the order cut. */
  struct kept_member_body* member_bodies;
};

/* Name flags and state flags of a locator. */
enum locator_flag : uint8_t {
  lnf_declared = 0x01,
  lnf_operator_function = 0x08,
  lnf_conversion_function = 0x10,
  lnf_destructor = 0x20,
  lnf_access_error_reported = 0x80,
  lsf_erroneous = 0x08,
  lsf_undefined_made = 0x10,
  lsf_no_access_check = 0x20,
  lsf_class_qualified = 0x40,
};

struct id_locator {
  identifier_entry* identifier;
  source_position position;
  uint8_t name_flags;
  uint8_t state_flags;
  uint8_t byte;
  symbol_entry* specific_symbol;
  void* qualifier;
  int32_t word_a;
  uint8_t memory_attribute; /* 255: none */
  int32_t word_b;
  uintptr_t operator_or_conversion;
};

/* The language modes that decide how declarations hide and conflict; set with the options. */
struct scope_language_config {
  bool cfront_mode;
  /* Namespaces may share a name with other entities of their scope. */
  bool namespaces_share_names;
  /* The companion switch of GNU C++ mode under which for-init names may be redeclared. */
  bool for_init_redeclaration_allowed;
};
extern scope_language_config scope_language;

/* Bits of a variable symbol's word 2 byte, set by declaration processing. */
enum variable_symbol_mark : uint8_t {
  vsm_parameter = 0x01,
  vsm_handler_parameter = 0x02,
};

extern const char* const symbol_kind_names[symbol_kind_count + 1];
extern uint8_t name_space_of_kind[symbol_kind_count];
extern id_locator locator_template;
/* The per-translation-unit counter of declaration sequence numbers. */
extern int32_t declaration_sequence_number;

/* A new symbol of the kind, linked nowhere; a null identifier stands for the error one. */
symbol_entry* make_symbol(uint8_t kind, identifier_entry* identifier, const source_position& position);
void set_symbol_kind(symbol_entry* symbol, uint8_t kind);
template_symbol_supplement* alloc_template_symbol_supplement(uint8_t kind);
/* The symbol of an instance (or the prototype) of the class or alias template: named, placed
   and a member where the template is; a class symbol records its template. */
symbol_entry* make_template_class_symbol(symbol_entry* templ);
/* The symbol a projection or namespace projection stands for; any other symbol itself. */
symbol_entry* unwrapped_symbol(symbol_entry* symbol);
/* The namespace an alias stands for; any other namespace (or null) itself. */
namespace_entry* unaliased_namespace(namespace_entry* space);
inline bool is_tag_kind(uint8_t kind) { return kind >= sk_class_or_struct && kind <= sk_enum; }

void* il_entry_and_kind_for_symbol(const symbol_entry* symbol, uint8_t* entry_kind);
void* il_entry_for_symbol(const symbol_entry* symbol);
source_corresp* source_entry_for_symbol(const symbol_entry* symbol);

void make_locator_for_symbol(symbol_entry* symbol, id_locator* locator);
void clear_locator_flags(id_locator* locator);

void sym_tbl_one_time_init();
void sym_tbl_init();
void sym_tbl_reset_for_trans_unit();

/* A projection's `word2.flag_byte`: its access in the low bits, then how it was made. */
inline constexpr uint8_t projection_access_mask = 0x03;
inline constexpr uint8_t projection_by_using_declaration = 0x04;
inline constexpr uint8_t projection_through_using = 0x08;
