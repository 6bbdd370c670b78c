/* C++ access control: whether a class member, or a name found in a base class through a
   projection, may be used at the current point of the program, the messages when not, and the
   checks deferred while a declaration is still being parsed. The context of a check is the
   scope stack from `access_scope_depth` outward. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

#include <cstdint>

enum access_code : uint8_t {
  ac_public = 0,
  ac_protected = 1,
  ac_private = 2,
  ac_none = 3,
};

/* What access checking asks of the class code, the lexer and the console; installed by them. */
struct access_hook_table {
  /* The classes that granted friendship to the routine, or to the class. */
  befriending_class* (*routine_befrienders)(routine_entry* routine);
  befriending_class* (*class_befrienders)(type_entry* class_type);
  /* Token sequence numbers: the current token's and the next one's (peeked, not consumed). */
  int32_t (*current_token_sequence)();
  int32_t (*next_token_sequence)();
  /* Makes the class and its template context current again, and leaves them. */
  void (*reactivate_class)(type_entry* class_type);
  void (*leave_reactivated_class)();
};
extern access_hook_table access_hooks;

struct deferred_access_record {
  deferred_access_record* next;
  symbol_entry* symbol;
  type_entry* naming_class;
  type_entry* object_type;
  source_position position;
  int32_t token_sequence;
  int32_t severity;
  int32_t message; /* 0: chosen when issued */
};

/* Template definitions are checked when they are instantiated: no access checks while one is
   parsed. */
bool access_checking_suppressed();

uint8_t access_for_symbol(symbol_entry* symbol);
uint8_t max_access_of_overloaded_functions(symbol_entry* overload_set);
uint8_t combine_access(uint8_t member_access, uint8_t derivation_access);
uint8_t access_along_derivation_path(uint8_t access, const derivation_path_node* path, const derivation* way);
uint8_t have_access_across_path(symbol_entry* member, const derivation_path_node* path, const derivation* way,
                                const derivation_path_node* extra, symbol_entry* projection, type_entry* naming_class);

bool has_member_or_friend_privilege(type_entry* class_type);
bool has_derived_class_privilege(type_entry* class_type);
bool has_accessible_base(type_entry* derived, type_entry* base);
bool have_access_across_derivations(symbol_entry* member, type_entry* naming_class, const derivation_path_node* path,
                                    const derivation* way, symbol_entry* projection,
                                    const derivation_path_node* extra);
/* With `access` given: stores the access code and answers whether it is not 3. */
bool have_access_across_derivations_helper(symbol_entry* member, symbol_entry* as_named, uint8_t* access);
bool symbol_is_accessible(symbol_entry* symbol);
/* Whether `member` is accessible here when named as `as_named` names it (a projection of the
   member's template, say, which knows the way to the member's class). */
bool symbol_is_accessible_as_named(symbol_entry* member, symbol_entry* as_named);
/* For a name the head of `context_class` uses before its scope opens (a base class): accessible
   here, or the member's class befriends `context_class`. */
bool symbol_is_accessible_to_class(symbol_entry* symbol, type_entry* context_class);
bool derivation_path_is_accessible(const base_class_entry* virtual_base, type_entry* derived);
bool base_class_path_is_accessible(const base_class_entry* base);

bool check_protected_member_access(symbol_entry* symbol, type_entry* naming_class, const source_position* position,
                                   type_entry* object_type, bool* out_error);
void issue_access_error(int32_t severity, int32_t message, symbol_entry* symbol, type_entry* object_type,
                        const source_position* position, bool* out_error);
void record_or_report_access_error(symbol_entry* symbol, type_entry* naming_class, type_entry* object_type,
                                   const source_position* position, id_locator* locator, int32_t severity,
                                   int32_t message, bool* out_error);
bool locator_symbol_is_ambiguous(id_locator* locator, bool accept_injected_ambiguity, bool quiet);
void resolve_locator_with_access_check(id_locator* locator, bool accept_injected_ambiguity, bool* out_error);
void check_member_access_for_locator(id_locator* locator, symbol_entry* as_named, bool* out_error);

void check_deferred_access_list();
void check_deferred_access_for_routine(routine_entry* routine);
void discard_deferred_access_checks();
void trim_deferred_access_checks();

void access_one_time_init();
