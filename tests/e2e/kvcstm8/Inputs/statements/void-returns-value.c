/* Returns a value from a function declared to return nothing. */
void f(void) { return 1; }
