/* Initializes character arrays, structure members and pointers from string literals, with bounds
   given or taken from the literal. */
static char s[] = "abc";
char t[4] = "xy";
unsigned char u[] = "q";
signed char v[3] = "ab";
/* The two characters fill the array, and C then leaves out the terminator, so `w` is not a string. */
char w[2] = "ab";
int sz[sizeof s == 4 && sizeof t == 4 && sizeof u == 2 && sizeof w == 2 ? 1 : -1];
struct N { char n[4]; int k; } ns = { "abc", 1 };
struct N na[2] = { { "a", 1 }, { "b", 2 } };
char mat[2][3] = { "ab", "cd" };
const char *ptrs[] = { "x", "yz" };
int f(void) { char loc[] = "hey"; static char sl[] = "st"; return sizeof loc + sizeof sl + t[0] + u[0]; }
