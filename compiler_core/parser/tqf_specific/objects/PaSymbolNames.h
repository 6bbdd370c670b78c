// The front end's text of the entity a symbol stands for, as the symbol's names and its
// declaration text write it.
#pragma once

#include <string>

struct output_control_block;
class PaSymbolTQF;

// The record under its IL entry kind; a symbol of another kind by the IL entry it stands for
// (of that entry's kind), else by its identifier.
void pa_form_entity_name(const PaSymbolTQF& symbol, output_control_block* control);

// The symbol's unique name with the source names of the entity and its scopes in place of the
// external names the lowering gave them: the name it is shown under.
std::string pa_display_name(const PaSymbolTQF& symbol);
// The block a local symbol is declared in, as its declaration text begins ("f()::",
// "f(){1}::"), with the source names of the routine around it; empty outside blocks.
std::string pa_display_block_prefix(const PaSymbolTQF& symbol);
