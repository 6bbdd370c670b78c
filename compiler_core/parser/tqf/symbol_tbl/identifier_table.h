/* The identifier table: every spelling the front end meets is interned once, and the special
   identifiers ("<error>", "<unnamed>") that no lookup by spelling can find. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t identifier_bucket_count = 16381;

/* The hash of a spelling: all characters of a short one, nine of a long one. */
uint32_t identifier_hash(const char* chars, size_t length);
/* The head of the identifier's active chain (null for a new spelling); the record goes to
   `*identifier`, made when the spelling is new. */
symbol_entry* find_or_enter_identifier(const char* chars, size_t length, identifier_entry** identifier);
identifier_entry* identifier_of_spelling(const char* chars, size_t length);
/* The first macro (keyword) symbol of the name. */
symbol_entry* find_macro_symbol(const char* chars, size_t length, identifier_entry** identifier);
symbol_entry* macro_symbol_of_identifier(const identifier_entry* identifier);
symbol_entry* keyword_symbol_of_identifier(const identifier_entry* identifier);

identifier_entry* error_identifier();
identifier_entry* shared_unnamed_identifier();
identifier_entry* unnamed_namespace_identifier();
/* A new "<unnamed>" record per call, so that two such symbols never share a chain. */
identifier_entry* fresh_unnamed_identifier();
/* A record of the same spelling that is in no bucket, so that lookup by spelling never finds
   it: the name of a class's constructors before the class has one. */
identifier_entry* unlisted_identifier_like(const identifier_entry* like);
bool is_unnamed_identifier(const symbol_entry* symbol);
bool is_unnamed_namespace_identifier(const symbol_entry* symbol);

/* h = h * 33 + c over the characters taken as signed bytes. */
uint32_t string_hash(const char* text);

/* Whether the symbol table has been closed: the file scope is wrapped up, so symbols linked
   without a scope go to the inactive chains, where macro lookup then looks. */
extern bool symbol_table_closed;

void identifier_table_one_time_init();
