/* Consists of a type specifier without a declarator, so it introduces no name. */
int;
