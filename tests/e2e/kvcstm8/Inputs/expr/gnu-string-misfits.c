/* Initializes char and int arrays from string literals, one with its bound taken from the literal. */
char x[1] = "abc";
int n[2] = "a";
char ok[] = "fine";
