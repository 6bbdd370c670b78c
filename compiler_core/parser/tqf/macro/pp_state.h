/* State that the preprocessing directives and the macro expander share. */
#pragma once

/* The directive being processed has already reported an error (or was abandoned): its end
   check stays silent. */
extern bool directive_error_reported;

/* Skips the tokens of the directive up to its line end. */
void skip_rest_of_directive();

/* Reads the macro name of #define or #undef, after the MISRA check on directives in a block;
   false (with the error reported) when the next token is no name. */
bool read_directive_macro_name();
