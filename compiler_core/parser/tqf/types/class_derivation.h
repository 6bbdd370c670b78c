/* Class derivation: the base class records of a class (one per direct and indirect base, each
   with the derivations through which it is reached), the questions asked of them, the mapping of
   a base subobject of one class onto the same subobject seen from a class derived from it, and
   the conversion summary that the conversion checks fill. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

struct base_class_entry;

/* One step of a derivation path: from a class to one of its direct or virtual bases. */
struct derivation_path_node {
  derivation_path_node* next;
  base_class_entry* base;
};

/* One way a base is reached from the derived class. */
struct derivation {
  derivation* next;
  derivation_path_node* path; /* from the derived class down to the base */
  uint8_t flags;
  uint8_t access; /* 0 public, 1 protected, 2 private, 3 no access */
};
inline constexpr uint8_t drf_direct = 0x01;
inline constexpr uint8_t drf_preferred = 0x02;

/* A virtual function of a base class and the function that overrides it in the derived class:
   the final overrider, the most derived of the overriders on the way down. */
struct override_entry {
  override_entry* next;
  routine_entry* base_function;
  routine_entry* overrider;
};

struct base_class_entry {
  base_class_entry* next;
  int32_t class_words[3];
  type_entry* base_class_type;
  int32_t class_word;
  type_entry* derived_class_type;
  int32_t word;
  source_position position;
  source_range range;
  uint8_t base_flags;
  uint16_t half;
  int32_t first_word;
  derivation* derivations;
  /* The byte offset of the base subobject within the derived class (set by the class layout). */
  uint64_t offset;
  int32_t layout_words[2]; /* -1 at creation */
  uint16_t halves[2];
  int32_t end_words[2];
  /* The virtual functions of the base's class that the derived class overrides, in the order
     the base functions were declared. */
  override_entry* overrides;
};
inline constexpr uint8_t bcf_direct = 0x01;
inline constexpr uint8_t bcf_virtual = 0x02;
inline constexpr uint8_t bcf_ambiguous = 0x04;
/* Set by the class layout: the subobject has its offset, and was placed as an empty base. */
inline constexpr uint8_t bcf_placed = 0x08;
inline constexpr uint8_t bcf_placed_empty = 0x10;

/* What the conversion checks found out about one conversion. */
struct conversion_info {
  base_class_entry* base_class;
  uint8_t derived_to_base;
  uint8_t qualification_added;
  uint8_t pointer_conversion;
  uint8_t changes_type;
  uint8_t promotion;
  uint8_t boolean_conversion;
  uint8_t byte_a;
  uint8_t exception_spec_mismatch;
  uint8_t char_pointer_rule;
  int32_t diagnostic;
  uint8_t diagnostic_is_warning;
  uint8_t byte_b;
  uint8_t gnu_complex_conversion;
  int32_t diagnostic_severity;
  int32_t rule_index;
  uint8_t memory_conversion;
  type_entry* result_type;
};

void clear_conversion_info(conversion_info* info);
bool conversion_info_is_trivial(const conversion_info* info);

/* What derivation asks of the class and template code, installed when it exists. */
struct derivation_hook_table {
  /* Instantiates an incomplete class template instance. */
  void (*instantiate_class)(type_entry* class_type);
  /* Whether two derivation path nodes stand for the same step. */
  bool (*path_nodes_equivalent)(const derivation_path_node* a, const derivation_path_node* b);
};
extern derivation_hook_table derivation_hooks;

base_class_entry* alloc_base_class();
/* The record of `base` among `derived`'s bases; a class is not its own base. */
base_class_entry* find_base_class_full(type_entry* derived, type_entry* base, bool instantiate);
base_class_entry* find_base_class(type_entry* derived, type_entry* base);
base_class_entry* find_direct_base_class(type_entry* derived, type_entry* base);
/* The record of `base` among `derived`'s bases that stands for its virtual subobject
   (`virtual_base`) or for its non-virtual ones: a class reached both ways has one of each;
   null when there is none of that kind. */
base_class_entry* find_base_class_of_kind(type_entry* derived, type_entry* base, bool virtual_base);
/* Whether `class_type` is on the primary chain of `holder`: its primary base, that base's
   primary base, and so on (`holder` itself is not). */
bool on_primary_chain(const type_entry* holder, const type_entry* class_type);
/* Whether the virtual base of the record is also reached through another direct base of the
   class, which then deals with the one subobject they share. */
bool base_covered_by_other_base(const base_class_entry* base, type_entry* class_type);
/* Whether any base of the class, direct or inherited, is virtual. */
bool class_has_virtual_bases(const type_entry* class_type);
/* The class's key function: its first virtual function, in declaration order, that is neither
   pure nor inline; the unit that defines it defines the class's table. Null when there is none. */
routine_entry* class_key_function(const type_entry* class_type);
/* The only derivation of a non-virtual base; the preferred one of a virtual base. */
derivation* principal_derivation(const base_class_entry* base);
/* The steps of the base's principal derivation, from the derived class down; null when none. */
derivation_path_node* principal_path_of(const base_class_entry* base);
/* Whether the base is virtual or reached through a virtual step. */
bool path_has_virtual_step(const base_class_entry* base);
/* The derivation of a virtual base flagged preferred; having none is an internal error. */
derivation* preferred_virtual_derivation_of(const base_class_entry* base);
/* The last step of the base's principal derivation path, or null when it has none. */
derivation_path_node* final_derivation_of_base(const base_class_entry* base);
bool is_base_class_of(const base_class_entry* a, const base_class_entry* b);
/* The record of `derived` that stands for the subobject `record` stands for in its own class. */
base_class_entry* corresponding_base_class(base_class_entry* record, type_entry* derived,
                                           base_class_entry* disambiguator);
base_class_entry* corresponding_base_class_in(base_class_entry* record, base_class_entry* derived_record);

bool pointed_to_classes_derivation(type_entry* from_pointer, type_entry* to_pointer, bool* derived_to_base,
                                   base_class_entry** record);
bool ptm_classes_derivation(type_entry* from, type_entry* to, bool* base_to_derived, base_class_entry** record);
bool pointers_to_related_classes(type_entry* a, type_entry* b);
bool same_or_derived_class_type(type_entry* a, type_entry* b);
bool class_has_flagged_base_member(const base_class_entry* record);
bool ensure_class_type_complete(type_entry* type, bool want_flag, bool no_pending);
