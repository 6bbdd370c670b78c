/* Returns a name that has no declaration in this unit. */
int second(void) { return undeclared; }
