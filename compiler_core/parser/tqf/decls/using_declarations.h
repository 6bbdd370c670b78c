/* C++ using-directives and using-declarations. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct attribute_entry;
struct symbol_entry;

/* The current token is "using": a using-directive, a using-declaration or an alias declaration
   is read up to its ";", which the caller expects. */
void using_declaration_or_directive();

/* A directive nominating the namespace `nominated` (or an alias of it) in the scope at `depth`:
   its IL entry, and its effect on lookup from there. `implicit`: the one an unnamed namespace
   makes for itself (marked in the entry's flags). The attributes written after the name are
   the directive's. */
void make_using_directive_at(symbol_entry* nominated, int32_t depth, const source_position& position, bool implicit,
                             attribute_entry* attributes);
inline constexpr uint8_t using_directive_implicit = 0x04;
