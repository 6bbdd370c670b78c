/*
 * Looks each string literal up in a hash table hung on the scope stack entry of the innermost
 * function body and hands it the number found there, or the next one from the entry's counter. The
 * table is made when the first unnumbered literal arrives and taken down when the entry is
 * released. Its nodes and the table itself then go back to free lists that later bodies draw on.
 */
#include "compiler_core/parser/tqf/scope_stk/string_literal_numbers.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/symbol_tbl/free_lists.h"

struct numbered_literal {
  numbered_literal* next;
  constant_entry literal; /* a copy: the scanned constant may be changed by its users */
  int32_t number;
};

struct string_literal_table {
  string_literal_table* next; /* on the free list */
  numbered_literal* buckets[string_literal_bucket_count];
};

namespace {

numbered_literal* free_literals = nullptr;
string_literal_table* free_tables = nullptr;

}  // namespace

void number_string_literal(constant_entry* literal) {
  if (literal->kind != ck_string && literal->kind != ck_error)
    diag_internal_error("number_string_literal: bad constant kind");
  if (function_scope_depth == -1) diag_internal_error("number_string_literal: no function body");
  // Zero means not yet numbered, so a literal that already has a number keeps it.
  if (literal->kind == ck_error || literal->string.literal_number) return;
  scope_stack_entry& body = scope_stack[function_scope_depth];
  // Nothing here clears the buckets, so the new table must arrive with them null.
  if (!body.string_literals) body.string_literals = take_free_record(free_tables);
  numbered_literal*& bucket = body.string_literals->buckets[hash_constant(literal) % string_literal_bucket_count];
  for (numbered_literal* node = bucket; node; node = node->next) {
    if (equal_constants(&node->literal, literal)) {
      literal->string.literal_number = node->number;
      return;
    }
  }
  numbered_literal* node = take_free_record(free_literals);
  // The counter is raised first, which keeps 0 out of use as a number.
  node->number = ++body.string_literal_counter;
  literal->string.literal_number = node->number;
  copy_constant_record(literal, &node->literal);
  node->next = bucket;
  bucket = node;
}

void release_string_literal_numbers(scope_stack_entry& entry) {
  string_literal_table* table = entry.string_literals;
  if (!table) return;
  if (entry.kind != sk_function_body) diag_internal_error("pop_scope: string literal table outside a function body");
  // The nodes go back first, while the table still holds the bucket heads.
  for (numbered_literal* bucket : table->buckets) give_back_record_list(bucket, free_literals);
  give_back_record(table, free_tables);
  entry.string_literals = nullptr;
}

void string_literal_numbers_one_time_init() {
  free_literals = nullptr;
  free_tables = nullptr;
}
