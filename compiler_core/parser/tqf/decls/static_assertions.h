/* Static assertions: `static_assert ( constant-expression , string-literal )` in a
   declaration context, a class body or a block. */
#pragma once

/* The current token is "static_assert". Outside a declaration (`in_declaration` clear) the
   closing ";" is read here too. */
void static_assert_declaration(bool in_declaration);

/* The text of the current string literal as the message shows it: characters above 127 and
   those the lexer does not print become "?", and the text ends at the first zero character. */
const char* static_assert_message_text();
