/* Reads constants whose initialisers fix the result, next to writable and volatile objects that
   need real loads. */
const int n = 7;
const int table[4] = {1, 2, 3, 4};
const char text[] = "abc";
int writable[4] = {1, 2, 3, 4};
const volatile int port = 5;
struct pair { char c; int i; };
const struct pair both = {'x', 300};

/* Reduces to a * 7 + 3 + 98, so f(1) is 108. */
int f(int a) { return a * n + table[2] + text[1]; }
int g(void) { return writable[2] + port; }
int h(void) { return both.i + both.c; }
