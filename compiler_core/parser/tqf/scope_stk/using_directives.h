/* Using-directives on the scope stack: the entry where a directive appears holds it in its
   active list, the entry where the nominated names appear holds it in its visible list, and
   the nominated namespace carries the smallest sequence number that makes it visible. The
   effects are forgotten and rebuilt along the lookup chain whenever the chain changes. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* A using-directive record: a using-declaration entry with the directive flag, the entry kind
   of the nominated entity (always a namespace), the nominated namespace's symbol (a projection
   of it for an alias) and the directive's sequence number. */
inline constexpr uint8_t using_directive_flag = 0x01;
void make_using_directive(using_declaration_entry* record, symbol_entry* nominated, int32_t sequence_number);
/* The namespace symbol a directive record nominates, aliases followed. */
symbol_entry* nominated_namespace(using_declaration_entry* directive);

/* A GNU strong directive: a qualified name that finds functions in the directive's namespace
   finds those of the nominated namespace too, and an argument of the nominated namespace's
   types associates the directive's namespace. (0x04 is the implicit directive's flag.) */
inline constexpr uint8_t using_directive_strong = 0x08;
/* A namespace that uses another strongly: its scope, null for the global namespace. */
struct strong_user_node {
  strong_user_node* next;
  il_scope* user;
};
/* Records that the namespace scope `user` (null: the global namespace) uses `nominated`
   strongly; once per pair. */
void add_strong_user(symbol_entry* nominated, il_scope* user);
/* The namespaces that use the namespace strongly, in the order their directives came. */
const strong_user_node* strong_users_of(const namespace_entry* space);

struct using_directive_node {
  using_directive_node* next;         /* in the active list of the entry where it is in effect */
  using_directive_node* next_visible; /* in the visible list of the target entry */
  using_declaration_entry* directive;
  namespace_info* info;               /* of the nominated namespace */
  int32_t target_depth;               /* the entry where the names appear */
  int32_t order;
};

/* The mark of a namespace: 0 when no directive makes it visible, else the smallest order. */
int32_t namespace_visibility_mark(const namespace_info* info);
void set_namespace_visibility_mark(namespace_info* info, int32_t mark);

/* Whether the symbol belongs to the scope of the entry: always for the file scope; for a
   namespace or namespace extension entry when its enclosing namespace is that one or lies
   inside it. */
bool symbol_belongs_to_scope(const symbol_entry* symbol, int32_t depth);
int32_t find_directive_target(int32_t depth, const symbol_entry* namespace_symbol);
/* The namespace's previous mark. */
int32_t activate_using_directive(int32_t depth, using_declaration_entry* directive, int32_t order);
void activate_namespace_using_directives(il_scope* namespace_scope, int32_t depth, int32_t order);
void add_using_directive(using_declaration_entry* directive, int32_t depth);
void rebuild_using_directive_effects(int32_t start_depth, bool rebuild, int32_t order_limit);
/* Where the names a using-declaration brings in are kept: the innermost template instantiation
   scope when one is open, else the innermost scope above the file scope that has active
   using-directives, else the file scope (0). */
int32_t using_declaration_scope_depth();

/* Scope stack events: a reopened namespace activates its namespace's directives; a pop takes
   back the popped entry's directives. */
void activate_directives_of_pushed_namespace(int32_t depth);
void release_using_directives_at_pop(int32_t depth);

/* Directives of every entry count outside block and function scopes regardless of order when
   IL is shared between translation units. */
extern bool using_directives_ignore_order;

void using_directives_one_time_init();
