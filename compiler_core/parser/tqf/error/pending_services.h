/* Services that the built front-end modules call in modules that are not built yet. Each
   one stops the compilation with "<routine>: not built yet" until its module exists; none
   answers a made-up value. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct il_scope;
struct routine_entry;
struct translation_unit;

#define PENDING_SERVICE(name, provider) void name();
#define PENDING_INIT(name, provider) void name();
#include "compiler_core/parser/tqf/error/pending_services.def"
#undef PENDING_INIT
#undef PENDING_SERVICE

/* Translation-unit support. */
/* The unit whose file-scope region takes storage placed like a secondary unit's entry. */
translation_unit* translation_unit_for_placement(const void* entry);
/* The switch that lets entries of different translation units correspond through their
   correspondence words; a compilation turns it on at its start. */
extern bool cross_unit_correspondence_active;
/* Set only while the correspondence pass matches the entities of two translation units;
   type comparisons then map classes and enumerations to their canonical types. */
extern bool translation_units_being_compared;

/* Error recovery: skips tokens up to the current stop-token set; the lexer installs it. */
extern void (*skip_to_stop_tokens_after_error)();


/* Lexer and tokens. */
uint8_t opname_kind_for_token(int32_t token);

