/* The two written forms of a macro definition: the standard form the IL keeps, and the line of
   the predefined-macro listing. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdio>
#include <string>

/* "#define NAME(A,B...) REPLACEMENT": the text as stored, separators dropped. */
std::string macro_definition_text(const symbol_entry* symbol);

/* "#define NAME(A, B) SECTION SECTION" and a newline, each section after a blank, characters
   that do not print written as '?'. */
void zrn_dump_macro_def(const symbol_entry* symbol, std::FILE* output);
