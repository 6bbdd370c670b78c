/* Local entity numbering. Within one function, symbols of equal name are numbered 1, 2, ...
   in declaration order through a 16-bucket table kept in the function body's entry; other
   scopes count their unnamed classes and enumerations. */
#include "compiler_core/parser/tqf/scope_stk/local_numbering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"

#include <cstring>

namespace {

symbol_list_node* free_nodes = nullptr;
symbol_list_node** free_tables = nullptr; /* linked through bucket 0 */

bool is_local_kind(uint8_t kind) { return kind == sk_block || kind == sk_condition || kind == sk_function_body; }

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
  std::memset(table, 0, local_names_bucket_count * sizeof(symbol_list_node*));
  return table;
}

symbol_list_node*& bucket_of(symbol_entry* symbol, int32_t depth) {
  int32_t function_depth = scope_stack[depth].function_scope_depth_here;
  if (function_depth == -1) diag_internal_error("set_local_discriminator: no function scope");
  scope_stack_entry& body = scope_stack[function_depth];
  if (!body.local_names) body.local_names = new_local_names_table();
  return body.local_names[string_hash(numbering_name(symbol)) & (local_names_bucket_count - 1)];
}

bool is_unnamed_type_symbol(const symbol_entry* symbol) {
  return is_unnamed_identifier(symbol) && (symbol->kind == sk_class_or_struct || symbol->kind == sk_union ||
                                           symbol->kind == sk_enum);
}

}  // namespace

int32_t local_discriminator(const symbol_entry* symbol) {
  return *discriminator_slot(const_cast<symbol_entry*>(symbol));
}

void set_local_discriminator(symbol_entry* symbol, int32_t depth) {
  int32_t* slot = discriminator_slot(symbol);
  if (*slot != 0) diag_internal_error("set_local_discriminator: already numbered");
  symbol_list_node*& bucket = bucket_of(symbol, depth);
  const char* name = numbering_name(symbol);
  int32_t number = 1;
  for (symbol_list_node* node = bucket; node; node = node->next) {
    if (std::strcmp(numbering_name(node->symbol), name) == 0) {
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

void number_entity_in_scope(symbol_entry* symbol, int32_t depth) {
  scope_stack_entry& entry = scope_stack[depth];
  if (is_local_kind(entry.kind)) {
    set_local_discriminator(symbol, depth);
    return;
  }
  if (!is_unnamed_type_symbol(symbol)) return;
  int32_t* slot = discriminator_slot(symbol);
  if (*slot == 0) *slot = ++entry.unnamed_counter;
}

void unnumber_unnamed_entity(symbol_entry* symbol, int32_t depth) {
  if (!is_unnamed_type_symbol(symbol)) diag_internal_error("unnumber_unnamed_entity: symbol is not unnamed");
  int32_t* slot = discriminator_slot(symbol);
  scope_stack_entry& entry = scope_stack[depth];
  if (is_local_kind(entry.kind)) {
    symbol_list_node*& bucket = bucket_of(symbol, depth);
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
    while (symbol_list_node* node = entry.local_names[b]) {
      entry.local_names[b] = node->next;
      node->next = free_nodes;
      free_nodes = node;
    }
  }
  entry.local_names[0] = reinterpret_cast<symbol_list_node*>(free_tables);
  free_tables = entry.local_names;
  entry.local_names = nullptr;
}

void local_numbering_one_time_init() {
  free_nodes = nullptr;
  free_tables = nullptr;
}
