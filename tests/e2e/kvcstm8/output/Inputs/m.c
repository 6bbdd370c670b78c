// A module with globals, a call to an external and a call between its functions.
#include "m.h"
int x;
int y = 3;
int a(int v) { return ext(v) + x; }
int main(void) { y = a(y); return 0; }
