/* The redeclaration at file scope that name lookup asks for when ANSI C code uses an extern
   variable or routine whose declaring block has closed (warning 676 is lookup's). */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* Declares the entity of the block-scope extern at file scope under the locator's name and
   answers the new file-scope symbol; later uses find it without the warning. */
symbol_entry* redeclare_out_of_scope_extern(symbol_entry* extern_symbol, id_locator* locator);
