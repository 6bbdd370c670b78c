/* Declaring a symbol: entering it into its scope's symbol list and name-lookup table, linking
   it into its identifier's chain with the hiding and conflict rules of C and C++, and the
   reverse operations for a symbol whose scope closes or whose declaration is withdrawn. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstddef>
#include <cstdint>

/* Depth -1 enters a symbol by its class or namespace, or into no scope. */
void add_symbol_to_scope_list(int32_t depth, symbol_entry* symbol, bool* quiet);
void link_symbol_into_symbol_table(symbol_entry* symbol, int32_t depth, bool quiet);
void enter_and_link_symbol(symbol_entry* symbol, int32_t depth, bool quiet);
void link_symbol_without_scope(symbol_entry* symbol);
void link_symbol_in_current_scope(symbol_entry* symbol);
/* Re-enters a saved list linked through the scope-list next links at the top scope. */
void link_symbol_list(symbol_entry* first);
symbol_entry* clone_symbol_into_scope(const symbol_entry* symbol, int32_t depth);

/* Whether an existing symbol E and a new symbol S of one name and name space may both be
   declared in one scope; `*insert_after` is set when S goes behind E. */
bool declarations_can_coexist(symbol_entry* existing, symbol_entry* added, bool quiet, symbol_entry** insert_after,
                              int32_t depth);

/* What the declaration code checks of each name declared here and by `declare_typedef_symbol`
   (the MISRA C rules of hiding and of name spaces); nothing until it is installed. */
struct symbol_declaration_hook_table {
  void (*check_declared_name)(symbol_entry* symbol);
};
extern symbol_declaration_hook_table symbol_declaration_hooks;
/* Labels are checked where they are defined, not here. */
void check_declared_name(symbol_entry* symbol);

symbol_entry* declare_symbol_from_locator(uint8_t kind, id_locator* locator, int32_t depth, bool quiet);
symbol_entry* enter_symbol_by_name(const char* text, size_t length, uint8_t kind, int32_t depth);
symbol_entry* register_keyword(uint16_t token_code, const char* text);
void relink_unnamed_tag_symbol(symbol_entry* symbol, id_locator* locator);

/* The newest symbol of the identifier in the block's name-lookup table. */
symbol_entry* find_member_in_template_table(scope_pointers_block* block, const identifier_entry* identifier);
symbol_entry* find_label_symbol(const identifier_entry* identifier);

/* `replacement` takes `existing`'s place in the block's symbol list and name-lookup table. */
void replace_symbol_in_scope(scope_pointers_block* block, uint8_t scope_kind, symbol_entry* existing,
                             symbol_entry* replacement);
/* `replacement` takes `existing`'s place in the chain; false when `existing` is not there. */
bool replace_symbol_in_chain(symbol_entry*& chain, symbol_entry* existing, symbol_entry* replacement);

void remove_symbol(symbol_entry* symbol);
void unlink_symbol_from_symbol_table(symbol_entry* symbol);
void remove_symbol_from_scope_list(symbol_entry* symbol);
/* The same for the block of a scope that need not be open, such as a completed class's. */
void remove_symbol_from_scope_block(scope_pointers_block* block, uint8_t scope_kind, symbol_entry* symbol);
void add_symbol_to_inactive_list(symbol_entry* symbol);
void remove_from_inactive_chain(symbol_entry* symbol);
void remove_from_unscoped_symbol_list(symbol_entry* symbol);

/* The symbols entered with no scope, in order of entry. */
extern symbol_entry* unscoped_symbols_first;
extern symbol_entry* unscoped_symbols_last;

void declare_reset_for_trans_unit();
