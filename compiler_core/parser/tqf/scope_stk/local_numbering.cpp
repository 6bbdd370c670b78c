/* Local entity numbering. Within one function, symbols of equal name are numbered 1, 2, ...
   in declaration order through a 16-bucket table kept in the function body's entry (closures
   count apart by their call operators' parameters); other scopes count their closures and
   their unnamed classes and enumerations. */
#include "compiler_core/parser/tqf/scope_stk/local_numbering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbol_predicates.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

namespace {

// Filled by release_local_names and by unnumber_unnamed_entity; new memory is requested only when
// this list is empty.
symbol_list_node* free_nodes = nullptr;
symbol_list_node** free_tables = nullptr; /* linked through bucket 0 */

bool is_local_kind(uint8_t kind) { return kind == sk_block || kind == sk_condition || kind == sk_function_body; }

// Returns the address of the number so that callers can both test and store it. Zero means not
// numbered yet, and a symbol kind without a slot ends in an internal error.
int32_t* discriminator_slot(symbol_entry* symbol) {
  switch (symbol->kind) {
    case sk_type: return &symbol->word2.discriminator;
    case sk_class_or_struct:
    case sk_union: return &symbol->word2.class_info->discriminator;
    case sk_enum: return &symbol->word2.enum_info->discriminator;
    case sk_variable: return &symbol->word3.discriminator;
    default: diag_internal_error("local_discriminator: bad symbol kind");
  }
}

/* The name a symbol is numbered under; an unnamed type goes by its name for linkage. */
const char* numbering_name(const symbol_entry* symbol) {
  if (!is_unnamed_identifier(symbol)) return symbol->identifier->spelling;
  const char* name = nullptr;
  // The identifier's spelling serves as the fallback when the symbol has no type or its type has
  // no name.
  if (symbol->kind == sk_type || is_tag_kind(symbol->kind)) name = symbol->value.type ? symbol->value.type->header.name : nullptr;
  if (!name) name = symbol->identifier->spelling;
  if (!name) diag_internal_error("set_local_discriminator: no name");
  return name;
}

symbol_list_node** new_local_names_table() {
  symbol_list_node** table = free_tables;
  if (table)
    free_tables = reinterpret_cast<symbol_list_node**>(table[0]);
  else
    table = static_cast<symbol_list_node**>(alloc_in_region(0, local_names_bucket_count * sizeof(symbol_list_node*)));
  // A recycled table still holds the free-list link in bucket 0, which would otherwise be read as
  // a symbol node.
  std::memset(table, 0, local_names_bucket_count * sizeof(symbol_list_node*));
  return table;
}

// Every block inside a function reaches the one table of the function body's entry, so a struct S
// in each of two sibling blocks gets the numbers 1 and 2. The table is made on first use. The
// result is a reference because callers push and pop at the bucket's head.
symbol_list_node*& bucket_of(symbol_entry* symbol, int32_t depth) {
  int32_t function_depth = scope_stack[depth].function_scope_depth_here;
  if (function_depth == -1) diag_internal_error("set_local_discriminator: no function scope");
  scope_stack_entry& body = scope_stack[function_depth];
  if (!body.local_names) body.local_names = new_local_names_table();
  // The mask picks a bucket only because the count is a power of two: a hash of 37 gives 37 & 15 =
  // 5.
  return body.local_names[string_hash(numbering_name(symbol)) & (local_names_bucket_count - 1)];
}

bool is_unnamed_type_symbol(const symbol_entry* symbol) {
  return is_unnamed_identifier(symbol) && (symbol->kind == sk_class_or_struct || symbol->kind == sk_union ||
                                           symbol->kind == sk_enum);
}

bool is_closure_symbol(const symbol_entry* symbol) {
  return (symbol->kind == sk_class_or_struct || symbol->kind == sk_union) && class_symbol_is_closure(symbol);
}

// Finds the parameters that tell closures apart. The routine's type is stripped of typedefs first,
// since the supplement is read from the underlying routine type.
routine_supplement* call_operator_of(const symbol_entry* closure) {
  il_scope* scope = closure->value.type->class_type.supplement->scope;
  for (routine_entry* routine = scope ? scope->routines : nullptr; routine; routine = routine->next)
    if (routine->special_kind == rsk_operator && routine->special.operator_kind == opk_call)
      return f_skip_typerefs(routine->type)->routine.supplement;
  diag_internal_error("set_local_discriminator: closure without a call operator");
}

bool call_operators_take_equal_parameters(const symbol_entry* a, const symbol_entry* b) {
  routine_supplement* sa = call_operator_of(a);
  routine_supplement* sb = call_operator_of(b);
  if ((sa->routine_flags & rf_ellipsis) != (sb->routine_flags & rf_ellipsis)) return false;
  param_type_entry* pa = sa->param_types;
  param_type_entry* pb = sb->param_types;
  for (; pa && pb; pa = pa->next, pb = pb->next)
    if (!f_identical_types(pa->type, pb->type, 0)) return false;
  // Both lists must run out together: for (int) against (int, int) the loop stops with pb still
  // set, so the two differ.
  return !pa && !pb;
}

/* Whether an earlier symbol of the same name is numbered in one sequence with `symbol`. */
bool numbered_together(const symbol_entry* earlier, const symbol_entry* symbol) {
  // A closure and an ordinary symbol never share a sequence, even under equal names. Two closures
  // share one when their call operators take equal parameters, or regardless of parameters when
  // the setting says so.
  bool closure = is_closure_symbol(symbol);
  if (is_closure_symbol(earlier) != closure) return false;
  return !closure || front_end_settings.all_closures_of_a_function_match ||
         call_operators_take_equal_parameters(earlier, symbol);
}

// Tests the mark that number_closures_in_list leaves on a class, which tells the scope not to
// spend one of its own numbers on it.
bool is_numbered_with_its_expression(const symbol_entry* symbol) {
  return (symbol->kind == sk_class_or_struct || symbol->kind == sk_union) &&
         (symbol->value.type->class_type.supplement->closure_flags & ccf_numbered);
}

}  // namespace

int32_t local_discriminator(const symbol_entry* symbol) {
  return *discriminator_slot(const_cast<symbol_entry*>(symbol));
}

void set_local_discriminator(symbol_entry* symbol, int32_t depth) {
  int32_t* slot = discriminator_slot(symbol);
  // Numbering a symbol twice would also put it in its bucket twice, so a nonzero slot is refused.
  if (*slot != 0) diag_internal_error("set_local_discriminator: already numbered");
  symbol_list_node*& bucket = bucket_of(symbol, depth);
  const char* name = numbering_name(symbol);
  int32_t number = 1;
  // Nodes are pushed at the front, so the first match is the latest one and carries the highest
  // number: with S already numbered 1 and 2, a third S meets 2 first and becomes 3. Other names in
  // the same bucket are skipped by the string comparison.
  for (symbol_list_node* node = bucket; node; node = node->next) {
    if (std::strcmp(numbering_name(node->symbol), name) == 0 && numbered_together(node->symbol, symbol)) {
      number = local_discriminator(node->symbol) + 1;
      break;
    }
  }
  symbol_list_node* node = free_nodes;
  if (node)
    free_nodes = node->next;
  else
    node = static_cast<symbol_list_node*>(alloc_in_region(0, sizeof(symbol_list_node)));
  node->symbol = symbol;
  node->next = bucket;
  bucket = node;
  *slot = number;
}

// In a local scope every symbol passed goes through the function's table. Elsewhere closures and
// unnamed types use two separate counters of the scope entry, and a named symbol is left without a
// number.
void number_entity_in_scope(symbol_entry* symbol, int32_t depth) {
  scope_stack_entry& entry = scope_stack[depth];
  if (is_local_kind(entry.kind)) {
    set_local_discriminator(symbol, depth);
    return;
  }
  if (is_closure_symbol(symbol)) {
    int32_t* slot = discriminator_slot(symbol);
    // While the expression numbers its closures, the scope's counter does not advance and the slot
    // must still be zero.
    if (expression_has_closure_numbering()) {
      if (*slot != 0) diag_internal_error("number_entity_in_scope: closure already numbered");
    } else {
      *slot = ++entry.closure_counter;
    }
    return;
  }
  if (!is_unnamed_type_symbol(symbol) || is_numbered_with_its_expression(symbol)) return;
  int32_t* slot = discriminator_slot(symbol);
  // An entity that already has a number keeps it, so a second call uses up nothing.
  if (*slot == 0) *slot = ++entry.unnamed_counter;
}

// Undoes only the most recent numbering. In a non-local scope with unnamed_counter at 3, the
// entity must hold 3; the counter drops to 2 and the next unnamed type gets 3 again.
void unnumber_unnamed_entity(symbol_entry* symbol, int32_t depth) {
  if (!is_unnamed_type_symbol(symbol)) diag_internal_error("unnumber_unnamed_entity: symbol is not unnamed");
  int32_t* slot = discriminator_slot(symbol);
  scope_stack_entry& entry = scope_stack[depth];
  if (is_local_kind(entry.kind)) {
    symbol_list_node*& bucket = bucket_of(symbol, depth);
    // The name must still hash to the bucket used at numbering. A later symbol in that bucket,
    // even one with another name, also stops the run here.
    if (!bucket || bucket->symbol != symbol) diag_internal_error("unnumber_unnamed_entity: not first in its bucket");
    symbol_list_node* node = bucket;
    bucket = node->next;
    node->next = free_nodes;
    free_nodes = node;
  } else {
    if (*slot != entry.unnamed_counter) diag_internal_error("unnumber_unnamed_entity: number is not the last one");
    entry.unnamed_counter -= 1;
  }
  *slot = 0;
}

void release_local_names(scope_stack_entry& entry) {
  if (!entry.local_names) return;
  if (entry.kind != sk_function_body) diag_internal_error("pop_scope: local names table outside a function body");
  for (int32_t b = 0; b < local_names_bucket_count; ++b) {
    // Each bucket is emptied onto the node free list first, which leaves bucket 0 free to hold the
    // link to the next free table.
    while (symbol_list_node* node = entry.local_names[b]) {
      entry.local_names[b] = node->next;
      node->next = free_nodes;
      free_nodes = node;
    }
  }
  entry.local_names[0] = reinterpret_cast<symbol_list_node*>(free_tables);
  free_tables = entry.local_names;
  // The table may now be handed to another function, so the popped entry must not keep pointing at
  // it.
  entry.local_names = nullptr;
}

// Forgets the recycled nodes and tables without freeing them, so the next requests allocate anew.
void local_numbering_one_time_init() {
  free_nodes = nullptr;
  free_tables = nullptr;
}
