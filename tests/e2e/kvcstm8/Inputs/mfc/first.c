/* Defines a function that needs nothing else and returns 1. */
int first(void) { return 1; }
