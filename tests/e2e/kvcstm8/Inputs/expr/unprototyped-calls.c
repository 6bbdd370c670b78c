/* Calls functions declared without prototypes beside one that has a prototype. */
int old();
int (*fp)();
int proto(int);
int f(void) { return old(1) + old(2) + fp(3) + fp(4) + proto(5); }
int g(void) { return old(6); }
