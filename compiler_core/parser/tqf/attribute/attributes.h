/* Attributes: the specifiers `[[...]]`, `__attribute__((...))` and `__declspec(...)` read into
   attribute lists, each attribute identified by its name and checked against the entity it is
   written on, and the handlers that give an attribute its effect on that entity. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

/* `attribute_entry::syntax`. */
enum attribute_syntax : uint8_t {
  as_standard = 1,
  as_gnu = 2,
  as_declspec = 3,
};

/* `attribute_entry::flags`. */
enum attribute_flag : uint8_t {
  atf_on_definition = 0x01,
  atf_deferred_type = 0x02,
  atf_accepted_across_units = 0x04,
  atf_pack_expansion = 0x08,
};

/* Where a list was written (`attribute_entry::location`). */
enum attribute_location : uint8_t {
  al_error_declarator = 0,
  al_declaration_start = 1,
  al_class_head = 2,
  al_after_class_body = 3,
  al_base_class = 4,
  al_specifiers = 5,
  al_declarator_id = 6,
  al_pointer = 7,
  al_array = 8,
  al_parameter_list = 9,
  al_after_declarator = 10,
  al_moved_to_declaration = 11,
  al_namespace_definition = 14,
};

/* Attribute kinds the front end reads itself. */
enum attribute_kind : uint8_t {
  ak_disabled = 0,
  ak_empty = 1,
  ak_aligned = 2,
  ak_carries_dependency = 4,
  ak_hiding = 6,
  ak_noreturn = 7,
  ak_override = 8,
  ak_deprecated = 9,
  ak_section = 12,
  ak_alias = 13,
  ak_cleanup = 17,
  ak_common = 19,
  ak_constructor = 21,
  ak_destructor = 22,
  ak_gnu_inline = 28,
  ak_malloc = 30,
  ak_may_alias = 31,
  ak_mode = 32,
  ak_no_instrument_function = 33,
  ak_no_check_memory_usage = 34,
  ak_nocommon = 35,
  ak_packed = 37,
  ak_pure = 38,
  ak_transparent_union = 41,
  ak_unused = 42,
  ak_weak = 46,
  ak_weakref = 47,
  ak_end = 48,
};

/* A mark of an enum type beside `am_packed_enum` (attribute_marks): a `mode` attribute fixed the
   enum's integer kind. */
inline constexpr uint8_t am_mode_enum = 0x10;
/* C++0x attribute marks: `final` on a class or a member routine, `base_check` on a class, and a
   class some of whose member declarations say `hiding` (the class checks read them). */
inline constexpr uint8_t am_final = 0x20;
inline constexpr uint8_t am_base_check = 0x40;
inline constexpr uint8_t am_hiding_members = 0x80;

/* Every attribute specifier at the current token, in one list (null when none). */
attribute_entry* parse_attribute_list(uint8_t location);
/* The same for GNU specifiers only. */
attribute_entry* scan_gnu_attribute_list(uint8_t location);
/* Skips the attribute specifiers at the current token without reading them. */
void skip_attribute_specifiers();
/* A list read ahead, handed back to the next `parse_attribute_list`. */
bool has_pending_attributes();
void set_pending_attributes(attribute_entry* list);

attribute_entry** last_attribute_link(attribute_entry** link);
void mark_attributes_on_definition(attribute_entry* list);
/* The attribute list field of an entity of the IL entry kind. */
attribute_entry** attribute_list_of_entity(void* entity, uint8_t entity_kind);

/* Appends the list to the entity's attributes and runs the handler of each attribute that
   applies to it. */
void attach_and_apply_attributes(attribute_entry* list, void* entity, uint8_t entity_kind);
/* Runs every attribute of the list on the type in the holder, which takes each handler's
   result, and records the list on the resulting type. `context` is the declaration state. */
void apply_type_attributes(type_entry** type_holder, attribute_entry* list, void* context);
/* Runs the deferred GNU type attributes of a declaration's list on the declared type. */
void apply_decl_type_attributes(type_entry** type_holder, attribute_entry* list, void* context);
/* Whether the attribute's kind appertains to types only (not to variables, routines, fields or
   labels): written before a declaration, it stays with the declared type. */
bool attribute_applies_to_types(const attribute_entry* attribute);
/* Copies of the list's attributes (their arguments shared). */
attribute_entry* copy_attribute_list(attribute_entry* list);
/* A typedef-kind type flagged as attributed that refers to the type and carries the list. */
type_entry* make_attributed_type(type_entry* type, attribute_entry* list);

/* The per-run and per-unit set-up. */
void init_attribute_module();
void reset_attribute_module_for_unit();
/* Installs the module's answers in the declaration services and the layout hooks. */
void install_attribute_services();
void attribute_one_time_init();
void attribute_init_for_compilation();
