/* Gives a minimal function that takes nothing and returns 0. */
int f(void) { return 0; }
